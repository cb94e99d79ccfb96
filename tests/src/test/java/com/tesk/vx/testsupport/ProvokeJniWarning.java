package com.tesk.vx.testsupport;

/**
 * Main class of a child JVM that misuses JNI on purpose: by default one JNI call with an
 * exception pending; with the argument {@code local-refs}, more local references held at once
 * than -Xcheck:jni lets pass.
 */
public final class ProvokeJniWarning {
    private ProvokeJniWarning() {}

    public static void main(String[] args) {
        if (args.length > 0 && args[0].equals("local-refs")) {
            System.out.println("provoked " + FrameNatives.leakLocalRefs(1_000));
            return;
        }
        try {
            FrameNatives.callWithExceptionPending();
        } catch (IllegalStateException expected) {
            System.out.println("provoked");
        }
    }
}
