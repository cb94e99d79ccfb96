package com.tesk.vx.remote;

import static org.junit.jupiter.api.Assertions.assertArrayEquals;
import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertNull;
import static org.junit.jupiter.api.Assertions.assertSame;
import static org.junit.jupiter.api.Assertions.assertTrue;

import com.tesk.vx.Varnix;
import com.tesk.vx.VarnixJNI;
import com.tesk.vx.testsupport.Fields;
import com.tesk.vx.testsupport.Layout;
import com.tesk.vx.testsupport.Layout.Pattern;
import com.tesk.vx.testsupport.Layout.Rule;
import com.tesk.vx.testsupport.Op;
import com.tesk.vx.testsupport.StandIn;
import java.nio.charset.StandardCharsets;
import java.util.Arrays;
import java.util.function.IntFunction;
import java.util.function.Supplier;
import java.util.stream.Stream;
import org.junit.jupiter.api.BeforeEach;
import org.junit.jupiter.api.Test;
import org.junit.jupiter.params.ParameterizedTest;
import org.junit.jupiter.params.provider.Arguments;
import org.junit.jupiter.params.provider.CsvSource;
import org.junit.jupiter.params.provider.EnumSource;
import org.junit.jupiter.params.provider.MethodSource;

/** The network cluster and user list forms of vxGetInfo, and vxGetServers. */
class NetworkInfoTest {
    static final Layout CLUSTER = new Layout(56).u32("serial", 0).u16s("mask", 4).u16s("productItemReference", 6)
            .u32("firmCode", 8).u32("productCode", 12).u32("featureMap", 16).u32("userLimitLicenses", 20)
            .u32("noUserLimitLicenses", 24).u32("exclusiveLicenses", 28).u32("stationShareLicenses", 32)
            .u32("usedLicenses", 36).u32("freeLicenses", 40).u32("totalLicenses", 44).u32("licenseQuantity", 48)
            .u32("reserved", 52);
    static final Layout USER = new Layout(64).u32("serial", 0).u16s("mask", 4)
            .field("productItemReference", 6, Rule.U16_LONG).u32("firmCode", 8).u32("productCode", 12)
            .u32("featureMap", 16).u32("id", 20).u32("accessMode", 24).u32("ulCreationTime", 28);
    static final Layout USER_EXT = new Layout(352).u16s("mask", 0).u32("serial", 4).u32("productItemReference", 8)
            .u32("firmCode", 12).u32("productCode", 16).u32("featureMap", 20).u32("id", 24).u32("accessMode", 28)
            .u32("lastAccessTime", 32).u32("credential.pid", 112).u32("credential.userDefinedID", 140)
            .u32("credential.otherBorrowSerial", 316).u16s("credential.otherBorrowMask", 320);

    /**
     * The three list forms: record layout, new arrays and elements, and the u32 field every
     * record keeps at offset 8.
     */
    enum NetList {
        CLUSTER(NetworkInfoTest.CLUSTER, Varnix.VXNETINFOCLUSTER[]::new, Varnix.VXNETINFOCLUSTER::new, "firmCode"),
        USER(NetworkInfoTest.USER, Varnix.VXNETINFOUSER[]::new, Varnix.VXNETINFOUSER::new, "firmCode"),
        USER_EXT(NetworkInfoTest.USER_EXT, Varnix.VXNETINFOUSER_EXT[]::new, Varnix.VXNETINFOUSER_EXT::new,
                "productItemReference");

        final Layout layout;
        final IntFunction<Object[]> array;
        final Supplier<Object> element;
        final String marker;

        NetList(Layout layout, IntFunction<Object[]> array, Supplier<Object> element, String marker) {
            this.layout = layout;
            this.array = array;
            this.element = element;
            this.marker = marker;
        }

        int size() {
            return layout.size();
        }

        int call(long handle, long ctrl, Object[] entries) {
            return switch (this) {
                case CLUSTER -> VarnixJNI.vxGetInfo(handle, ctrl, (Varnix.VXNETINFOCLUSTER[]) entries);
                case USER -> VarnixJNI.vxGetInfo(handle, ctrl, (Varnix.VXNETINFOUSER[]) entries);
                case USER_EXT -> VarnixJNI.vxGetInfo(handle, ctrl, (Varnix.VXNETINFOUSER_EXT[]) entries);
            };
        }
    }

