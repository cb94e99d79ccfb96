package com.tesk.vx.crypt;

import com.tesk.vx.Varnix;
import com.tesk.vx.VarnixJNI;
import com.tesk.vx.testsupport.StandIn;
import java.lang.reflect.Field;
import java.lang.reflect.InvocationTargetException;
import java.lang.reflect.Method;
import java.util.ArrayList;
import java.util.Arrays;
import java.util.LinkedHashMap;
import java.util.List;
import java.util.Map;
import java.util.function.ToIntFunction;

/**
 * Run in a JVM with a small address space: native memory is taken until a buffer of the size of
 * one Java array can no longer be allocated, then every native with a byte[] argument gets that
 * array (the crypt natives also with a record that lacks its crypt description). Prints, per
 * native, what it returned, what it called, the last-error code and whether
 * the array kept its contents.
 */
public final class CryptWithoutMemory {
    private static final int ARRAY = 24 << 20;
    private static final long CHUNK = 4 << 20;

    private CryptWithoutMemory() {}

    /** Native memory outside the Java heap, through the JDK's unsupported allocator. */
    private static final class NativeMemory {
        private final Object unsafe;
        private final Method allocate;
        private final Method free;

        NativeMemory() throws ReflectiveOperationException {
            Class<?> type = Class.forName("sun.misc.Unsafe");
            Field field = type.getDeclaredField("theUnsafe");
            field.setAccessible(true);
            unsafe = field.get(null);
            allocate = type.getMethod("allocateMemory", long.class);
            free = type.getMethod("freeMemory", long.class);
        }

        /** The address of a new block; 0 when it cannot be allocated. */
        long allocate(long size) throws ReflectiveOperationException {
            try {
                return (long) allocate.invoke(unsafe, size);
            } catch (InvocationTargetException e) {
                if (e.getCause() instanceof OutOfMemoryError) {
                    return 0;
                }
                throw e;
            }
        }

        void free(long address) throws ReflectiveOperationException {
            free.invoke(unsafe, address);
        }

        boolean fits(long size) throws ReflectiveOperationException {
            long address = allocate(size);
            if (address != 0) {
                free(address);
            }
            return address != 0;
        }
    }

    public static void main(String[] args) throws ReflectiveOperationException {
        NativeMemory memory = new NativeMemory();

        Map<String, ToIntFunction<byte[]>> natives = new LinkedHashMap<>();
        natives.put("vxCrypt", a -> VarnixJNI.vxCrypt(1, 2, new Varnix.VXCRYPT(), a));
        natives.put("vxCrypt2", a -> VarnixJNI.vxCrypt2(1, 2, new Varnix.VXCRYPT2(), a));
        natives.put("vxCryptSim", a -> VarnixJNI.vxCryptSim(1, 2, new Varnix.VXCRYPTSIM(), a));
        natives.put("vxCryptSim2", a -> VarnixJNI.vxCryptSim2(1, 2, new Varnix.VXCRYPTSIM2(), a));
        natives.put("vxCryptEcies", a -> VarnixJNI.vxCryptEcies(null, a));
        natives.put("vxCalculateDigest", a -> VarnixJNI.vxCalculateDigest(null, a));
        natives.put("vxCalculateSignature", a -> VarnixJNI.vxCalculateSignature(1, new Varnix.VXAUTHENTICATE(), a));
        natives.put("vxGetPublicKey", a -> VarnixJNI.vxGetPublicKey(1, new Varnix.VXAUTHENTICATE(), a));
        natives.put("vxValidateSignature", a -> VarnixJNI.vxValidateSignature(new Varnix.VXAUTHENTICATE(), null, a));
        natives.put("vxCalculatePioCoreKey", a -> VarnixJNI.vxCalculatePioCoreKey(1, new Varnix.VXPIOCK(), a));
        natives.put("vxGetPioDataKey", a -> VarnixJNI.vxGetPioDataKey(null, null, a));
        natives.put("vxDecryptPioData", a -> VarnixJNI.vxDecryptPioData(a, null));
        // A missing crypt description is refused for what the argument is, before any buffer.
        natives.put("vxCrypt/noDescription", a -> VarnixJNI.vxCrypt(1, 2, noBase(new Varnix.VXCRYPT()), a));
        natives.put("vxCrypt2/noDescription", a -> VarnixJNI.vxCrypt2(1, 2, noBase(new Varnix.VXCRYPT2()), a));
        natives.put("vxCryptSim/noDescription", a -> VarnixJNI.vxCryptSim(1, 2, noBase(new Varnix.VXCRYPTSIM()), a));
        natives.put("vxCryptSim2/noDescription", a -> VarnixJNI.vxCryptSim2(1, 2, noBase(new Varnix.VXCRYPTSIM2()), a));
        natives.put("vxCalculatePioCoreKey/noDescription", a -> {
            Varnix.VXPIOCK pioCk = new Varnix.VXPIOCK();
            pioCk.vxSecureData.vxBaseCrypt = null;
            return VarnixJNI.vxCalculatePioCoreKey(1, pioCk, a);
        });

        byte[] array = new byte[ARRAY];
        Arrays.fill(array, (byte) 0x5C);
        StandIn.reset();
        List<String> lines = new ArrayList<>();
        List<Long> taken = new ArrayList<>();
        try {
            // Take memory until a buffer somewhat smaller than the array fails, then give one
            // chunk back: the bridge's small needs fit, the array's buffer does not.
            while (memory.fits(ARRAY - 2 * CHUNK)) {
                long address = memory.allocate(CHUNK);
                if (address == 0) {
                    break;
                }
                taken.add(address);
            }
            memory.free(taken.remove(taken.size() - 1));
            for (Map.Entry<String, ToIntFunction<byte[]>> n : natives.entrySet()) {
                int result = n.getValue().applyAsInt(array);
                lines.add(n.getKey() + " result=" + result + " calls=" + StandIn.allCalls() + " lastError="
                        + VarnixJNI.vxGetLastErrorCode() + " unchanged=" + allEqual(array, (byte) 0x5C));
                StandIn.reset();
            }
        } finally {
            for (long address : taken) {
                memory.free(address);
            }
        }
        lines.forEach(System.out::println);
    }

    private static <T> T noBase(T record) {
        try {
            record.getClass().getField("vxBaseCrypt").set(record, null);
        } catch (ReflectiveOperationException e) {
            throw new AssertionError(e);
        }
        return record;
    }

    private static boolean allEqual(byte[] array, byte value) {
        for (byte b : array) {
            if (b != value) {
                return false;
            }
        }
        return true;
    }
}
