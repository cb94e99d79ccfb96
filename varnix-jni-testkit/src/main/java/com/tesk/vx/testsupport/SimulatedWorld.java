package com.tesk.vx.testsupport;

import com.tesk.vx.api.EntryOption;
import com.tesk.vx.api.RuntimeVocabulary;
import com.tesk.vx.api.RuntimeVocabulary.Action;

/**
 * The numbers of the stand-in's simulated world, the one that answers until a test calls
 * {@link StandIn#reset()} and again after {@link StandIn#useWorld()}: its control values, the
 * option bits of its box entries and its last-error codes, as a vocabulary for the layer of
 * {@code com.tesk.vx.api}. They are the world's own and say nothing about a real runtime.
 *
 * <pre>{@code
 * VxRuntime runtime = VxRuntime.using(SimulatedWorld.vocabulary());
 * }</pre>
 */
public final class SimulatedWorld {
    // The world's list queries, shared accesses and revalidation take no control flags: 0.
    private static final RuntimeVocabulary VOCABULARY = RuntimeVocabulary.builder()
            .control(Action.LIST_BOXES, 0)
            .control(Action.LIST_ENTRIES, 0)
            .control(Action.SHARED_ACCESS, 0)
            .control(Action.EXCLUSIVE_ACCESS, 0x1)
            .control(Action.REVALIDATE, 0)
            .control(Action.BOX_INFO, 1)
            .control(Action.BOX_TIME_INFO, 2)
            .control(Action.MEMORY_INFO, 3)
            .control(Action.ENCRYPT, 1)
            .control(Action.DECRYPT, 2)
            .option(EntryOption.FEATURE_MAP, 0x1)
            .option(EntryOption.LICENSE_QUANTITY, 0x2)
            .option(EntryOption.EXPIRATION_TIME, 0x4)
            .option(EntryOption.UNIT_COUNTER, 0x8)
            .error(20, "INVALID_HANDLE", "the handle names no open access")
            .error(21, "INVALID_CONTROL", "the control value is not one the operation knows")
            .error(22, "INVALID_PARAMETER", "a record or buffer is missing or has the wrong size")
            .error(23, "NOT_AVAILABLE", "the world does not simulate this operation")
            .error(40, "BOX_NOT_FOUND", "no box has the serial (and mask) asked for")
            .error(41, "ENTRY_NOT_FOUND", "no box holds the firm item or product item asked for")
            .error(42, "NO_MORE_LICENSES", "every licence of the product item is in use")
            .error(43, "ENTRY_LOCKED", "an exclusive access holds the item, or one found it in use")
            .error(44, "FEATURE_NOT_LICENSED", "the item's feature map lacks a requested feature")
            .error(45, "ENTRY_EXPIRED", "the item's expiration time has passed on the certified clock")
            .build();

    private SimulatedWorld() {}

    /**
     * The simulated world's vocabulary: every action's control value, every option's bit and a
     * name for each of its last-error codes.
     *
     * @return the vocabulary, the same immutable one on every call
     */
    public static RuntimeVocabulary vocabulary() {
        return VOCABULARY;
    }
}
