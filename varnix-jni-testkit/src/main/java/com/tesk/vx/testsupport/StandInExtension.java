package com.tesk.vx.testsupport;

import java.lang.reflect.AnnotatedElement;
import java.util.Optional;
import org.junit.jupiter.api.extension.AfterEachCallback;
import org.junit.jupiter.api.extension.BeforeEachCallback;
import org.junit.jupiter.api.extension.ExtensionContext;
import org.junit.jupiter.api.extension.TestExecutionExceptionHandler;
import org.junit.platform.commons.support.AnnotationSupport;

/**
 * The extension behind {@link StandInTest}: resets the stand-in into the test's mode before each
 * test, reports the operations that found nothing scripted in strict mode, and resets it after.
 */
final class StandInExtension implements BeforeEachCallback, AfterEachCallback, TestExecutionExceptionHandler {
    private static final ExtensionContext.Namespace NAMESPACE = ExtensionContext.Namespace.create(StandInExtension.class);
    private static final String REPORTED = "reported";

    // Set as JUnit registers the extension, before any test can load the bridge: the stand-in
    // then does not warn that a simulation runs outside a test.
    static {
        System.setProperty(StandInRuntime.EXTENSION_PROPERTY, "true");
    }

    @Override
    public void beforeEach(ExtensionContext context) {
        StandIn.reset(mode(context));
    }

    /** An exception caused by an unscripted answer is reported as the unscripted call, with it as the cause. */
    @Override
    public void handleTestExecutionException(ExtensionContext context, Throwable thrown) throws Throwable {
        try {
            StandIn.assertAllScripted();
        } catch (AssertionError unscripted) {
            context.getStore(NAMESPACE).put(REPORTED, Boolean.TRUE);
            unscripted.initCause(thrown);
            throw unscripted;
        }
        throw thrown;
    }

    // Then leaves the stand-in reset (every access of the world closed), so that no test after it
    // meets what this one left.
    @Override
    public void afterEach(ExtensionContext context) {
        try {
            if (context.getStore(NAMESPACE).get(REPORTED) == null) {
                StandIn.assertAllScripted();
            }
        } finally {
            StandIn.reset();
        }
    }

    /** The mode of the nearest annotation: the method's, its class's (or a superclass's), an enclosing class's. */
    private static StandIn.Mode mode(ExtensionContext context) {
        Optional<StandInTest> found = find(context.getTestMethod().orElse(null));
        for (Class<?> c = context.getTestClass().orElse(null); found.isEmpty() && c != null; c = c.getEnclosingClass()) {
            found = find(c);
        }
        return found.map(StandInTest::mode).orElse(StandIn.Mode.STRICT);
    }

    private static Optional<StandInTest> find(AnnotatedElement element) {
        return element == null ? Optional.empty() : AnnotationSupport.findAnnotation(element, StandInTest.class);
    }
}
