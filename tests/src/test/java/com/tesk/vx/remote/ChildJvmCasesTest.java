package com.tesk.vx.remote;

import static com.tesk.vx.testsupport.VariantJvm.edit;
import static com.tesk.vx.testsupport.VariantJvm.varnixWith;
import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertTrue;
import static org.junit.jupiter.api.Assumptions.assumeFalse;

import com.tesk.vx.testsupport.ChildJvm;
import com.tesk.vx.testsupport.VariantJvm;
import java.nio.file.Path;
import java.util.List;
import java.util.Map;
import java.util.stream.Stream;
import org.junit.jupiter.api.Test;
import org.junit.jupiter.api.io.TempDir;
import org.junit.jupiter.params.ParameterizedTest;
import org.junit.jupiter.params.provider.Arguments;
import org.junit.jupiter.params.provider.CsvSource;
import org.junit.jupiter.params.provider.MethodSource;

/**
 * What only a JVM of its own can show: buffers that cannot be allocated, and value classes of
 * older bindings or broken ones (the class caches live for the process). A scenario that ends
 * normally had no exception left pending by the bridge.
 */
class ChildJvmCasesTest {
    @ParameterizedTest(name = "{0}")
    @CsvSource({
        "'contextBuffer result=0 calls=[VxSetLastErrorCode] lastError=108 text=kept'",
        "'users result=0 calls=[VxSetLastErrorCode] lastError=108'",
        "'execute result=0 calls=[VxSetLastErrorCode] lastError=108'",
        "'container result=0 calls=[VxCloudContainerControl, VxSetLastErrorCode] lastError=108 text=kept'",
    })
    void bufferThatCannotBeAllocatedIsRefusedWith108BeforeTheRuntimeActs(String line, @TempDir Path work)
            throws Exception {
        assumeFalse(ChildJvm.sanitizerPreloaded(), "no address limit fits an instrumented JVM");
        Path logs = Path.of(System.getProperty("vx.jvmLogs", work.toString()));
        ChildJvm.Result run = ChildJvm.runWithAddressLimit(logs, 2048, RemoteWithoutMemory.class.getName());

        assertEquals(0, run.exitCode(), run.output());
        assertTrue(run.output().lines().anyMatch(line::equals), run.output());
    }

    private static ChildJvm.Result runScenario(Path dir, Map<String, String> classes, String body) throws Exception {
        return VariantJvm.runScenario(dir, classes, body);
    }

    static Stream<Arguments> olderClasses() {
        return Stream.of(
                Arguments.of("VXNETINFOUSER with reserved instead of ulCreationTime",
                        List.<String[]>of(edit("VXNETINFOUSER", "public long ulCreationTime;", "public long reserved;")),
                        """
                        StandIn.answer(Op.VX_GET_INFO).result(64).writeU32(2, 28, 0xFFFF_FFFEL).writeU32(2, 20, 9).queue();
                        Varnix.VXNETINFOUSER[] users = new Varnix.VXNETINFOUSER[1];
                        System.out.println("result=" + VarnixJNI.vxGetInfo(1, 2, users));
                        System.out.println("reserved=" + users[0].reserved + " id=" + users[0].id);
                        """,
                        List.of("result=1", "reserved=4294967294 id=9")),
                Arguments.of("VXNETINFOUSER_EXT without lastAccessTime",
                        List.<String[]>of(edit("VXNETINFOUSER_EXT", "public long lastAccessTime;", "")),
                        """
                        StandIn.answer(Op.VX_GET_INFO).result(352).writeU32(2, 28, 8).writeU32(2, 32, 7)
                                .writeU32(2, 112, 9).queue();
                        Varnix.VXNETINFOUSER_EXT[] users = new Varnix.VXNETINFOUSER_EXT[1];
                        System.out.println("result=" + VarnixJNI.vxGetInfo(1, 2, users));
                        System.out.println("accessMode=" + users[0].accessMode + " pid=" + users[0].credential.pid);
                        """,
                        List.of("result=1", "accessMode=8 pid=9")));
    }

    @ParameterizedTest(name = "{0}")
    @MethodSource("olderClasses")
    void olderClassIsServed(String name, List<String[]> edits, String body, List<String> expected,
            @TempDir Path dir) throws Exception {
        VariantJvm.assertServedWith(dir, edits, body, expected);
    }

    /**
     * A class that lacks what a native needs to hand back the runtime's answer stops that native
     * before the runtime is called; its error reaches the caller.
     */
    @Test
    void brokenClassStopsTheNativeBeforeTheRuntime(@TempDir Path dir) throws Exception {
        List<String[]> edits = List.of(edit("VXFAS", "public long result;", ""), edit("VXSERIAL", "public short reserved;", ""),
                edit("VXNETINFOCLUSTER", "public long freeLicenses;", ""),
                new String[] {"IntRef", "public void set(int value) {", "public void put(int value) {"});
        String body = """
                run("executeOutput", () -> VarnixJNI.vxExecuteRemoteUpdate(1, 2, null, null, new Varnix.VXFAS[1], null));
                run("executeInput", () -> VarnixJNI.vxExecuteRemoteUpdate(1, 2, null, new Varnix.VXFAS[1], null, null));
                run("executeHolder", () -> VarnixJNI.vxExecuteRemoteUpdate(1, 2, null, null, null, new Varnix.IntRef()));
                run("serials", () -> VarnixJNI.vxListRemoteUpdate(null, new Varnix.VXSERIAL[1]));
                run("clusters", () -> VarnixJNI.vxGetInfo(1, 2, new Varnix.VXNETINFOCLUSTER[1]));
                """;

        ChildJvm.Result run = runScenario(dir, Map.of("com.tesk.vx.Varnix", varnixWith(edits)), body);

        for (String line : List.of("executeOutput NoSuchFieldError calls=0", "executeInput NoSuchFieldError calls=0",
                "executeHolder NoSuchMethodError calls=0", "serials NoSuchFieldError calls=0",
                "clusters NoSuchFieldError calls=0")) {
            assertTrue(run.output().lines().anyMatch(line::equals), "missing \"" + line + "\" in:\n" + run.output());
        }
    }

    @Test
    void networkExceptionWithoutItsConstructorLeavesTheErrorAndCallsNothing(@TempDir Path dir) throws Exception {
        String exception = """
                package com.tesk.Varnix.util.network;

                public class VxNetworkException extends Exception {
                    public VxNetworkException(String message) {
                        super(message);
                    }
                }
                """;
        String body = """
                run("universal", () -> {
                    StandIn.answer(Op.VX_UNIVERSAL_CALL).result(7).queue();
                    try {
                        VarnixJNI.vxUniversalCall(null, 0);
                    } catch (Exception e) {
                        System.out.println("thrown " + e);
                    }
                });
                """;

        ChildJvm.Result run = runScenario(dir, Map.of("com.tesk.Varnix.util.network.VxNetworkException", exception),
                body);

        assertTrue(run.output().lines().anyMatch("universal NoSuchMethodError calls=0"::equals), run.output());
    }
}
