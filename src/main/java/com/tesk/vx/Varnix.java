package com.tesk.vx;

/**
 * The value classes that the natives of {@link VarnixJNI} read and write by field name. Every
 * class has public fields and a public no-argument constructor.
 */
public final class Varnix {
    private Varnix() {}

    /** A holder through which a native hands back one {@code int}. */
    public static class IntRef {
        private int value;

        public IntRef() {}

        public IntRef(int value) {
            this.value = value;
        }

        public void set(int value) {
            this.value = value;
        }

        public int get() {
            return value;
        }
    }

    /** The item of a programming sequence. */
    public static class VXCREATEITEM {
        public VXCREATEITEM() {}
    }

    /** Enabling write step that the bridge refuses. */
    public static class VXENABLING_WRITEADD {
        public VXENABLING_WRITEADD() {}
    }

    /** Enabling write step that the bridge refuses. */
    public static class VXENABLING_WRITEATTACHDETACH {
        public VXENABLING_WRITEATTACHDETACH() {}
    }

    /** Enabling write step that the bridge refuses. */
    public static class VXENABLING_WRITEDELETE {
        public VXENABLING_WRITEDELETE() {}
    }

    /** Enabling write step that the bridge refuses. */
    public static class VXENABLING_WRITEUPDATE {
        public VXENABLING_WRITEUPDATE() {}
    }

    /** Enabling block item list that the bridge refuses to query. */
    public static class VXENABLING_ENABLEBLOCKITEM_LIST {
        public VXENABLING_ENABLEBLOCKITEM_LIST() {}
    }

    /** Box password programming step that the bridge refuses. */
    public static class VXPROGRAM_BOXPASSWORD {
        public VXPROGRAM_BOXPASSWORD() {}
    }
}
