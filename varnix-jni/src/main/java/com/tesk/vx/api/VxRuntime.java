package com.tesk.vx.api;

import com.tesk.vx.Varnix;
import com.tesk.vx.VarnixJNI;
import com.tesk.vx.api.RuntimeVocabulary.Action;
import java.util.List;
import java.util.Objects;

/**
 * The layer's entry point, speaking the runtime's numbers as a {@link RuntimeVocabulary} gives
 * them: what the runtime reports without an access (its version, the boxes it reaches, their
 * entries and their licences), and {@link #open(AccessRequest)} for an access to an entry.
 *
 * <pre>{@code
 * VxRuntime runtime = VxRuntime.using(vocabulary);
 * for (Box box : runtime.boxes()) { ... }
 * try (Access access = runtime.open(AccessRequest.of(firmCode, productCode))) { ... }
 * }</pre>
 *
 * <p>Immutable and safe to share between threads; it holds nothing but its vocabulary.
 *
 * <p>{@link #isAvailable()} tells whether the bridge and the runtime could be loaded, without
 * throwing; {@link #unavailabilityCause()} tells why not.
 */
public final class VxRuntime {
    private final RuntimeVocabulary vocabulary;

    private VxRuntime(RuntimeVocabulary vocabulary) {
        this.vocabulary = vocabulary;
    }

    /**
     * The layer, passing and reading the runtime's numbers as the vocabulary gives them.
     *
     * @param vocabulary the runtime's control values, option bits and code names
     * @return the entry point
     * @throws UnsatisfiedLinkError if the bridge could not be loaded: a new error on each call, with
     *     the message of {@link #unavailabilityCause()} and that error as its cause
     */
    public static VxRuntime using(RuntimeVocabulary vocabulary) {
        Objects.requireNonNull(vocabulary, "vocabulary");
        UnsatisfiedLinkError cause = unavailabilityCause();
        if (cause != null) {
            UnsatisfiedLinkError error = new UnsatisfiedLinkError(cause.getMessage());
            error.initCause(cause);
            throw error;
        }
        return new VxRuntime(vocabulary);
    }

    /**
     * Whether the bridge library, and with it the runtime, is loaded; the first question loads them.
     *
     * @return true when the layer and the natives can be called
     */
    public static boolean isAvailable() {
        return unavailabilityCause() == null;
    }

    /**
     * Why the bridge library could not be loaded; the load is tried once per class loader.
     *
     * @return null when it is loaded; otherwise the error that names every place tried and what the
     *     platform reported, the same on every call
     */
    public static UnsatisfiedLinkError unavailabilityCause() {
        return VarnixJNI.unavailabilityCause();
    }

    /**
     * The runtime's version value.
     *
     * @return the value, 0 to 4294967295
     */
    public long version() {
        return VarnixJNI.vxGetVersion(0);
    }

    /**
     * The boxes the runtime reaches, in its order.
     *
     * @return an unmodifiable list, empty when there is none
     * @throws VxException if the runtime refuses the query
     * @throws IllegalStateException if the vocabulary lacks {@link Action#LIST_BOXES}
     */
    public List<Box> boxes() {
        long ctrl = vocabulary.control(Action.LIST_BOXES);
        return Calls.list(vocabulary, "vxGetBoxes", Varnix.VXBOXINFO[]::new,
                rows -> VarnixJNI.vxGetBoxes(0, ctrl, rows), Box::of);
    }

    /**
     * Every entry of a box: each firm item, followed by its product items.
     *
     * @param box the box, as {@link #boxes()} reports it
     * @return an unmodifiable list, empty when the box holds nothing
     * @throws VxException if the runtime refuses the query, for example for a box it does not reach
     * @throws IllegalStateException if the vocabulary lacks {@link Action#LIST_ENTRIES} or the bits of an
     *     {@link EntryOption}
     */
    public List<Entry> entries(Box box) {
        Objects.requireNonNull(box, "box");
        return entries(box, 0);
    }

    /**
     * The entries of one firm item in a box: the firm item, followed by its product items.
     *
     * @param box the box, as {@link #boxes()} reports it
     * @param firmCode the firm item's code, 0 to 4294967295; 0 for every firm item
     * @return an unmodifiable list, empty when the box holds no such firm item
     * @throws VxException if the runtime refuses the query, for example for a box it does not reach
     * @throws IllegalStateException if the vocabulary lacks {@link Action#LIST_ENTRIES} or the bits of an
     *     {@link EntryOption}
     */
    public List<Entry> entries(Box box, long firmCode) {
        Objects.requireNonNull(box, "box");
        Calls.u32("firmCode", firmCode);
        long ctrl = vocabulary.control(Action.LIST_ENTRIES);
        vocabulary.requireEveryOption();
        Varnix.VXBOXINFO named = box.toRecord();
        return Calls.list(vocabulary, "vxGetBoxContents2", Varnix.VXBOXENTRY2[]::new,
                rows -> VarnixJNI.vxGetBoxContents2(0, ctrl, firmCode, named, rows), e -> Entry.of(e, vocabulary));
    }

    /**
     * The licences of the firm items in every box the runtime reaches.
     *
     * @return an unmodifiable list, empty when there is none
     * @throws VxException if the runtime refuses the query
     */
    public List<License> licenses() {
        return licenses(vocabulary, 0);
    }

    /**
     * Opens an access as the request describes it.
     *
     * @param request the entry, features, exclusivity and box to ask for
     * @return the open access; the caller closes it
     * @throws VxException if the runtime refuses the access, for example when every licence is in use
     * @throws IllegalStateException if the vocabulary lacks {@link Action#SHARED_ACCESS} or
     *     {@link Action#EXCLUSIVE_ACCESS}, whichever the request needs
     */
    public Access open(AccessRequest request) {
        Objects.requireNonNull(request, "request");
        return Access.open(vocabulary, request);
    }

    /**
     * Opens a shared access to a product item in any box.
     *
     * @param firmCode the firm item's code, 0 to 4294967295
     * @param productCode the product item's code, 0 to 4294967295; 0 for the firm item alone
     * @return the open access; the caller closes it
     * @throws VxException if the runtime refuses the access
     * @throws IllegalStateException if the vocabulary lacks {@link Action#SHARED_ACCESS}
     */
    public Access open(long firmCode, long productCode) {
        return open(AccessRequest.of(firmCode, productCode));
    }

    static List<License> licenses(RuntimeVocabulary vocabulary, long handle) {
        return Calls.list(vocabulary, "vxGetLicenseInfo", Varnix.VXLICENSEINFO[]::new,
                rows -> VarnixJNI.vxGetLicenseInfo(handle, rows), License::of);
    }
}
