package com.tesk.vx.reliability;

import com.tesk.Varnix.util.network.VxNetworkException;
import com.tesk.vx.VarnixJNI;
import com.tesk.vx.testsupport.StandIn;
import com.tesk.vx.testsupport.StandInModes;
import java.io.IOException;
import java.lang.reflect.InvocationTargetException;
import java.lang.reflect.Method;
import java.lang.reflect.Modifier;
import java.nio.MappedByteBuffer;
import java.nio.channels.FileChannel;
import java.nio.file.Path;
import java.nio.file.StandardOpenOption;
import java.util.ArrayList;
import java.util.Arrays;
import java.util.Comparator;
import java.util.List;
import java.util.Set;
import java.util.SplittableRandom;
import java.util.StringJoiner;

/**
 * Calls every native of {@link VarnixJNI}, found by reflection, with random arguments against
 * the stand-in's hostile mode, and checks after each call what the bridge promises whatever the
 * runtime answers: only the exceptions it documents, every answer block given back is one the
 * runtime handed out, and a call that never reached the runtime touched none of its arguments,
 * returned 0 and left no last-error code but a refusal's. Crashes and JNI warnings are for the
 * JVM that runs it to see (its exit code, its -Xcheck:jni log).
 *
 * <p>Call i of seed s draws its native, its arguments and the runtime's answers from (s, i)
 * alone, so any one call is rerun with {@code --seed s --from i --calls 1}. Before each call its
 * index is stored in the progress file, where a JVM that died leaves the call that killed it.
 *
 * <p>Options: {@code --seed S} {@code --from I} {@code --calls N} {@code --seconds T} (a time cap)
 * {@code --progress FILE} {@code --per-native} (print the calls made of each native);
 * {@code --describe} prints the calls of the range without making them.
 */
public final class Fuzz {
    /** The last-error code each call starts with; a refusal replaces it with its own. */
    static final int START_ERROR = 0x5EED0001;
    private static final Set<Integer> REFUSAL_CODES = Set.of(START_ERROR, 105, 108, 112, 304);
    /** Natives whose purpose is the last-error code itself, which make no runtime call. */
    private static final Set<String> LAST_ERROR_NATIVES = Set.of("vxGetLastErrorCode", "vxSetLastErrorCode");
    private static final String NATIVE_MESSAGE = "Exception thrown from native C code.";
    private static final int MAX_FAULTS = 20;

    private Fuzz() {}

    /** Every native of VarnixJNI, in a fixed order (name, then parameter types). */
    static List<Method> natives() {
        List<Method> natives = new ArrayList<>();
        for (Method m : VarnixJNI.class.getDeclaredMethods()) {
            if (Modifier.isNative(m.getModifiers())) {
                natives.add(m);
            }
        }
        natives.sort(Comparator.comparing(Fuzz::signature));
        return natives;
    }

    static String signature(Method m) {
        StringJoiner j = new StringJoiner(", ", m.getName() + "(", ")");
        for (Class<?> p : m.getParameterTypes()) {
            j.add(p.getSimpleName());
        }
        return j.toString();
    }

    /** The seed of call i of a run: independent streams for neighbouring calls and seeds. */
    static long callSeed(long seed, long call) {
        long z = seed * 0x9E3779B97F4A7C15L + call * 0xD1B54A32D192ED03L;
        z = (z ^ (z >>> 30)) * 0xBF58476D1CE4E5B9L;
        z = (z ^ (z >>> 27)) * 0x94D049BB133111EBL;
        return z ^ (z >>> 31);
    }

    /** One planned call: the native and its arguments. */
    record Planned(int nativeIndex, Method method, Object[] args, long hostileSeed) {
        String describe() {
            StringJoiner j = new StringJoiner(", ", method.getName() + "(", ")");
            for (Object a : args) {
                j.add(RandomArgs.describe(a));
            }
            return j.toString();
        }
    }

    static Planned plan(List<Method> natives, long seed, long call) {
        SplittableRandom r = new SplittableRandom(callSeed(seed, call));
        int index = r.nextInt(natives.size());
        Method m = natives.get(index);
        Object[] args = new RandomArgs(r).forParameters(m.getParameterTypes());
        return new Planned(index, m, args, r.nextLong());
    }

    /** What the bridge promises it may throw: these, and nothing else. */
    static boolean promised(Throwable t) {
        if (t instanceof IllegalArgumentException) {
            return NATIVE_MESSAGE.equals(t.getMessage());
        }
        return t instanceof VxNetworkException || t instanceof OutOfMemoryError || t instanceof NoSuchFieldError
                || t instanceof NoClassDefFoundError;
    }

