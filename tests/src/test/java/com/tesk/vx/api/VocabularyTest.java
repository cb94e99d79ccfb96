package com.tesk.vx.api;

import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertThrows;
import static org.junit.jupiter.api.Assertions.assertTrue;

import com.tesk.vx.api.RuntimeVocabulary.Action;
import com.tesk.vx.testsupport.Op;
import com.tesk.vx.testsupport.StandIn;
import java.time.Instant;
import java.util.EnumSet;
import java.util.List;
import java.util.Map;
import java.util.Optional;
import java.util.Set;
import java.util.function.Consumer;
import java.util.stream.Collectors;
import java.util.stream.Stream;
import org.junit.jupiter.api.AfterEach;
import org.junit.jupiter.api.BeforeEach;
import org.junit.jupiter.api.Test;
import org.junit.jupiter.params.ParameterizedTest;
import org.junit.jupiter.params.provider.Arguments;
import org.junit.jupiter.params.provider.EnumSource;
import org.junit.jupiter.params.provider.MethodSource;

/**
 * The layer against the scripted double, on a vocabulary whose numbers are none of the simulated
 * world's: every control value the runtime receives, every option read and every code named
 * comes from the vocabulary.
 */
class VocabularyTest {
    static final Map<Action, Long> CONTROLS = Map.of(Action.LIST_BOXES, 0x5100L, Action.LIST_ENTRIES, 0x5200L,
            Action.SHARED_ACCESS, 0x5300L, Action.EXCLUSIVE_ACCESS, 0xF000_0000L, Action.REVALIDATE, 0x5500L,
            Action.BOX_INFO, 0x5600L, Action.BOX_TIME_INFO, 0x5700L, Action.MEMORY_INFO, 0x5800L,
            Action.ENCRYPT, 0x5900L, Action.DECRYPT, 0x5A00L);
    static final Map<EntryOption, Long> OPTIONS = Map.of(EntryOption.FEATURE_MAP, 0x100L,
            EntryOption.LICENSE_QUANTITY, 0x4000L, EntryOption.EXPIRATION_TIME, 0x8000_0000L,
            EntryOption.UNIT_COUNTER, 0x30L);
    static final RuntimeVocabulary OTHER = vocabulary(null, null);

    static final int SET_PIOS = 640;          // VXBOXENTRY2: the option set
    static final int EXPIRATION_SECONDS = 700; // VXBOXENTRY2: expirationTime's seconds since 2000

    /** The vocabulary of the numbers above, without one action's value or one option's bits. */
    static RuntimeVocabulary vocabulary(Action withoutAction, EntryOption withoutOption) {
        RuntimeVocabulary.Builder b = RuntimeVocabulary.builder();
        CONTROLS.forEach((action, value) -> {
            if (action != withoutAction) {
                b.control(action, value);
            }
        });
        OPTIONS.forEach((option, bits) -> {
            if (option != withoutOption) {
                b.option(option, bits);
            }
        });
        return b.error(7001, "SEAT_TAKEN", "another program holds the seat")
                .error(-2, "NEGATIVE", "a code with its top bit set")
                .build();
    }

    @BeforeEach
    void script() {
        StandIn.reset();
    }

    @AfterEach
    void reset() {
        StandIn.reset();
    }

    /** An access on handle 9 that the double opens and releases. */
    static Access opened(VxRuntime runtime) {
        StandIn.answer(Op.VX_ACCESS).result(9).queue();
        StandIn.answer(Op.VX_RELEASE).result(1).queue();
        return runtime.open(1, 1);
    }

    static void onAccess(VxRuntime runtime, String op, Consumer<Access> call) {
        try (Access access = opened(runtime)) {
            StandIn.reply(op).result(1).queue();
            call.accept(access);
        }
    }

