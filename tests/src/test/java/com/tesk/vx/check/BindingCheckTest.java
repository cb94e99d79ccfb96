package com.tesk.vx.check;

import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertFalse;
import static org.junit.jupiter.api.Assertions.assertTrue;

import com.tesk.vx.VarnixJNI;
import com.tesk.vx.check.BindingCheck.FieldStatus;
import com.tesk.vx.check.BindingCheck.NativeStatus;
import com.tesk.vx.testsupport.VariantJvm;
import java.io.ByteArrayOutputStream;
import java.io.PrintStream;
import java.nio.charset.StandardCharsets;
import java.nio.file.Path;
import java.util.HashMap;
import java.util.List;
import java.util.Map;
import java.util.function.UnaryOperator;
import java.util.stream.Stream;
import org.junit.jupiter.api.Test;
import org.junit.jupiter.api.io.TempDir;
import org.junit.jupiter.params.ParameterizedTest;
import org.junit.jupiter.params.provider.Arguments;
import org.junit.jupiter.params.provider.MethodSource;

/**
 * The check of a caller's binding, against bindings compiled apart from ours: our own classes,
 * and variants with a field or native changed.
 */
class BindingCheckTest {
    /** A binding compiled from our sources with the edits applied, alone in its folder. */
    private static Path binding(Path work, UnaryOperator<String> jni, List<String[]> varnixEdits) throws Exception {
        Map<String, String> sources = new HashMap<>();
        sources.put("com.tesk.vx.VarnixJNI", jni.apply(VariantJvm.source("VarnixJNI.java")));
        sources.put("com.tesk.vx.Varnix", VariantJvm.varnixWith(varnixEdits));
        sources.put("com.tesk.vx.VarnixAct", VariantJvm.varnixActWith(List.of()));
        sources.put("com.tesk.Varnix.util.network.VxNetworkException",
                VariantJvm.source("../Varnix/util/network/VxNetworkException.java"));
        return VariantJvm.compile(work, sources);
    }

    private static BindingCheck.NativeRow nativeRow(BindingCheck.Report report, String method) {
        return report.natives().stream().filter(n -> n.method().equals(method)).findFirst().orElseThrow();
    }

    private static BindingCheck.FieldRow fieldRow(BindingCheck.Report report, String cls, String field) {
        return report.fields().stream().filter(f -> f.className().endsWith("$" + cls) && f.field().equals(field))
                .findFirst().orElseThrow(() -> new AssertionError(cls + "." + field + " not checked:\n" + report));
    }

    @Test
    void ourOwnClassesAreServedWhole() throws Exception {
        Path ours = Path.of(VarnixJNI.class.getProtectionDomain().getCodeSource().getLocation().toURI());

        BindingCheck.Report report = BindingCheck.check(ours);

        assertTrue(report.served(), report::toString);
        assertEquals(List.of(), report.missingNatives());
        assertTrue(report.natives().size() > 100 && report.fields().size() > 500, report::toString);
        assertTrue(report.fields().stream().allMatch(f -> f.status() == FieldStatus.PRESENT), report::toString);
    }

