package com.tesk.vx.api;

import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertThrows;
import static org.junit.jupiter.api.Assertions.assertTrue;

import com.tesk.vx.api.RuntimeVocabulary.Action;
import com.tesk.vx.api.RuntimeVocabulary.ErrorName;
import com.tesk.vx.testsupport.Op;
import com.tesk.vx.testsupport.StandIn;
import java.io.IOException;
import java.lang.reflect.Constructor;
import java.lang.reflect.Modifier;
import java.nio.file.Files;
import java.nio.file.Path;
import java.time.Instant;
import java.util.ArrayList;
import java.util.List;
import java.util.Optional;
import java.util.Set;
import java.util.TreeSet;
import java.util.stream.Collectors;
import java.util.stream.Stream;
import org.junit.jupiter.api.AfterEach;
import org.junit.jupiter.api.Test;
import org.junit.jupiter.api.function.Executable;
import org.junit.jupiter.params.ParameterizedTest;
import org.junit.jupiter.params.provider.Arguments;
import org.junit.jupiter.params.provider.MethodSource;

/**
 * Every public method and constructor of the layer refuses a null or out-of-range argument by
 * its name, before any runtime call.
 */
class ArgumentsTest {
    static final RuntimeVocabulary VOCABULARY = RuntimeVocabulary.builder().build();
    static final VxRuntime RUNTIME = VxRuntime.using(VOCABULARY);
    static final Box BOX = new Box(1, 2, 3, 4);
    static final CryptKey KEY = CryptKey.of(1);
    static final byte[] DATA = new byte[4];
    static final Instant T = Instant.EPOCH;
    private static Access access;

    /** An open access on the scripted double's handle 9, never released. */
    static Access access() {
        if (access == null) {
            StandIn.reset();
            StandIn.answer(Op.VX_ACCESS).result(9).queue();
            access = VxRuntime.using(RuntimeVocabulary.builder().control(Action.SHARED_ACCESS, 0).build()).open(1, 1);
        }
        return access;
    }

    @AfterEach
    void reset() {
        StandIn.reset();
    }

    static Arguments row(String key, String name, Executable call) {
        return Arguments.of(key, name, NullPointerException.class, call);
    }

    static Arguments range(String key, String name, Executable call) {
        return Arguments.of(key, name, IllegalArgumentException.class, call);
    }

    /** Each row: the method as Class.method/arity#argument, the argument's name, and a call that passes a bad value. */
    static Stream<Arguments> arguments() {
        RuntimeVocabulary.Builder b = RuntimeVocabulary.builder();
        return Stream.of(
                row("VxRuntime.using/1#0", "vocabulary", () -> VxRuntime.using(null)),
                row("VxRuntime.entries/1#0", "box", () -> RUNTIME.entries(null)),
                row("VxRuntime.entries/2#0", "box", () -> RUNTIME.entries(null, 1)),
                range("VxRuntime.entries/2#1", "firmCode", () -> RUNTIME.entries(BOX, -1)),
                row("VxRuntime.open/1#0", "request", () -> RUNTIME.open(null)),
                range("VxRuntime.open/2#0", "firmCode", () -> RUNTIME.open(-1, 1)),
                range("VxRuntime.open/2#1", "productCode", () -> RUNTIME.open(1, 0x1_0000_0000L)),
                row("Access.encrypt/2#0", "key", () -> access().encrypt(null, DATA)),
                row("Access.encrypt/2#1", "data", () -> access().encrypt(KEY, null)),
                row("Access.decrypt/2#0", "key", () -> access().decrypt(null, DATA)),
                row("Access.decrypt/2#1", "data", () -> access().decrypt(KEY, null)),
                row("Access.encryptInPlace/2#0", "key", () -> access().encryptInPlace(null, DATA)),
                row("Access.encryptInPlace/2#1", "data", () -> access().encryptInPlace(KEY, null)),
                row("Access.decryptInPlace/2#0", "key", () -> access().decryptInPlace(null, DATA)),
                row("Access.decryptInPlace/2#1", "data", () -> access().decryptInPlace(KEY, null)),
                range("AccessRequest.<init>/6#0", "firmCode", () -> new AccessRequest(-1, 0, 0, false, 0, 0)),
                range("AccessRequest.<init>/6#1", "productCode", () -> new AccessRequest(0, -1, 0, false, 0, 0)),
                range("AccessRequest.<init>/6#2", "featureCode", () -> new AccessRequest(0, 0, -1, false, 0, 0)),
                range("AccessRequest.<init>/6#4", "serialNumber", () -> new AccessRequest(0, 0, 0, false, -1, 0)),
                range("AccessRequest.<init>/6#5", "boxMask", () -> new AccessRequest(0, 0, 0, false, 0, 0x10000)),
                range("AccessRequest.of/2#0", "firmCode", () -> AccessRequest.of(0x1_0000_0000L, 1)),
                range("AccessRequest.of/2#1", "productCode", () -> AccessRequest.of(1, -1)),
                range("AccessRequest.withFeatures/1#0", "featureCode", () -> AccessRequest.of(1, 1).withFeatures(-1)),
                row("AccessRequest.withBox/1#0", "box", () -> AccessRequest.of(1, 1).withBox(null)),
                range("Box.<init>/4#0", "majorVersion", () -> new Box(256, 0, 0, 0)),
                range("Box.<init>/4#1", "minorVersion", () -> new Box(0, -1, 0, 0)),
                range("Box.<init>/4#2", "mask", () -> new Box(0, 0, 0x10000, 0)),
                range("Box.<init>/4#3", "serialNumber", () -> new Box(0, 0, 0, 0x1_0000_0000L)),
                range("CryptKey.<init>/2#0", "encryptionCode", () -> new CryptKey(0x1_0000_0000L, 0)),
                range("CryptKey.<init>/2#1", "featureCode", () -> new CryptKey(0, -1)),
                range("CryptKey.of/1#0", "encryptionCode", () -> CryptKey.of(-1)),
                row("BoxTime.<init>/3#0", "certifiedTime", () -> new BoxTime(null, T, T)),
                row("BoxTime.<init>/3#1", "boxTime", () -> new BoxTime(T, null, T)),
                row("BoxTime.<init>/3#2", "systemTime", () -> new BoxTime(T, T, null)),
                row("Entry.<init>/8#1", "firmItemText", () -> new Entry(1, null, 1, Set.of(), 0, 0, 0, Optional.empty())),
                row("Entry.<init>/8#3", "options", () -> new Entry(1, "", 1, null, 0, 0, 0, Optional.empty())),
                row("Entry.<init>/8#7", "expiration", () -> new Entry(1, "", 1, Set.of(), 0, 0, 0, null)),
                row("License.<init>/4#2", "description", () -> new License(1, 1, null, "")),
                row("License.<init>/4#3", "firmItemText", () -> new License(1, 1, "", null)),
                row("VxException.<init>/3#0", "operation", () -> new VxException(null, 1, VOCABULARY)),
                row("VxException.<init>/3#2", "vocabulary", () -> new VxException("op", 1, null)),
                row("VxException.fromLastError/2#0", "operation", () -> VxException.fromLastError(null, VOCABULARY)),
                row("VxException.fromLastError/2#1", "vocabulary", () -> VxException.fromLastError("op", null)),
                row("RuntimeVocabulary.control/1#0", "action", () -> VOCABULARY.control(null)),
                row("RuntimeVocabulary.optionBits/1#0", "option", () -> VOCABULARY.optionBits(null)),
                row("Builder.control/2#0", "action", () -> b.control(null, 1)),
                range("Builder.control/2#1", "value", () -> b.control(Action.ENCRYPT, 0x1_0000_0000L)),
                row("Builder.option/2#0", "option", () -> b.option(null, 1)),
                range("Builder.option/2#1", "bits", () -> b.option(EntryOption.FEATURE_MAP, 0)),
                range("Builder.option/2#1", "bits", () -> b.option(EntryOption.FEATURE_MAP, -1)),
                row("Builder.error/3#1", "name", () -> b.error(7, null, "")),
                row("Builder.error/3#2", "description", () -> b.error(7, "A", null)),
                range("Builder.error/3#1", "name", () -> b.error(7, " ", "")),
                row("ErrorName.<init>/2#0", "name", () -> new ErrorName(null, "")),
                row("ErrorName.<init>/2#1", "description", () -> new ErrorName("A", null)));
    }

