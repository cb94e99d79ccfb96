package com.tesk.vx.api;

import com.tesk.vx.Varnix;
import java.time.Instant;
import java.util.Objects;
import java.util.Optional;
import java.util.Set;

/**
 * One entry of a box: a firm item alone ({@code productCode} 0) or one of its product items.
 * Immutable and safe to share between threads.
 *
 * @param firmCode the firm item's code
 * @param firmItemText the firm item's text
 * @param productCode the product item's code; 0 for the firm item itself
 * @param options the options the product item carries; empty for a firm item
 * @param featureMap the licensed features, meaningful with {@link EntryOption#FEATURE_MAP}
 * @param licenseQuantity the number of licences, meaningful with {@link EntryOption#LICENSE_QUANTITY}
 * @param unitCounter the unit counter, meaningful with {@link EntryOption#UNIT_COUNTER}
 * @param expiration when the product item expires; empty without {@link EntryOption#EXPIRATION_TIME}
 */
public record Entry(long firmCode, String firmItemText, long productCode, Set<EntryOption> options, long featureMap,
        long licenseQuantity, long unitCounter, Optional<Instant> expiration) {
    /**
     * Checks the components and keeps an unmodifiable copy of the options.
     *
     * @param firmCode the firm item's code
     * @param firmItemText the firm item's text
     * @param productCode the product item's code; 0 for the firm item itself
     * @param options the options the product item carries; empty for a firm item
     * @param featureMap the licensed features, meaningful with {@link EntryOption#FEATURE_MAP}
     * @param licenseQuantity the number of licences, meaningful with {@link EntryOption#LICENSE_QUANTITY}
     * @param unitCounter the unit counter, meaningful with {@link EntryOption#UNIT_COUNTER}
     * @param expiration when the product item expires; empty without {@link EntryOption#EXPIRATION_TIME}
     * @throws NullPointerException if a text, the options, an option or the expiration is null
     */
    public Entry {
        Objects.requireNonNull(firmItemText, "firmItemText");
        options = Set.copyOf(Objects.requireNonNull(options, "options"));
        Objects.requireNonNull(expiration, "expiration");
    }

    /**
     * Whether this is the firm item itself rather than one of its product items.
     *
     * @return true when {@code productCode} is 0
     */
    public boolean isFirmItem() {
        return productCode == 0;
    }

    static Entry of(Varnix.VXBOXENTRY2 e, RuntimeVocabulary vocabulary) {
        Set<EntryOption> options = vocabulary.optionsIn(e.setPios);
        Optional<Instant> expiration = options.contains(EntryOption.EXPIRATION_TIME) && e.expirationTime != null
                ? Optional.of(Calls.instant(e.expirationTime.secondsSince01_01_2000))
                : Optional.empty();
        return new Entry(e.firmCode, Calls.text(e.firmItemText), e.productCode, options, e.featureMap,
                e.licenseQuantity, e.unitCounter, expiration);
    }
}
