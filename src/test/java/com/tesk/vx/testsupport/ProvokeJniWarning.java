package com.tesk.vx.testsupport;

/** Main class of a child JVM that makes one JNI call with an exception pending, on purpose. */
public final class ProvokeJniWarning {
    private ProvokeJniWarning() {}

    public static void main(String[] args) {
        try {
            FrameNatives.callWithExceptionPending();
        } catch (IllegalStateException expected) {
            System.out.println("provoked");
        }
    }
}
