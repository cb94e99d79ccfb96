package com.tesk.vx.api;

import java.util.Objects;

/**
 * What an access asks the runtime for: an entry by firm code and product code, the features it
 * needs, whether it wants the entry to itself, and optionally the one box to look in.
 * Immutable and safe to share between threads; the {@code with} methods return new requests.
 *
 * @param firmCode the firm item's code, 0 to 4294967295
 * @param productCode the product item's code, 0 to 4294967295; 0 asks for the firm item alone
 * @param featureCode the features the access needs, 0 to 4294967295
 * @param exclusive whether the access wants the entry to itself
 * @param serialNumber the serial number of the only box to look in, 0 to 4294967295; 0 for any box
 * @param boxMask the mask of that box, 0 to 65535; 0 for any mask
 */
public record AccessRequest(long firmCode, long productCode, long featureCode, boolean exclusive, long serialNumber,
        int boxMask) {
    /**
     * Checks that every value fits its field of the runtime's access record.
     *
     * @param firmCode the firm item's code, 0 to 4294967295
     * @param productCode the product item's code, 0 to 4294967295; 0 asks for the firm item alone
     * @param featureCode the features the access needs, 0 to 4294967295
     * @param exclusive whether the access wants the entry to itself
     * @param serialNumber the serial number of the only box to look in, 0 to 4294967295; 0 for any box
     * @param boxMask the mask of that box, 0 to 65535; 0 for any mask
     * @throws IllegalArgumentException if a value is out of its range
     */
    public AccessRequest {
        Calls.u32("firmCode", firmCode);
        Calls.u32("productCode", productCode);
        Calls.u32("featureCode", featureCode);
        Calls.u32("serialNumber", serialNumber);
        Calls.range("boxMask", boxMask, 0xFFFF);
    }

    /**
     * A shared access to a product item in any box, needing no feature.
     *
     * @param firmCode the firm item's code
     * @param productCode the product item's code; 0 for the firm item alone
     * @return the request
     */
    public static AccessRequest of(long firmCode, long productCode) {
        return new AccessRequest(firmCode, productCode, 0, false, 0, 0);
    }

    /**
     * This request, needing the given features.
     *
     * @param features the feature code
     * @return a new request
     */
    public AccessRequest withFeatures(long features) {
        return new AccessRequest(firmCode, productCode, features, exclusive, serialNumber, boxMask);
    }

    /**
     * This request, wanting the entry to itself: it opens with the vocabulary's control value for
     * {@link RuntimeVocabulary.Action#EXCLUSIVE_ACCESS}; what exclusive use grants is the runtime's.
     *
     * @return a new request
     */
    public AccessRequest withExclusive() {
        return new AccessRequest(firmCode, productCode, featureCode, true, serialNumber, boxMask);
    }

    /**
     * This request, looking only in the given box.
     *
     * @param box the box
     * @return a new request
     */
    public AccessRequest withBox(Box box) {
        Objects.requireNonNull(box, "box");
        return new AccessRequest(firmCode, productCode, featureCode, exclusive, box.serialNumber(), box.mask());
    }
}