    static Stream<Arguments> variants() {
        UnaryOperator<String> same = UnaryOperator.identity();
        return Stream.of(
                // An older class without an optional field: served, with the bridge's fallback.
                Arguments.of("optional field missing", same,
                        List.<String[]>of(VariantJvm.edit("VXBORROWDATA", "public long clientRequestTime;", "")), true,
                        "VXBORROWDATA", "clientRequestTime", FieldStatus.MISSING_OPTIONAL, null, null),
                // A field the bridge looks up under another name when it is missing.
                Arguments.of("fallback field under its other name", same,
                        List.<String[]>of(VariantJvm.edit("VXBOXINFO", "public long extendedSerial;",
                                "public long reserve;")), true,
                        "VXBOXINFO", "extendedSerial", FieldStatus.PRESENT, null, null),
                Arguments.of("fallback field missing under both names", same,
                        List.<String[]>of(VariantJvm.edit("VXBOXINFO", "public long extendedSerial;", "")), false,
                        "VXBOXINFO", "extendedSerial", FieldStatus.MISSING_REQUIRED, null, null),
                Arguments.of("required field missing", same,
                        List.<String[]>of(VariantJvm.edit("VXACCESS", "public long ctrl;", "")), false,
                        "VXACCESS", "ctrl", FieldStatus.MISSING_REQUIRED, null, null),
                Arguments.of("required field of another type", same,
                        List.<String[]>of(VariantJvm.edit("VXACCESS", "public long ctrl;", "public int ctrl;")), false,
                        "VXACCESS", "ctrl", FieldStatus.MISSING_REQUIRED, null, null),
                Arguments.of("native of another signature",
                        (UnaryOperator<String>) s -> s.replace("native long vxGetVersion(long handle);",
                                "native long vxGetVersion(int handle);"), List.of(), false,
                        null, null, null, "vxGetVersion", NativeStatus.OTHER_SIGNATURE),
                Arguments.of("native the bridge lacks",
                        (UnaryOperator<String>) s -> s.replace("native long vxGetVersion(long handle);",
                                "native long vxGetVersion(long handle);\n    public static native int vxNotThere();"),
                        List.of(), false, null, null, null, "vxNotThere", NativeStatus.NOT_EXPORTED),
                // The bridge never uses the class argument, so an instance native binds as well.
                Arguments.of("instance native",
                        (UnaryOperator<String>) s -> s.replace("public static native long vxGetVersion(long handle);",
                                "public native long vxGetVersion(long handle);"), List.of(), true,
                        null, null, null, "vxGetVersion", NativeStatus.SERVED));
    }

    @ParameterizedTest(name = "{0}")
    @MethodSource("variants")
    void variantIsReportedRowByRow(String name, UnaryOperator<String> jni, List<String[]> edits, boolean served,
            String cls, String field, FieldStatus fieldStatus, String method, NativeStatus nativeStatus,
            @TempDir Path work) throws Exception {
        Path folder = binding(work, jni, edits);

        BindingCheck.Report report = BindingCheck.check(folder);

        assertEquals(served, report.served(), report::toString);
        if (field != null) {
            assertEquals(fieldStatus, fieldRow(report, cls, field).status(), report::toString);
        }
        if (method != null) {
            assertEquals(nativeStatus, nativeRow(report, method).status(), report::toString);
        }
        ByteArrayOutputStream out = new ByteArrayOutputStream();
        int exit = Main.run(new String[] {"check", folder.toString()}, new PrintStream(out, true, StandardCharsets.UTF_8),
                new PrintStream(new ByteArrayOutputStream(), true, StandardCharsets.UTF_8));
        assertEquals(served ? 0 : 1, exit);
        assertEquals(report.toString(), out.toString(StandardCharsets.UTF_8));
    }

    /** The shipped jar runs the check by itself, from its own tables, and prints the table. */
    @Test
    void theShippedJarChecksABindingFolder(@TempDir Path work) throws Exception {
        Path jar = Path.of(System.getProperty("vx.bindingJar"));
        Path ours = Path.of(VarnixJNI.class.getProtectionDomain().getCodeSource().getLocation().toURI());
        Path output = work.resolve("check.out");
        Process check = new ProcessBuilder(Path.of(System.getProperty("java.home"), "bin", "java").toString(), "-jar",
                jar.toString(), "check", ours.toString()).redirectErrorStream(true).redirectOutput(output.toFile())
                .start();

        assertTrue(check.waitFor(120, java.util.concurrent.TimeUnit.SECONDS), "the check did not finish");
        String printed = java.nio.file.Files.readString(output, StandardCharsets.UTF_8);
        assertEquals(0, check.exitValue(), printed);
        assertTrue(printed.contains("SERVED") && printed.strip().endsWith("served"), printed);
    }

    @Test
    void aMissingBindingIsAUsageError(@TempDir Path work) {
        ByteArrayOutputStream err = new ByteArrayOutputStream();
        int exit = Main.run(new String[] {"check", work.resolve("nothing.jar").toString()},
                new PrintStream(new ByteArrayOutputStream(), true, StandardCharsets.UTF_8),
                new PrintStream(err, true, StandardCharsets.UTF_8));

        assertEquals(2, exit);
        assertFalse(err.toString(StandardCharsets.UTF_8).isEmpty());
    }
}
