package com.tesk.vx.access;

import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertTrue;

import com.tesk.vx.testsupport.ChildJvm;
import com.tesk.vx.testsupport.VariantJvm;
import java.nio.file.Path;
import java.util.Map;
import org.junit.jupiter.api.Test;
import org.junit.jupiter.api.io.TempDir;

/**
 * Value classes of older bindings that lack the optional fields of the access and borrow
 * records. The caches live per process, so each variant runs in a JVM of its own.
 */
class OlderClassesTest {
    /** A com.tesk.vx.Varnix with the classes these natives use; optional fields only when asked. */
    private static String varnix(boolean access2Extensions, boolean clientRequestTime, boolean licenseCounts) {
        return """
                package com.tesk.vx;
                public final class Varnix {
                    public static class VXTIME {
                        public short year, month, day, hours, minutes, seconds;
                        public long secondsSince01_01_2000;
                    }
                    public static class VXCREDENTIAL {
                        public long pid, session, cleanupTime, maxLifeTime, creationTime, accessCtrl, expirationTime;
                        public long userDefinedID;
                        public StringBuffer userDefinedText, username;
                        public long otherBorrowFirmCode, otherBorrowProductCode, otherBorrowFeatureMap, otherBorrowSerial;
                        public short otherBorrowMask;
                    }
                    public static class VXACCESS2 {
                        public long ctrl, firmCode, productCode, featureCode, usedRuntimeVersion;
                        public short productItemReference, minBoxMajorVersion, minBoxMinorVersion, boxMask;
                        public long serialNumber;
                        %s
                        public StringBuffer servername;
                        public VXCREDENTIAL credential;
                    }
                    public static class VXBORROWDATA {
                        public long status;
                        public short enableBlock, cps;
                        public long firmCode, productCode, featureMap;
                        public short boxMask;
                        public long boxSerial;
                        public byte[] serialPublicKey, serverID;
                        public String clientName;
                        public byte[] trailingValidationBlock;
                        %s
                        public VXTIME maintenancePeriodStart, maintenancePeriodEnd;
                    }
                    public static class VXBORROWITEM {
                        public short cps;
                        public long firmCode, productCode, featureMap, licenseQuantity, checkoutDuration;
                        public byte[] serverID;
                        %s
                    }
                }
                """.formatted(
                access2Extensions ? "public long extendedSerial; public VXBORROWDATA borrowData;" : "",
                clientRequestTime ? "public long clientRequestTime;" : "",
                licenseCounts ? "public short usedLicenses, freeLicenses;" : "");
    }