    @BeforeEach
    void reset() {
        StandIn.reset();
    }

    private static byte[] text(int size, String s) {
        return Arrays.copyOf(s.getBytes(StandardCharsets.UTF_8), size);
    }

    @ParameterizedTest(name = "{0}")
    @EnumSource(NetList.class)
    void nullArrayIsAQueryForTheWholeRecordCount(NetList list) {
        StandIn.answer(Op.VX_GET_INFO).result(2L * list.size() + 1).queue();

        assertEquals(2, list.call(-4, 0x5_0000_0006L, null));

        StandIn.Call c = StandIn.onlyCall(Op.VX_GET_INFO);
        assertEquals(-4, c.arg(0));
        assertEquals(6, c.arg(1));
        assertTrue(c.isNull(2));
        assertEquals(0, c.arg(3));
    }

    static Stream<Arguments> counts() {
        // array length, records the runtime reports, elements written
        int[][] cases = {{2, 5, 2}, {4, 1, 1}, {3, 0, 0}};
        return Stream.of(NetList.values())
                .flatMap(l -> Stream.of(cases).map(c -> Arguments.of(l, c[0], c[1], c[2])));
    }

    @ParameterizedTest(name = "{0}: {1} elements, {2} records")
    @MethodSource("counts")
    void listFillsAtMostTheArrayAndReturnsTheRuntimeCount(NetList list, int length, int records, int written) {
        StandIn.Reply reply = StandIn.answer(Op.VX_GET_INFO).result((long) records * list.size());
        for (int i = 0; i < length; i++) {
            reply.writeU32(2, list.size() * i + 8, 1000 + i);
        }
        reply.queue();
        Object[] entries = list.array.apply(length);
        Object kept = list.element.get();
        Fields.set(kept, list.marker, 55L);
        entries[0] = kept;

        assertEquals(records, list.call(1, 2, entries));

        StandIn.Call c = StandIn.onlyCall(Op.VX_GET_INFO);
        assertEquals((long) length * list.size(), c.arg(3));
        assertArrayEquals(new byte[length * list.size()], c.bytes(2), "zeroed records");
        assertSame(kept, entries[0]);
        for (int i = 0; i < length; i++) {
            if (i < written) {
                assertEquals(1000L + i, Fields.get(entries[i], list.marker), "element " + i);
            } else if (i == 0) {
                assertEquals(55L, Fields.get(kept, list.marker), "a failed call leaves the element as it was");
            } else {
                assertNull(entries[i], "element " + i);
            }
        }
    }

    static Stream<Arguments> patterns() {
        return Stream.of(NetList.values()).flatMap(l -> Stream.of(Pattern.values()).map(p -> Arguments.of(l, p)));
    }

    @ParameterizedTest(name = "{0} {1}")
    @MethodSource("patterns")
    void writerStoresEveryNumberByItsRule(NetList list, Pattern pattern) {
        byte[] record = list.layout.record(pattern);
        StandIn.answer(Op.VX_GET_INFO).result(list.size()).write(2, 0, record).queue();
        Object[] entries = list.array.apply(1);

        assertEquals(1, list.call(1, 2, entries));

        list.layout.assertWritten(record, entries[0]);
    }

    @Test
    void productItemReferenceOf0xFFFFIsAShortInClustersAndALongInUsers() {
        StandIn.answer(Op.VX_GET_INFO).result(56).writeU16(2, 6, 0xFFFF).queue();
        StandIn.answer(Op.VX_GET_INFO).result(64).writeU16(2, 6, 0xFFFF).queue();
        Varnix.VXNETINFOCLUSTER[] clusters = new Varnix.VXNETINFOCLUSTER[1];
        Varnix.VXNETINFOUSER[] users = new Varnix.VXNETINFOUSER[1];

        VarnixJNI.vxGetInfo(1, 2, clusters);
        VarnixJNI.vxGetInfo(1, 2, users);

        assertEquals(-1, clusters[0].productItemReference);
        assertEquals(65535, users[0].productItemReference);
    }

