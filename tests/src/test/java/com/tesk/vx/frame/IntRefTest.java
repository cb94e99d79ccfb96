package com.tesk.vx.frame;

import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertNull;
import static org.junit.jupiter.api.Assertions.assertThrows;

import com.tesk.vx.Varnix;
import com.tesk.vx.VarnixJNI;
import com.tesk.vx.testsupport.FrameNatives;
import org.junit.jupiter.api.Test;

class IntRefTest {
    /** A holder whose set fails, as a caller's subclass might. */
    static final class FailingIntRef extends Varnix.IntRef {
        @Override
        public void set(int value) {
            throw new IllegalStateException("refused " + value);
        }
    }

    /** A holder whose set calls a native in turn, one whose own holder fails. */
    static final class NestingIntRef extends Varnix.IntRef {
        int innerResult = -1;
        Throwable innerThrown;

        @Override
        public void set(int value) {
            try {
                innerResult = FrameNatives.setIntRef(new FailingIntRef(), value);
            } catch (Throwable t) {
                innerThrown = t;
            }
        }
    }

    @Test
    void nativeCalledFromTheJavaCodeOfANativeLeavesItsExceptionToThatNative() {
        NestingIntRef holder = new NestingIntRef();

        IllegalArgumentException e = assertThrows(IllegalArgumentException.class,
                () -> FrameNatives.setIntRef(holder, 5));

        assertEquals("Exception thrown from native C code.", e.getMessage());
        assertNull(holder.innerThrown, "the inner native returns normally");
        assertEquals(1, holder.innerResult);
        assertEquals(1, FrameNatives.setIntRef(new Varnix.IntRef(), 6), "and the next call starts clean");
    }

    @Test
    void holderReceivesTheValue() {
        Varnix.IntRef holder = new Varnix.IntRef();

        assertEquals(1, FrameNatives.setIntRef(holder, -7));
        assertEquals(-7, holder.get());
    }

    @Test
    void exceptionFromSetReachesCallerAsIllegalArgumentAfterTheNativeFinished() {
        IllegalArgumentException e = assertThrows(IllegalArgumentException.class,
                () -> FrameNatives.setIntRef(new FailingIntRef(), 3));

        assertEquals("Exception thrown from native C code.", e.getMessage());
        assertNull(e.getCause());
        assertEquals(3, VarnixJNI.vxGetLastErrorCode());
    }

    @Test
    void nextCallAfterAReplacedExceptionStartsClean() {
        assertThrows(IllegalArgumentException.class, () -> FrameNatives.setIntRef(new FailingIntRef(), 3));

        assertEquals(1, FrameNatives.setIntRef(new Varnix.IntRef(), 4));
    }
}