    @ParameterizedTest(name = "{0}: {1}")
    @MethodSource("arguments")
    void everyArgumentIsCheckedByNameBeforeAnyRuntimeCall(String key, String name, Class<? extends Throwable> type,
            Executable call) {
        access();
        StandIn.reset();
        Throwable e = assertThrows(type, call);
        String message = e.getMessage();
        assertTrue(message.equals(name) || message.startsWith(name + " must"), message);
        assertEquals(List.of(), StandIn.allCalls());
    }

    /** Every reference argument of every public method and constructor of the layer has a row above. */
    @Test
    void theTableCoversEveryReferenceArgument() throws IOException {
        Set<String> covered = arguments().map(a -> (String) a.get()[0]).collect(Collectors.toSet());
        Set<String> missing = new TreeSet<>();
        for (Class<?> type : layerTypes()) {
            List<java.lang.reflect.Executable> members = new ArrayList<>(List.of(type.getDeclaredConstructors()));
            members.addAll(List.of(type.getDeclaredMethods()));
            for (java.lang.reflect.Executable m : members) {
                if (!Modifier.isPublic(m.getModifiers()) || m.isSynthetic() || m.getName().equals("equals")
                        || (type.isEnum() && m.getName().equals("valueOf"))) {
                    continue;
                }
                Class<?>[] params = m.getParameterTypes();
                String name = m instanceof Constructor ? "<init>" : m.getName();
                for (int i = 0; i < params.length; i++) {
                    String key = type.getSimpleName() + "." + name + "/" + params.length + "#" + i;
                    if (!params[i].isPrimitive() && !covered.contains(key)) {
                        missing.add(key);
                    }
                }
            }
        }
        assertEquals(Set.of(), missing);
    }

    /** The public types of the layer: one per source file, and their public nested types. */
    static List<Class<?>> layerTypes() throws IOException {
        List<Class<?>> types = new ArrayList<>();
        try (Stream<Path> files = Files.list(Path.of(System.getProperty("vx.root", ".."), "varnix-jni/src/main/java/com/tesk/vx/api"))) {
            for (String file : files.map(f -> f.getFileName().toString()).sorted().toList()) {
                if (file.endsWith(".java") && !file.equals("package-info.java")) {
                    Class<?> type = load("com.tesk.vx.api." + file.substring(0, file.length() - 5));
                    if (Modifier.isPublic(type.getModifiers())) {
                        types.add(type);
                        Stream.of(type.getDeclaredClasses()).filter(c -> Modifier.isPublic(c.getModifiers()))
                                .forEach(types::add);
                    }
                }
            }
        }
        assertTrue(types.contains(RuntimeVocabulary.Builder.class), types::toString);
        return types;
    }

    private static Class<?> load(String name) {
        try {
            return Class.forName(name);
        } catch (ClassNotFoundException e) {
            throw new AssertionError(e);
        }
    }
}