    static Stream<Arguments> actions() {
        Consumer<VxRuntime> boxes = VxRuntime::boxes;
        Consumer<VxRuntime> entries = r -> r.entries(new Box(1, 2, 3, 4));
        Consumer<VxRuntime> shared = r -> {
            StandIn.answer(Op.VX_ACCESS).result(9).queue();
            r.open(AccessRequest.of(1, 1));
        };
        Consumer<VxRuntime> exclusive = r -> {
            StandIn.answer(Op.VX_ACCESS).result(9).queue();
            r.open(AccessRequest.of(1, 1).withExclusive());
        };
        Consumer<VxRuntime> revalidate = r -> onAccess(r, "VxRevalidateBox", Access::revalidate);
        Consumer<VxRuntime> box = r -> onAccess(r, "VxGetInfo", Access::box);
        Consumer<VxRuntime> time = r -> onAccess(r, "VxGetInfo", Access::boxTime);
        Consumer<VxRuntime> memory = r -> onAccess(r, "VxGetInfo", Access::memory);
        Consumer<VxRuntime> encrypt = r -> onAccess(r, "VxCrypt2", a -> a.encrypt(CryptKey.of(1), new byte[4]));
        Consumer<VxRuntime> decrypt = r -> onAccess(r, "VxCrypt2", a -> a.decryptInPlace(CryptKey.of(1), new byte[4]));
        // The runtime operation that receives the action's control value, and that argument's index.
        return Stream.of(Arguments.of(Action.LIST_BOXES, boxes, "VxGetBoxes", 1),
                Arguments.of(Action.LIST_ENTRIES, entries, "VxGetBoxContents2", 1),
                Arguments.of(Action.SHARED_ACCESS, shared, "VxAccess", 0),
                Arguments.of(Action.EXCLUSIVE_ACCESS, exclusive, "VxAccess", 0),
                Arguments.of(Action.REVALIDATE, revalidate, "VxRevalidateBox", 1),
                Arguments.of(Action.BOX_INFO, box, "VxGetInfo", 1),
                Arguments.of(Action.BOX_TIME_INFO, time, "VxGetInfo", 1),
                Arguments.of(Action.MEMORY_INFO, memory, "VxGetInfo", 1),
                Arguments.of(Action.ENCRYPT, encrypt, "VxCrypt2", 1),
                Arguments.of(Action.DECRYPT, decrypt, "VxCrypt2", 1));
    }

    @Test
    void everyActionHasARow() {
        assertEquals(EnumSet.allOf(Action.class), actions().map(a -> (Action) a.get()[0])
                .collect(Collectors.toCollection(() -> EnumSet.noneOf(Action.class))));
    }

    @ParameterizedTest(name = "{0}")
    @MethodSource("actions")
    void eachActionPassesTheVocabularysControlValue(Action action, Consumer<VxRuntime> call, String op, int arg) {
        call.accept(VxRuntime.using(OTHER));
        List<StandIn.Call> calls = StandIn.callsTo(op);
        assertEquals(1, calls.size(), calls::toString);
        assertEquals(CONTROLS.get(action), calls.get(0).arg(arg));
    }

    @ParameterizedTest(name = "{0}")
    @MethodSource("actions")
    void anActionWithoutItsValueFailsBeforeTheRuntimeIsCalled(Action action, Consumer<VxRuntime> call, String op,
            int arg) {
        IllegalStateException e = assertThrows(IllegalStateException.class,
                () -> call.accept(VxRuntime.using(vocabulary(action, null))));
        assertEquals("the runtime vocabulary has no control value for " + action, e.getMessage());
        assertEquals(List.of(), StandIn.callsTo(op));
    }

    /** One listed entry whose option set the double writes; the entry as the layer reads it. */
    static Entry listedWith(long optionSet, RuntimeVocabulary vocabulary) {
        StandIn.answer(Op.VX_GET_BOX_CONTENTS2).result(1).queue();
        StandIn.answer(Op.VX_GET_BOX_CONTENTS2).result(1).writeU32(4, SET_PIOS, optionSet)
                .writeU32(4, EXPIRATION_SECONDS, 86400).queue();
        return VxRuntime.using(vocabulary).entries(new Box(1, 2, 3, 4)).get(0);
    }

    static Stream<Arguments> optionSets() {
        return Stream.of(Arguments.of(0x0L, Set.of()),
                Arguments.of(0x1L | 0x2 | 0x4 | 0x8, Set.of()),  // the simulated world's bits mean nothing here
                Arguments.of(0x100L, Set.of(EntryOption.FEATURE_MAP)),
                Arguments.of(0x4000L | 0x8000_0000L, Set.of(EntryOption.LICENSE_QUANTITY, EntryOption.EXPIRATION_TIME)),
                Arguments.of(0x10L, Set.of()),  // one of the unit counter's two bits is not enough
                Arguments.of(0xFFFF_FFFFL, EnumSet.allOf(EntryOption.class)));
    }

    @ParameterizedTest(name = "0x{0}")
    @MethodSource("optionSets")
    void optionsAreReadWithTheVocabularysBits(long optionSet, Set<EntryOption> expected) {
        Entry entry = listedWith(optionSet, OTHER);
        assertEquals(expected, entry.options());
        assertEquals(expected.contains(EntryOption.EXPIRATION_TIME)
                ? Optional.of(Instant.parse("2000-01-02T00:00:00Z")) : Optional.empty(), entry.expiration());
    }

