package com.tesk.vx.testsupport;

import java.lang.annotation.Documented;
import java.lang.annotation.ElementType;
import java.lang.annotation.Inherited;
import java.lang.annotation.Retention;
import java.lang.annotation.RetentionPolicy;
import java.lang.annotation.Target;
import org.junit.jupiter.api.extension.ExtendWith;
import org.junit.jupiter.api.parallel.ResourceLock;

/**
 * Runs JUnit 5 tests against the stand-in: before each test the stand-in is reset into the
 * chosen {@link #mode()}, strict by default; after it, an operation called with nothing
 * scripted fails the test, naming the operation and the calls up to it (and replacing the
 * exception the test threw, when the unscripted answer caused it). Each test holds the resource
 * lock {@value StandIn#RESOURCE}, so tests of the stand-in never run at the same time, also
 * when JUnit runs tests in parallel. On a class it applies to every test of the class; on a
 * method it overrides the class's mode.
 *
 * <pre>{@code
 * @StandInTest
 * class LicenceCheckTest {
 *     @Test
 *     void refusedAccessNamesItsCode() {
 *         StandIn.refuse(Op.VX_ACCESS, 42);
 *         ...
 *     }
 *
 *     @Test
 *     @StandInTest(mode = StandIn.Mode.WORLD)
 *     void listsTheWorldsBoxes() { ... }
 * }
 * }</pre>
 *
 * <p>The test kit compiles against the JUnit Jupiter API and does not bring it: the tests that
 * use the annotation have it.
 */
@Documented
@Inherited
@Retention(RetentionPolicy.RUNTIME)
@Target({ElementType.TYPE, ElementType.METHOD})
@ExtendWith(StandInExtension.class)
@ResourceLock(StandIn.RESOURCE)
public @interface StandInTest {
    /**
     * How the stand-in answers what the test does not script.
     *
     * @return the mode; {@link StandIn.Mode#STRICT} unless given
     */
    StandIn.Mode mode() default StandIn.Mode.STRICT;
}
