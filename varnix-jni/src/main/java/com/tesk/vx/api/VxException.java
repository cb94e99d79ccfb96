package com.tesk.vx.api;

import com.tesk.vx.VarnixJNI;
import java.util.Objects;
import java.util.Optional;

/**
 * A call that the runtime, or the bridge in front of it, refused: carries the operation, the
 * last-error code that the call left on its thread, and the code's name and description when
 * there is one: the bridge's own ({@link VxError}) or the runtime vocabulary's. The message
 * shows code and name. Immutable and safe to share between threads.
 */
public final class VxException extends RuntimeException {
    private static final long serialVersionUID = 1L;

    /** The raw operation that failed, for example {@code vxAccess}. */
    private final String operation;
    /** The last-error code the failed call left. */
    private final int code;
    /** The code's name, or null when it has none. */
    private final String name;
    /** What the code means, or null when it has no name. */
    private final String description;

    /**
     * An exception for a failed operation and its last-error code, named by the bridge when the
     * code is one of its own and otherwise by the vocabulary.
     *
     * @param operation the raw operation that failed, for example {@code vxAccess}
     * @param code the last-error code the call left; 0 when it left none
     * @param vocabulary the runtime vocabulary that names the runtime's codes
     */
    public VxException(String operation, int code, RuntimeVocabulary vocabulary) {
        this(Objects.requireNonNull(operation, "operation"), code, named(code,
                Objects.requireNonNull(vocabulary, "vocabulary")));
    }

    private VxException(String operation, int code, Optional<RuntimeVocabulary.ErrorName> named) {
        super(message(operation, code, named));
        this.operation = operation;
        this.code = code;
        this.name = named.map(RuntimeVocabulary.ErrorName::name).orElse(null);
        this.description = named.map(RuntimeVocabulary.ErrorName::description).orElse(null);
    }

    /**
     * An exception for an operation that has just failed on the calling thread, with the
     * last-error code that it left. Useful after a raw native of {@link VarnixJNI} returned 0.
     *
     * @param operation the raw operation that failed
     * @param vocabulary the runtime vocabulary that names the runtime's codes
     * @return the exception, not thrown
     */
    public static VxException fromLastError(String operation, RuntimeVocabulary vocabulary) {
        Objects.requireNonNull(operation, "operation");
        Objects.requireNonNull(vocabulary, "vocabulary");
        return new VxException(operation, VarnixJNI.vxGetLastErrorCode(), vocabulary);
    }

    /**
     * The raw operation that failed.
     *
     * @return its name, for example {@code vxAccess}
     */
    public String operation() {
        return operation;
    }

    /**
     * The last-error code, as the runtime reported it.
     *
     * @return the code; 0 when the call left none
     */
    public int code() {
        return code;
    }

    /**
     * The code's name: the bridge's, or the vocabulary's for a runtime code.
     *
     * @return the name, empty for a code without one
     */
    public Optional<String> name() {
        return Optional.ofNullable(name);
    }

    /**
     * What the code means, as the bridge or the vocabulary describes it.
     *
     * @return the description, empty for a code without a name
     */
    public Optional<String> description() {
        return Optional.ofNullable(description);
    }

    /**
     * The bridge's own code, when the bridge refused the call itself.
     *
     * @return the bridge's code, empty for a runtime code
     */
    public Optional<VxError> bridgeError() {
        return VxError.of(code);
    }

    private static Optional<RuntimeVocabulary.ErrorName> named(int code, RuntimeVocabulary vocabulary) {
        Optional<VxError> bridge = VxError.of(code);
        if (bridge.isPresent()) {
            return Optional.of(new RuntimeVocabulary.ErrorName(bridge.get().name(), bridge.get().description()));
        }
        return vocabulary.error(code);
    }

    private static String message(String operation, int code, Optional<RuntimeVocabulary.ErrorName> named) {
        if (code == 0) {
            return operation + " failed without an error code";
        }
        return named.map(n -> operation + " failed: " + n.name() + " (" + code + "), " + n.description())
                .orElse(operation + " failed: code " + code + ", which the runtime vocabulary does not name");
    }
}
