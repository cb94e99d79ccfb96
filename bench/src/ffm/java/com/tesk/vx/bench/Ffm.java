package com.tesk.vx.bench;

import static java.lang.foreign.ValueLayout.ADDRESS;
import static java.lang.foreign.ValueLayout.JAVA_INT;
import static java.lang.foreign.ValueLayout.JAVA_LONG;

import java.lang.foreign.Arena;
import java.lang.foreign.FunctionDescriptor;
import java.lang.foreign.Linker;
import java.lang.foreign.SymbolLookup;
import java.lang.invoke.MethodHandle;
import java.nio.file.Path;

/** An FFM binding of the stand-in runtime's functions, as a user might write one. Never shipped. */
public final class Ffm {
    private Ffm() {}

    static final Linker LINKER = Linker.nativeLinker();
    static final SymbolLookup RUNTIME;

    static {
        BenchNatives.empty();  // loads the bridge and the stand-in beside it
        RUNTIME = SymbolLookup.libraryLookup(Path.of(BenchPaths.standin()), Arena.global());
    }

    static MethodHandle function(String name, FunctionDescriptor descriptor) {
        return LINKER.downcallHandle(RUNTIME.find(name).orElseThrow(), descriptor);
    }

    public static final MethodHandle GET_VERSION = function("VxGetVersion", FunctionDescriptor.of(JAVA_INT, JAVA_LONG));
    public static final MethodHandle ACCESS = function("VxAccess", FunctionDescriptor.of(JAVA_INT, JAVA_INT, ADDRESS));
    public static final MethodHandle GET_INFO =
            function("VxGetInfo", FunctionDescriptor.of(JAVA_INT, JAVA_LONG, JAVA_INT, ADDRESS, JAVA_INT));
    public static final MethodHandle GET_LICENSE_INFO =
            function("VxGetLicenseInfo", FunctionDescriptor.of(JAVA_INT, JAVA_LONG, ADDRESS, JAVA_INT));
    public static final MethodHandle CRYPT =
            function("VxCrypt", FunctionDescriptor.of(JAVA_INT, JAVA_LONG, JAVA_INT, ADDRESS, ADDRESS, JAVA_INT));
}
