package com.tesk.vx.testsupport;

/**
 * Runs the bridge's shared record readers on a Java object, for the readers that no native of
 * the information queries uses. Lives in the test-support library, never in the shipped bridge.
 */
public final class RecordNatives {
    static {
        TestLibraries.load();
    }

    private RecordNatives() {}

    /**
     * The native record that the reader of {@code record} (VXBOXTIME, VXSIGNEDTIME, VXBOXINFO,
     * VXCREDENTIAL or VXENABLING_CONTEXT) makes of {@code obj}. The record starts zeroed, except
     * VXCREDENTIAL's, which starts as 0xAA bytes because its reader zeroes it itself.
     */
    public static native byte[] read(String record, Object obj);
}