    @ParameterizedTest
    @EnumSource(EntryOption.class)
    void listingEntriesWithoutAnOptionsBitsFailsBeforeTheRuntimeIsCalled(EntryOption option) {
        VxRuntime runtime = VxRuntime.using(vocabulary(null, option));
        IllegalStateException e = assertThrows(IllegalStateException.class, () -> runtime.entries(new Box(1, 2, 3, 4)));
        assertEquals("the runtime vocabulary has no option bits for " + option, e.getMessage());
        assertEquals(List.of(), StandIn.callsTo(Op.VX_GET_BOX_CONTENTS2));
    }

    static Stream<Arguments> codes() {
        return Stream.of(
                Arguments.of(7001, "vxAccess failed: SEAT_TAKEN (7001), another program holds the seat", "SEAT_TAKEN",
                        null),
                Arguments.of(-2, "vxAccess failed: NEGATIVE (-2), a code with its top bit set", "NEGATIVE", null),
                Arguments.of(43, "vxAccess failed: code 43, which the runtime vocabulary does not name", null, null),
                Arguments.of(105, "vxAccess failed: MISSING_ARGUMENT (105), a needed argument was missing or empty",
                        "MISSING_ARGUMENT", VxError.MISSING_ARGUMENT),
                Arguments.of(304, "vxAccess failed: REFUSED_OVERLOAD (304), the bridge does not serve this overload",
                        "REFUSED_OVERLOAD", VxError.REFUSED_OVERLOAD),
                Arguments.of(0, "vxAccess failed without an error code", null, null));
    }

    @ParameterizedTest(name = "{0}")
    @MethodSource("codes")
    void aRefusalShowsItsCodeAndTheVocabularysOrTheBridgesName(int code, String message, String name, VxError bridge) {
        StandIn.answer(Op.VX_ACCESS).result(0).lastError(code).queue();
        VxException e = assertThrows(VxException.class, () -> VxRuntime.using(OTHER).open(1, 1));
        assertEquals(code, e.code());
        assertEquals(message, e.getMessage());
        assertEquals(Optional.ofNullable(name), e.name());
        assertEquals(Optional.ofNullable(bridge), e.bridgeError());
        assertEquals(name == null ? Optional.empty() : Optional.of(message.substring(message.indexOf(", ") + 2)),
                e.description());
    }

    static Stream<Arguments> refusedEntries() {
        Consumer<RuntimeVocabulary.Builder> twice = b -> b.control(Action.ENCRYPT, 1).control(Action.ENCRYPT, 1);
        Consumer<RuntimeVocabulary.Builder> bitsTwice = b -> b.option(EntryOption.FEATURE_MAP, 1)
                .option(EntryOption.FEATURE_MAP, 2);
        Consumer<RuntimeVocabulary.Builder> codeTwice = b -> b.error(7, "A", "a").error(7, "B", "b");
        Consumer<RuntimeVocabulary.Builder> bridgeCode = b -> b.error(108, "OUT_OF_MEMORY", "no memory");
        Consumer<RuntimeVocabulary.Builder> noCode = b -> b.error(0, "OK", "no error");
        return Stream.of(Arguments.of(twice, "the vocabulary already has a control value for ENCRYPT"),
                Arguments.of(bitsTwice, "the vocabulary already has option bits for FEATURE_MAP"),
                Arguments.of(codeTwice, "the vocabulary already has a name for code 7"),
                Arguments.of(bridgeCode, "code 108 is the bridge's own NO_MEMORY"),
                Arguments.of(noCode, "code 0 means that a call left no code"));
    }

    @ParameterizedTest(name = "{1}")
    @MethodSource("refusedEntries")
    void theBuilderRefusesAnEntryGivenTwiceAndTheBridgesCodes(Consumer<RuntimeVocabulary.Builder> build,
            String message) {
        IllegalArgumentException e = assertThrows(IllegalArgumentException.class,
                () -> build.accept(RuntimeVocabulary.builder()));
        assertEquals(message, e.getMessage());
    }

    @Test
    void aBuiltVocabularyIsImmutable() {
        RuntimeVocabulary.Builder b = RuntimeVocabulary.builder().control(Action.ENCRYPT, 1).error(7, "A", "a");
        RuntimeVocabulary built = b.build();
        b.control(Action.DECRYPT, 2).error(8, "B", "b");
        assertThrows(IllegalStateException.class, () -> built.control(Action.DECRYPT));
        assertEquals(Map.of(7, new RuntimeVocabulary.ErrorName("A", "a")), built.errors());
        assertThrows(UnsupportedOperationException.class, () -> built.errors().clear());
        assertTrue(built.error(8).isEmpty());
    }
}