    @Test
    void userAddressesAreAppendedAndBoundedByTheirFields() {
        byte[] records = new byte[128];
        System.arraycopy(text(32, "10.0.0.1"), 0, records, 32, 32);
        byte[] full = new byte[32];
        Arrays.fill(full, (byte) '9');
        System.arraycopy(full, 0, records, 64 + 32, 32);
        StandIn.answer(Op.VX_GET_INFO).result(128).write(2, 0, records).queue();
        Varnix.VXNETINFOUSER first = new Varnix.VXNETINFOUSER();
        first.clientIP.append("ip=");
        Varnix.VXNETINFOUSER[] users = {first, null};

        VarnixJNI.vxGetInfo(1, 2, users);

        assertEquals("ip=10.0.0.1", first.clientIP.toString());
        assertEquals("9".repeat(32), users[1].clientIP.toString());
    }

    @Test
    void extendedUserGetsItsAddressAndItsCredentialTexts() {
        byte[] record = new byte[352];
        byte[] address = new byte[64];
        Arrays.fill(address, (byte) 'a');
        System.arraycopy(address, 0, record, 48, 64);
        System.arraycopy(text(128, "defined"), 0, record, 112 + 32, 128);
        System.arraycopy(text(32, "alice"), 0, record, 112 + 160, 32);
        StandIn.answer(Op.VX_GET_INFO).result(352).write(2, 0, record).queue();
        Varnix.VXNETINFOUSER_EXT user = new Varnix.VXNETINFOUSER_EXT();
        Varnix.VXCREDENTIAL credential = user.credential;

        VarnixJNI.vxGetInfo(1, 2, new Varnix.VXNETINFOUSER_EXT[] {user});

        assertEquals("a".repeat(64), user.clientAddress.toString());
        assertSame(credential, user.credential);
        assertEquals("defined", credential.userDefinedText.toString());
        assertEquals("alice", credential.username.toString());
    }

    @Test
    void extendedUserWithoutCredentialObjectSkipsIt() {
        StandIn.answer(Op.VX_GET_INFO).result(352).writeU32(2, 4, 77).writeU32(2, 112, 5).queue();
        Varnix.VXNETINFOUSER_EXT user = new Varnix.VXNETINFOUSER_EXT();
        user.credential = null;

        VarnixJNI.vxGetInfo(1, 2, new Varnix.VXNETINFOUSER_EXT[] {user});

        assertEquals(77, user.serial);
        assertNull(user.credential);
    }

    // vxGetServers

    @Test
    void serversAreAppendedAndTheStoredValueReturned() {
        StandIn.answer(Op.VX_GET_SERVERS).result(1).write(1, 0, "srv1;srv2".getBytes(StandardCharsets.UTF_8))
                .writeU32(3, 0, 0x8000_0002L).queue();
        StringBuffer servers = new StringBuffer("list:");

        assertEquals(0x8000_0002, VarnixJNI.vxGetServers(0x1_0000_0021L, servers));

        StandIn.Call c = StandIn.onlyCall(Op.VX_GET_SERVERS);
        assertEquals(0x21, c.arg(0));
        assertEquals(2048, c.arg(2));
        assertArrayEquals(new byte[2048], c.bytes(1), "the text buffer reaches the runtime zeroed");
        assertEquals(0, c.u32(3, 0));
        assertEquals("list:srv1;srv2", servers.toString());
    }

    @Test
    void serversTextThatFillsTheBufferIsBoundedByIt() {
        byte[] full = new byte[2048];
        Arrays.fill(full, (byte) 's');
        StandIn.answer(Op.VX_GET_SERVERS).result(1).write(1, 0, full).writeU32(3, 0, 1).queue();
        StringBuffer servers = new StringBuffer();

        assertEquals(1, VarnixJNI.vxGetServers(0, servers));

        assertEquals("s".repeat(2048), servers.toString());
    }

    @Test
    void serversOfAFailedCallReturnMinusOneAndAppendNothing() {
        StandIn.answer(Op.VX_GET_SERVERS).result(0).write(1, 0, "partial".getBytes(StandardCharsets.UTF_8))
                .writeU32(3, 0, 3).queue();
        StringBuffer servers = new StringBuffer("x");

        assertEquals(-1, VarnixJNI.vxGetServers(0, servers));

        assertEquals("x", servers.toString());
    }

    @Test
    void serversWithoutBufferAreRefusedWith105() {
        Refused.assertRefused(105, VarnixJNI.vxGetServers(0, null));
    }
}