    /** Makes one call and returns what went wrong in it (empty when nothing did). */
    static List<String> call(Planned p) {
        Snapshot before = Snapshot.of(p.args);
        StandInModes.beginHostileCall(p.hostileSeed, START_ERROR);
        Object result = null;
        Throwable thrown = null;
        try {
            result = p.method.invoke(null, p.args);
        } catch (InvocationTargetException e) {
            thrown = e.getCause();
        } catch (IllegalAccessException e) {
            throw new IllegalStateException(e);
        }
        long ops = StandInModes.hostileOps();
        long badReleases = StandInModes.hostileBadReleases();
        List<String> faults = new ArrayList<>();
        if (thrown != null && !promised(thrown)) {
            faults.add("threw " + thrown);
        }
        if (badReleases > 0) {
            faults.add("gave back " + badReleases + " answer block(s) that the runtime never handed out");
        }
        if (ops == 0 && !LAST_ERROR_NATIVES.contains(p.method.getName())) {
            if (before.complete() && !before.equals(Snapshot.of(p.args))) {
                faults.add("changed its arguments without calling the runtime");
            }
            if (result instanceof Number n && n.longValue() != 0) {
                faults.add("returned " + result + " without calling the runtime");
            }
            int code = VarnixJNI.vxGetLastErrorCode();
            if (!REFUSAL_CODES.contains(code)) {
                faults.add("left last-error code " + code + " without calling the runtime");
            }
        }
        return faults;
    }

    public static void main(String[] argv) throws IOException {
        long seed = 1;
        long from = 0;
        long calls = 100_000;
        long seconds = Long.MAX_VALUE / 1_000_000_000L;
        Path progressFile = null;
        boolean perNative = false;
        boolean describeOnly = false;
        for (int i = 0; i < argv.length; i++) {
            switch (argv[i]) {
                case "--seed" -> seed = Long.decode(argv[++i]);
                case "--from" -> from = Long.parseLong(argv[++i]);
                case "--calls" -> calls = Long.parseLong(argv[++i]);
                case "--seconds" -> seconds = Long.parseLong(argv[++i]);
                case "--progress" -> progressFile = Path.of(argv[++i]);
                case "--per-native" -> perNative = true;
                case "--describe" -> describeOnly = true;
                default -> throw new IllegalArgumentException("unknown option " + argv[i]);
            }
        }
        List<Method> natives = natives();
        if (describeOnly) {
            for (long i = from; i < from + calls; i++) {
                System.out.println("call " + i + " of seed " + seed + ": " + plan(natives, seed, i).describe());
            }
            return;
        }
        MappedByteBuffer progress = progressFile == null ? null : map(progressFile);
        long[] perNativeCalls = new long[natives.size()];
        long[] perNativeNanos = new long[natives.size()];
        int faults = 0;
        long made = 0;
        long start = System.nanoTime();
        long deadline = start + seconds * 1_000_000_000L;
        StandInModes.useHostile();
        for (long i = from; i < from + calls && faults < MAX_FAULTS; i++) {
            if ((i & 0xFF) == 0 && System.nanoTime() - deadline > 0) {
                break;
            }
            if (progress != null) {
                progress.putLong(0, i);
            }
            Planned p = plan(natives, seed, i);
            long t0 = System.nanoTime();
            List<String> found = call(p);
            perNativeNanos[p.nativeIndex] += System.nanoTime() - t0;
            for (String fault : found) {
                faults++;
                System.out.println("FAULT seed=" + seed + " call=" + i + " " + signature(p.method) + ": " + fault);
                System.out.println("  the call: " + p.describe());
                System.out.println("  rerun it: scripts/fuzz --seed " + seed + " --from " + i + " --calls 1");
            }
            perNativeCalls[p.nativeIndex]++;
            made++;
        }
        StandIn.reset();
        if (progress != null) {
            progress.putLong(0, -1);
            progress.force();
        }
        double elapsed = (System.nanoTime() - start) / 1e9;
        if (perNative) {
            for (int k = 0; k < natives.size(); k++) {
                System.out.printf("per-native %d %.0fus %s%n", perNativeCalls[k],
                        perNativeNanos[k] / 1e3 / Math.max(1, perNativeCalls[k]), signature(natives.get(k)));
            }
        }
        long reached = Arrays.stream(perNativeCalls).filter(c -> c > 0).count();
        System.out.printf("fuzz seed=%d from=%d calls=%d natives=%d/%d faults=%d seconds=%.1f%n", seed, from, made,
                reached, natives.size(), faults, elapsed);
        System.exit(faults > 0 ? 1 : 0);
    }

    private static MappedByteBuffer map(Path file) throws IOException {
        try (FileChannel ch = FileChannel.open(file, StandardOpenOption.CREATE, StandardOpenOption.READ,
                StandardOpenOption.WRITE)) {
            MappedByteBuffer b = ch.map(FileChannel.MapMode.READ_WRITE, 0, Long.BYTES);
            b.putLong(0, -1);
            return b;
        }
    }
}
