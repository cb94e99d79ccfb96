package com.tesk.vx.api;

import java.util.EnumSet;
import java.util.Set;

/**
 * The options a product item carries, as the runtime marks them in a box entry's option set.
 * Immutable and safe to share between threads.
 */
public enum EntryOption {
    /** The item licenses the features of its feature map. */
    FEATURE_MAP(0x1),
    /** The item counts its licences: at most the licence quantity of accesses at once. */
    LICENSE_QUANTITY(0x2),
    /** The item expires at its expiration time. */
    EXPIRATION_TIME(0x4),
    /** The item carries a unit counter. */
    UNIT_COUNTER(0x8);

    private final int bit;

    EntryOption(int bit) {
        this.bit = bit;
    }

    /**
     * The option's bit in the runtime's option set.
     *
     * @return a single bit
     */
    public int bit() {
        return bit;
    }

    /**
     * The options whose bits are set in an option set; unknown bits are left out.
     *
     * @param bits the runtime's option set
     * @return a new modifiable set
     */
    public static Set<EntryOption> fromBits(long bits) {
        Set<EntryOption> options = EnumSet.noneOf(EntryOption.class);
        for (EntryOption o : values()) {
            if ((bits & o.bit) != 0) {
                options.add(o);
            }
        }
        return options;
    }
}
