package com.tesk.vx.api;

import java.util.Collections;
import java.util.EnumMap;
import java.util.EnumSet;
import java.util.Map;
import java.util.Objects;
import java.util.Optional;
import java.util.Set;
import java.util.TreeMap;

/**
 * The numbers of the runtime that the layer passes and reads: the control value of each action
 * it performs, the bit (or bits) of each option it reads in a box entry's option set, and names
 * and descriptions for the runtime's last-error codes. What these numbers mean is the runtime's
 * to decide: an application takes them from its runtime's documentation. The layer has none of
 * its own and never falls back on a default; an action whose value is missing fails with an
 * {@link IllegalStateException} that names the missing entry, before the runtime is called.
 *
 * <pre>{@code
 * RuntimeVocabulary vocabulary = RuntimeVocabulary.builder()
 *         .control(Action.LIST_BOXES, listBoxes)
 *         .control(Action.EXCLUSIVE_ACCESS, exclusive)
 *         .option(EntryOption.EXPIRATION_TIME, expirationBit)
 *         .error(code, name, description)     // each as the runtime's documentation gives it
 *         .build();
 * VxRuntime runtime = VxRuntime.using(vocabulary);
 * }</pre>
 *
 * <p>Immutable and safe to share between threads.
 */
public final class RuntimeVocabulary {
    /** The actions of the layer that pass a control value to the runtime. */
    public enum Action {
        /** Listing the boxes the runtime reaches ({@link VxRuntime#boxes()}). */
        LIST_BOXES,
        /** Listing the entries of a box ({@link VxRuntime#entries(Box)}). */
        LIST_ENTRIES,
        /** Opening an access that shares the entry with other accesses. */
        SHARED_ACCESS,
        /** Opening an access that wants the entry to itself ({@link AccessRequest#withExclusive()}). */
        EXCLUSIVE_ACCESS,
        /** Validating the entry of an access again ({@link Access#revalidate()}). */
        REVALIDATE,
        /** Reading the identity of an access's box ({@link Access#box()}). */
        BOX_INFO,
        /** Reading the clocks of an access's box ({@link Access#boxTime()}). */
        BOX_TIME_INFO,
        /** Reading the free memory of an access's box ({@link Access#memory()}). */
        MEMORY_INFO,
        /** Encrypting with a key of an access's entry. */
        ENCRYPT,
        /** Decrypting with a key of an access's entry. */
        DECRYPT
    }

    private final Map<Action, Long> controls;
    private final Map<EntryOption, Long> options;
    private final Map<Integer, ErrorName> errors;

    private RuntimeVocabulary(Builder b) {
        controls = Collections.unmodifiableMap(new EnumMap<>(b.controls));
        options = Collections.unmodifiableMap(new EnumMap<>(b.options));
        errors = Collections.unmodifiableMap(new TreeMap<>(b.errors));
    }

    /**
     * A builder with nothing in it.
     *
     * @return the builder
     */
    public static Builder builder() {
        return new Builder();
    }

    /**
     * The control value the layer passes for an action.
     *
     * @param action the action
     * @return the value, 0 to 4294967295
     * @throws IllegalStateException if the vocabulary has no value for the action
     */
    public long control(Action action) {
        Long value = controls.get(Objects.requireNonNull(action, "action"));
        if (value == null) {
            throw new IllegalStateException("the runtime vocabulary has no control value for " + action);
        }
        return value;
    }

    /**
     * The bits that mark an option in a box entry's option set.
     *
     * @param option the option
     * @return the bits, 1 to 4294967295; the option is set when all of them are
     * @throws IllegalStateException if the vocabulary has no bits for the option
     */
    public long optionBits(EntryOption option) {
        Long bits = options.get(Objects.requireNonNull(option, "option"));
        if (bits == null) {
            throw new IllegalStateException("the runtime vocabulary has no option bits for " + option);
        }
        return bits;
    }

    /**
     * The name and description the vocabulary gives a runtime last-error code.
     *
     * @param code the code
     * @return its name, empty when the vocabulary has none
     */
    public Optional<ErrorName> error(int code) {
        return Optional.ofNullable(errors.get(code));
    }