    /**
     * Opens an access whose extended fields are set where the class has them, reads borrow data
     * and one item whose licence counts are non-zero, and prints what the runtime received and
     * what the Java objects hold. Any exception left pending would end the scenario early.
     */
    private static final String SCENARIO = """
            package com.tesk.vx.scenario;
            import com.tesk.vx.Varnix;
            import com.tesk.vx.VarnixJNI;
            import com.tesk.vx.testsupport.Le;
            import com.tesk.vx.testsupport.Op;
import com.tesk.vx.testsupport.StandIn;
            public class Main {
                static boolean zero(byte[] r, int from, int to) {
                    for (int i = from; i < to; i++) if (r[i] != 0) return false;
                    return true;
                }
                public static void main(String[] args) throws Exception {
                    StandIn.reset();
                    Varnix.VXACCESS2 a = new Varnix.VXACCESS2();
                    a.serialNumber = 0x11223344L;
                    a.credential = new Varnix.VXCREDENTIAL();
                    a.credential.pid = 5;
                    try {
                        Varnix.VXACCESS2.class.getField("extendedSerial").setLong(a, 0x55667788L);
                        Varnix.VXBORROWDATA d = new Varnix.VXBORROWDATA();
                        d.status = 6;
                        d.firmCode = 8;
                        try {
                            Varnix.VXBORROWDATA.class.getField("clientRequestTime").setLong(d, 0x99L);
                        } catch (NoSuchFieldException absent) {
                        }
                        Varnix.VXACCESS2.class.getField("borrowData").set(a, d);
                    } catch (NoSuchFieldException absent) {
                    }
                    StandIn.answer(Op.VX_ACCESS2).result(0xFFFFFFFFL).queue();
                    long handle = VarnixJNI.vxAccess2(1, a);
                    byte[] r = StandIn.onlyCall(Op.VX_ACCESS2).bytes(1);
                    System.out.println("handle=" + handle + " serial=" + Le.u32(r, 36) + " extendedSerial=" + Le.u32(r, 44)
                            + " borrowStatus=" + Le.u32(r, 208) + " borrowFirmCode=" + Le.u32(r, 216)
                            + " clientRequestTime=" + Le.u32(r, 452) + " borrowZero=" + zero(r, 208, 464)
                            + " pid=" + Le.u32(r, 464));

                    byte[] data = new byte[256];
                    System.arraycopy(Le.u32(7), 0, data, 0, 4);
                    System.arraycopy(Le.u32(0x12345L), 0, data, 244, 4);
                    System.arraycopy(Le.u32(3), 0, data, 252, 4);
                    StandIn.answer(Op.VX_GET_INFO).result(1).write(2, 0, data).queue();
                    Varnix.VXBORROWDATA out = new Varnix.VXBORROWDATA();
                    VarnixJNI.vxGetInfoBorrowData(1, 2, out);
                    System.out.println("status=" + out.status + " end=" + out.maintenancePeriodEnd.secondsSince01_01_2000);

                    byte[] item = new byte[64];
                    System.arraycopy(Le.u32(0x77L), 0, item, 4, 4);
                    System.arraycopy(Le.u16(3), 0, item, 60, 2);
                    System.arraycopy(Le.u16(4), 0, item, 62, 2);
                    StandIn.answer(Op.VX_GET_INFO).result(64).queue();
                    StandIn.answer(Op.VX_GET_INFO).result(64).write(2, 0, item).queue();
                    Varnix.VXBORROWITEM[] items = new Varnix.VXBORROWITEM[1];
                    int n = VarnixJNI.vxGetInfoBorrowItems(1, 2, items);
                    System.out.println("items=" + n + " itemFirmCode=" + items[0].firmCode);
                    System.out.println("done");
                }
            }
            """;

    private static String run(Path work, boolean access2Extensions, boolean clientRequestTime, boolean licenseCounts)
            throws Exception {
        ChildJvm.Result result = VariantJvm.run(work,
                Map.of("com.tesk.vx.Varnix", varnix(access2Extensions, clientRequestTime, licenseCounts),
                        "com.tesk.vx.scenario.Main", SCENARIO),
                "com.tesk.vx.scenario.Main");
        assertEquals(0, result.exitCode(), result.output());
        assertTrue(result.output().contains("done"), result.output());
        return result.output();
    }

    @Test
    void access2WithoutExtendedSerialOrBorrowDataLeavesTheirBytesZero(@TempDir Path work) throws Exception {
        String out = run(work, false, true, true);

        assertTrue(out.contains("handle=4294967295 serial=287454020 extendedSerial=0 borrowStatus=0 borrowFirmCode=0 "
                + "clientRequestTime=0 borrowZero=true pid=5"), out);
        assertTrue(out.contains("status=7 end=3"), out);
        assertTrue(out.contains("items=1 itemFirmCode=119"), out);
    }

    @Test
    void borrowRecordsWithoutClientRequestTimeOrLicenceCountsSkipThem(@TempDir Path work) throws Exception {
        String out = run(work, true, false, false);

        assertTrue(out.contains("handle=4294967295 serial=287454020 extendedSerial=1432778632 borrowStatus=6 "
                + "borrowFirmCode=8 clientRequestTime=0 borrowZero=false pid=5"), out);
        assertTrue(out.contains("status=7 end=3"), out);
        assertTrue(out.contains("items=1 itemFirmCode=119"), out);
    }

    @Test
    void fullClassesCarryTheOptionalFields(@TempDir Path work) throws Exception {
        String out = run(work, true, true, true);

        assertTrue(out.contains("extendedSerial=1432778632 borrowStatus=6 borrowFirmCode=8 clientRequestTime=153 "),
                out);
    }
}
