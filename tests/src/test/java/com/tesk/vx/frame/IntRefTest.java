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