    /**
     * Every runtime last-error code the vocabulary names, in ascending order.
     *
     * @return an unmodifiable map from code to name
     */
    public Map<Integer, ErrorName> errors() {
        return errors;
    }

    /** The options set in a box entry's option set; options whose bits the vocabulary lacks fail. */
    Set<EntryOption> optionsIn(long set) {
        Set<EntryOption> found = EnumSet.noneOf(EntryOption.class);
        for (EntryOption o : EntryOption.values()) {
            long bits = optionBits(o);
            if ((set & bits) == bits) {
                found.add(o);
            }
        }
        return found;
    }

    /** Fails unless the vocabulary has bits for every option, so that no entry is half read. */
    void requireEveryOption() {
        for (EntryOption o : EntryOption.values()) {
            optionBits(o);
        }
    }

    /**
     * The name and description of a runtime last-error code, as the application's vocabulary
     * gives them. Immutable and safe to share between threads.
     *
     * @param name a short name for the code, as the application chooses it
     * @param description what the code means, in a few words
     */
    public record ErrorName(String name, String description) {
        /**
         * Checks the components.
         *
         * @param name a short name for the code, as the application chooses it
         * @param description what the code means, in a few words
         * @throws NullPointerException if a component is null
         * @throws IllegalArgumentException if the name is blank
         */
        public ErrorName {
            Objects.requireNonNull(name, "name");
            Objects.requireNonNull(description, "description");
            if (name.isBlank()) {
                throw new IllegalArgumentException("name must not be blank");
            }
        }
    }

    /**
     * Collects the entries of a vocabulary; each entry is given at most once. Not safe for use
     * by several threads at once.
     */
    public static final class Builder {
        private final Map<Action, Long> controls = new EnumMap<>(Action.class);
        private final Map<EntryOption, Long> options = new EnumMap<>(EntryOption.class);
        private final Map<Integer, ErrorName> errors = new TreeMap<>();

        private Builder() {}

        /**
         * The control value to pass for an action.
         *
         * @param action the action
         * @param value the value, 0 to 4294967295
         * @return this builder
         * @throws IllegalArgumentException if the value is out of range or the action already has one
         */
        public Builder control(Action action, long value) {
            Objects.requireNonNull(action, "action");
            Calls.u32("value", value);
            putOnce(controls, action, value, "a control value for " + action);
            return this;
        }

        /**
         * The bits that mark an option in a box entry's option set.
         *
         * @param option the option
         * @param bits the bits, 1 to 4294967295; the option is set when all of them are
         * @return this builder
         * @throws IllegalArgumentException if the bits are 0 or out of range, or the option already has bits
         */
        public Builder option(EntryOption option, long bits) {
            Objects.requireNonNull(option, "option");
            if (bits == 0) {
                throw new IllegalArgumentException("bits must not be 0");
            }
            Calls.u32("bits", bits);
            putOnce(options, option, bits, "option bits for " + option);
            return this;
        }

        /**
         * A name and description for a last-error code of the runtime.
         *
         * @param code the code; not 0 (no code) and not one of the bridge's own ({@link VxError})
         * @param name a short name for the code, as the application chooses it
         * @param description what the code means, in a few words
         * @return this builder
         * @throws IllegalArgumentException if the code is 0 or the bridge's, is already named, or the name is blank
         */
        public Builder error(int code, String name, String description) {
            ErrorName named = new ErrorName(name, description);
            if (code == 0) {
                throw new IllegalArgumentException("code 0 means that a call left no code");
            }
            Optional<VxError> bridge = VxError.of(code);
            if (bridge.isPresent()) {
                throw new IllegalArgumentException("code " + code + " is the bridge's own " + bridge.get());
            }
            putOnce(errors, code, named, "a name for code " + code);
            return this;
        }

        /**
         * The vocabulary of the entries given so far.
         *
         * @return a new immutable vocabulary; later calls of the builder do not change it
         */
        public RuntimeVocabulary build() {
            return new RuntimeVocabulary(this);
        }

        private static <K, V> void putOnce(Map<K, V> map, K key, V value, String what) {
            if (map.putIfAbsent(key, value) != null) {
                throw new IllegalArgumentException("the vocabulary already has " + what);
            }
        }
    }
}
