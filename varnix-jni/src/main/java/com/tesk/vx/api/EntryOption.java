package com.tesk.vx.api;

/**
 * The options of a product item that the layer reads from a box entry's option set. Which bits
 * mark them is the runtime's to say: the application's {@link RuntimeVocabulary} gives them.
 * Immutable and safe to share between threads.
 */
public enum EntryOption {
    /** The item licenses the features of its feature map. */
    FEATURE_MAP,
    /** The item counts its licences. */
    LICENSE_QUANTITY,
    /** The item expires at its expiration time. */
    EXPIRATION_TIME,
    /** The item carries a unit counter. */
    UNIT_COUNTER
}
