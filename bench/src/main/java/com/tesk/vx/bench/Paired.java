package com.tesk.vx.bench;

import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.ArrayList;
import java.util.Collections;
import java.util.List;
import java.util.Locale;
import java.util.StringJoiner;
import java.util.concurrent.BrokenBarrierException;
import java.util.concurrent.CountDownLatch;
import java.util.concurrent.CyclicBarrier;
import java.util.function.Function;
import java.util.function.Supplier;
import java.util.regex.Pattern;

/**
 * Paired measurement, one fork of it: for each pair, a bridge case and its floor (or the same case
 * at another thread count or list length) run in alternating slices in this JVM, a round being one
 * slice of each, the first side of a round swapped from one round to the next. A busy spell of a
 * shared machine shorter than a round falls on one round's ratio only, and one longer than that
 * slows both sides of the rounds it covers alike, so the ratio per round holds where the absolute
 * times do not. Each side runs the same method body as its JMH benchmark, in a loop of its own
 * (one lambda per side, so that the call inside stays monomorphic and inlined as in JMH's stub).
 *
 * <p>Arguments: the JSON file to write, then options: {@code -rounds k} (measured rounds per pair,
 * at least), {@code -maxRounds m} and {@code -precision p} (more rounds, up to m, until the 99%
 * confidence interval of this fork's mean ratio is within ± p), {@code -warmups w} (rounds before
 * them, which also fit the calls per slice to the slice time), {@code -slice ms}, {@code -only
 * regex} (the pairs whose names it finds), {@code -reverse} (the pairs in reverse order, so that
 * alternate forks meet a drift of the machine from both ends). bench/run runs several forks and
 * report.py pools their rounds.
 */
public final class Paired {
    private Paired() {}

    /** {@code calls} calls of one case; returns a sum of their results, so that none can be dropped. */
    @FunctionalInterface
    interface Loop {
        long run(long calls);
    }

    /** One side of a pair: its JMH benchmark's name, its thread count, a loop for each thread. */
    record Side(String benchmark, int threads, Supplier<Loop> loop) {}

    /** The ratio is a's time per call over b's, times scale (per element for lists of two lengths). */
    record Pair(Side a, Side b, double scale) {
        String name() {
            return a.benchmark() + " / " + b.benchmark();
        }
    }

    private static volatile long sink;

    /**
     * A side of one thread whose loop is made from a state prepared as its JMH benchmark's: each
     * side's loop is a lambda of its own, written out below, so that the call in it stays
     * monomorphic.
     */
    private static <S> Side side(String benchmark, Supplier<S> state, Function<S, Loop> loop) {
        return new Side(benchmark, 1, () -> loop.apply(state.get()));
    }

    /**
     * One state for every side that asks for it: both sides of a pair then work on the same
     * objects and buffers, so that where the JVM placed them (a large array in pages of one kind or
     * another) cannot favour one side for a whole fork.
     */
    private static <S> Supplier<S> shared(Supplier<S> make) {
        return new Supplier<>() {
            private S state;

            @Override
            public S get() {
                if (state == null) state = make.get();
                return state;
            }
        };
    }

    private static Pair pair(Side a, Side b) {
        return new Pair(a, b, 1.0);
    }

    private static FrameBench frame() {
        FrameBench f = new FrameBench();
        f.fastRuntime();
        return f;
    }

    private static RecordBench records() {
        RecordBench r = new RecordBench();
        r.prepare();
        return r;
    }

    private static Supplier<CryptBench> crypt(int size) {
        return () -> {
            CryptBench c = new CryptBench();
            c.size = size;
            c.prepare();
            return c;
        };
    }

    private static Supplier<ListBench> list(int size) {
        return () -> {
            ListBench l = new ListBench();
            l.size = size;
            l.prepare();
            return l;
        };
    }

    /** A thread's own objects, as JMH gives each thread a state of its own. */
    private static ThreadBench perThread() {
        ThreadBench t = new ThreadBench();
        t.prepare();
        return t;
    }

    /**
     * The bridge at 4 and at N threads (N: the cores) against one thread, and the shape floor at N
     * against one: what the machine and the JVM's JNI functions do on all cores without the bridge.
     */
    private static void threadPairs(List<Pair> p, String c, Function<ThreadBench, Loop> bridge,
            Function<ThreadBench, Loop> shape) {
        final int cores = Runtime.getRuntime().availableProcessors();
        final Side one = new Side(c + "_threads1", 1, () -> bridge.apply(perThread()));
        p.add(pair(new Side(c + "_threads4", 4, () -> bridge.apply(perThread())), one));
        p.add(pair(new Side(c + "_threadsN", cores, () -> bridge.apply(perThread())), one));
        p.add(pair(new Side(c + "_threadsN_shape", cores, () -> shape.apply(perThread())),
                new Side(c + "_threads1_shape", 1, () -> shape.apply(perThread()))));
    }

    /** Every pair, in the report's order. */
    static List<Pair> pairs() {
        final List<Pair> p = new ArrayList<>();
        final Side version = side("version_bridge", Paired::frame,
                f -> n -> { long s = 0; for (long i = 0; i < n; i++) s += f.version_bridge(); return s; });
        p.add(pair(version, side("version_bareJni", Paired::frame,
                f -> n -> { long s = 0; for (long i = 0; i < n; i++) s += f.version_bareJni(); return s; })));
        p.add(pair(version, side("floorEmptyNative", Paired::frame,
                f -> n -> { for (long i = 0; i < n; i++) f.floorEmptyNative(); return n; })));

        final Supplier<RecordBench> r = shared(Paired::records);
        p.add(pair(side("access_bridge", r, b -> n -> { long s = 0; for (long i = 0; i < n; i++) s += b.access_bridge(); return s; }),
                side("access_shape", r, b -> n -> { long s = 0; for (long i = 0; i < n; i++) s += b.access_shape(); return s; })));
        p.add(pair(side("boxInfo_bridge", r, b -> n -> { long s = 0; for (long i = 0; i < n; i++) s += b.boxInfo_bridge(); return s; }),
                side("boxInfo_shape", r, b -> n -> { long s = 0; for (long i = 0; i < n; i++) s += b.boxInfo_shape(); return s; })));
        p.add(pair(side("credential_bridge", r, b -> n -> { long s = 0; for (long i = 0; i < n; i++) s += b.credential_bridge(); return s; }),
                side("credential_shape", r, b -> n -> { long s = 0; for (long i = 0; i < n; i++) s += b.credential_shape(); return s; })));
        p.add(pair(side("licenseInfo100_bridge", r, b -> n -> { long s = 0; for (long i = 0; i < n; i++) s += b.licenseInfo100_bridge(); return s; }),
                side("licenseInfo100_shape", r, b -> n -> { long s = 0; for (long i = 0; i < n; i++) s += b.licenseInfo100_shape(); return s; })));
        p.add(pair(side("boxList_bridge", r, b -> n -> { long s = 0; for (long i = 0; i < n; i++) s += b.boxList_bridge(); return s; }),
                side("boxList_shape", r, b -> n -> { long s = 0; for (long i = 0; i < n; i++) s += b.boxList_shape(); return s; })));
        p.add(pair(side("program_bridge", r, b -> n -> { long s = 0; for (long i = 0; i < n; i++) s += b.program_bridge(); return s; }),
                side("program_shape", r, b -> n -> { long s = 0; for (long i = 0; i < n; i++) s += b.program_shape(); return s; })));
        p.add(pair(side("softwareLicense_bridge", r, b -> n -> { long s = 0; for (long i = 0; i < n; i++) s += b.softwareLicense_bridge(); return s; }),
                side("softwareLicense_shape", r, b -> n -> { long s = 0; for (long i = 0; i < n; i++) s += b.softwareLicense_shape(); return s; })));

        for (int size : new int[] {64, 4096, 1048576}) {
            final Supplier<CryptBench> cases = shared(crypt(size));
            p.add(pair(side("crypt_bridge[" + size + "]", cases,
                            c -> n -> { long s = 0; for (long i = 0; i < n; i++) s += c.crypt_bridge(); return s; }),
                    side("crypt_shape[" + size + "]", cases,
                            c -> n -> { long s = 0; for (long i = 0; i < n; i++) s += c.crypt_shape(); return s; })));
        }

        final int[] sizes = {1, 100, 10000};
        final Side[] licenses = new Side[sizes.length];
        final Side[] entryData = new Side[sizes.length];
        for (int k = 0; k < sizes.length; k++) {
            final int size = sizes[k];
            final Supplier<ListBench> lists = shared(list(size));
            licenses[k] = side("licenses_bridge[" + size + "]", lists,
                    l -> n -> { long s = 0; for (long i = 0; i < n; i++) s += l.licenses_bridge(); return s; });
            entryData[k] = side("entryData_bridge[" + size + "]", lists,
                    l -> n -> { long s = 0; for (long i = 0; i < n; i++) s += l.entryData_bridge(); return s; });
            p.add(pair(licenses[k], side("licenses_shape[" + size + "]", lists,
                    l -> n -> { long s = 0; for (long i = 0; i < n; i++) s += l.licenses_shape(); return s; })));
            p.add(pair(entryData[k], side("entryData_shape[" + size + "]", lists,
                    l -> n -> { long s = 0; for (long i = 0; i < n; i++) s += l.entryData_shape(); return s; })));
        }
        // Per element: the list of 10,000 over the list of 100.
        p.add(new Pair(licenses[2], licenses[1], 0.01));
        p.add(new Pair(entryData[2], entryData[1], 0.01));

        threadPairs(p, "access",
                t -> n -> { long s = 0; for (long i = 0; i < n; i++) s += t.access_threads1(); return s; },
                t -> n -> { long s = 0; for (long i = 0; i < n; i++) s += t.access_threadsN_shape(); return s; });
        threadPairs(p, "boxInfo",
                t -> n -> { long s = 0; for (long i = 0; i < n; i++) s += t.boxInfo_threads1(); return s; },
                t -> n -> { long s = 0; for (long i = 0; i < n; i++) s += t.boxInfo_threadsN_shape(); return s; });
        return p;
    }

    /** One slice of a side: its time per call, and how long the slice took. */
    record Slice(double nanosPerCall, long wallNanos) {}

    /** Times slices of a side: on the calling thread, or on worker threads of its own. */
    private interface Timer extends AutoCloseable {
        /** One slice of {@code calls} calls (per thread). */
        Slice run(long calls) throws Exception;

        @Override
        void close();

        static Timer of(Side side) throws InterruptedException {
            return side.threads() == 1 ? new OneThread(side.loop().get()) : new Workers(side);
        }
    }

    /** A side of one thread, run on the measuring thread. */
    private record OneThread(Loop loop) implements Timer {
        @Override
        public Slice run(long calls) {
            final long t0 = System.nanoTime();
            sink += loop.run(calls);
            final long t = System.nanoTime() - t0;
            return new Slice((double) t / calls, t);
        }

        @Override
        public void close() {}
    }

    /**
     * A side of several threads, measured as JMH measures {@code @Threads}: every worker calls
     * from a common start until the first of them has made its calls, and the time per call is the
     * workers' time over all the calls they made, so that a worker the scheduler holds back for a
     * moment slows the slice by its share and not to its own pace.
     *
     * <p>No two workers share memory that a call writes: each makes its own objects, in its own
     * allocation buffer, as JMH makes a thread's state in that thread (objects made one after
     * another by one thread lie side by side). Each is started by a thread of its own that stays
     * until the end, because the thread that starts a thread also sets up its records in the JVM
     * and the C library, and sets of threads started one after another by one thread ran up to
     * three times slower than one thread, for the shape floors as for the bridge.
     */
    private static final class Workers implements Timer {
        private final CyclicBarrier start;
        private final CyclicBarrier end;
        private final CountDownLatch closed = new CountDownLatch(1);
        private final long[] nanos;
        private final long[] made;
        private volatile long calls;
        private volatile boolean stop;
        private volatile boolean closing;
        private volatile Throwable failure;

        Workers(Side side) throws InterruptedException {
            final int n = side.threads();
            nanos = new long[n];
            made = new long[n];
            start = new CyclicBarrier(n + 1);
            end = new CyclicBarrier(n + 1);
            // Every starter runs before any starts its worker, so that no starter's records are
            // handed on to another.
            final CountDownLatch running = new CountDownLatch(n);
            final CountDownLatch go = new CountDownLatch(1);
            for (int i = 0; i < n; i++) {
                final int index = i;
                daemon(() -> {
                    running.countDown();
                    await(go);
                    daemon(() -> work(index, side.loop())).start();
                    await(closed);
                }).start();
            }
            running.await();
            go.countDown();
        }

        private static Thread daemon(Runnable r) {
            final Thread t = new Thread(r);
            t.setDaemon(true);
            return t;
        }

        private static void await(CountDownLatch latch) {
            try {
                latch.await();
            } catch (InterruptedException e) {
                Thread.currentThread().interrupt();
            }
        }

        private void work(int index, Supplier<Loop> objects) {
            try {
                final Loop loop = objects.get();
                while (true) {
                    start.await();
                    if (closing) return;
                    final long quota = calls;
                    final long batch = Math.max(1, quota / 32);
                    long done = 0;
                    long s = 0;
                    final long t0 = System.nanoTime();
                    while (done < quota && !stop) {
                        s += loop.run(batch);
                        done += batch;
                    }
                    stop = true;
                    nanos[index] = System.nanoTime() - t0;
                    made[index] = done;
                    sink += s;
                    end.await();
                }
            } catch (Throwable e) {
                if (closing) return;
                // A loop that failed breaks both barriers, so that the measuring thread sees it.
                failure = e;
                start.reset();
                end.reset();
            }
        }

        @Override
        public Slice run(long calls) throws Exception {
            this.calls = calls;
            stop = false;
            try {
                start.await();
                end.await();
            } catch (BrokenBarrierException e) {
                throw new IllegalStateException("a worker of the side failed", failure);
            }
            long time = 0;
            long total = 0;
            long wall = 0;
            for (int i = 0; i < nanos.length; i++) {
                time += nanos[i];
                total += made[i];
                wall = Math.max(wall, nanos[i]);
            }
            return new Slice((double) time / total, wall);
        }

        @Override
        public void close() {
            closing = true;
            start.reset();
            closed.countDown();
        }
    }

    /** The calls that fill one slice, from one timed run of {@code calls}. */
    private static long fit(long calls, long nanos, long sliceNanos) {
        return Math.max(1, (long) (calls * (double) sliceNanos / Math.max(1, nanos)));
    }

    /** The calls of a first slice: doubled from one until a run takes an eighth of a slice. */
    private static long calibrate(Timer timer, long sliceNanos) throws Exception {
        for (long calls = 1; ; calls *= 2) {
            final long t = timer.run(calls).wallNanos();
            if (t >= sliceNanos / 8) return fit(calls, t, sliceNanos);
        }
    }

    /** One pair's rounds: per round the ratio and each side's nanoseconds per call. */
    private static String measure(Pair pair, Plan plan) throws Exception {
        final long sliceNanos = plan.sliceMillis() * 1_000_000;
        final StringJoiner ratios = new StringJoiner(", ", "[", "]");
        final StringJoiner nsA = new StringJoiner(", ", "[", "]");
        final StringJoiner nsB = new StringJoiner(", ", "[", "]");
        double sum = 0;
        double squares = 0;
        int rounds = 0;
        try (Timer a = Timer.of(pair.a()); Timer b = Timer.of(pair.b())) {
            long callsA = calibrate(a, sliceNanos);
            long callsB = calibrate(b, sliceNanos);
            for (int round = 0; rounds < plan.maxRounds() && !plan.precise(rounds, sum, squares); round++) {
                final Slice sa, sb;
                if (round % 2 == 0) {
                    sa = a.run(callsA);
                    sb = b.run(callsB);
                } else {
                    sb = b.run(callsB);
                    sa = a.run(callsA);
                }
                final double perA = sa.nanosPerCall();
                final double perB = sb.nanosPerCall();
                if (round < plan.warmups()) {
                    callsA = fit(callsA, sa.wallNanos(), sliceNanos);
                    callsB = fit(callsB, sb.wallNanos(), sliceNanos);
                    continue;
                }
                final double ratio = perA / perB * pair.scale();
                sum += ratio;
                squares += ratio * ratio;
                rounds++;
                ratios.add(String.format(Locale.ROOT, "%.5f", ratio));
                nsA.add(String.format(Locale.ROOT, "%.3f", perA));
                nsB.add(String.format(Locale.ROOT, "%.3f", perB));
            }
        }
        System.out.printf(Locale.ROOT, "%-50s %.3f (%d rounds)%n", pair.name(), sum / rounds, rounds);
        return String.format(Locale.ROOT,
                "{\"a\": \"%s\", \"b\": \"%s\", \"threadsA\": %d, \"threadsB\": %d, \"scale\": %s,"
                        + " \"ratios\": %s, \"nsA\": %s, \"nsB\": %s}",
                pair.a().benchmark(), pair.b().benchmark(), pair.a().threads(), pair.b().threads(), pair.scale(),
                ratios, nsA, nsB);
    }

    /** How long each pair runs. */
    record Plan(int warmups, int rounds, int maxRounds, double precision, long sliceMillis) {
        /** At least {@code rounds} taken, and the 99% interval of their mean within ± precision. */
        boolean precise(int n, double sum, double squares) {
            if (n < rounds) return false;
            final double mean = sum / n;
            final double variance = Math.max(0, (squares - n * mean * mean) / (n - 1));
            return t995(n - 1) * Math.sqrt(variance / n) <= precision;
        }

        /** Student's t at 99.5% (Cornish-Fisher from the normal quantile; within 1% from 9 degrees of freedom). */
        static double t995(int df) {
            final double z = 2.5758;
            return z + (z * z * z + z) / (4.0 * df) + (5 * Math.pow(z, 5) + 16 * z * z * z + 3 * z) / (96.0 * df * df);
        }
    }

    public static void main(String[] args) throws Exception {
        final Path out = Path.of(args[0]);
        int rounds = 10;
        int maxRounds = 30;
        double precision = 0.03;
        int warmups = 4;
        long sliceMillis = 60;
        Pattern only = Pattern.compile("");
        boolean reverse = false;
        for (int i = 1; i < args.length; i++) {
            switch (args[i]) {
                case "-rounds" -> rounds = Integer.parseInt(args[++i]);
                case "-maxRounds" -> maxRounds = Integer.parseInt(args[++i]);
                case "-precision" -> precision = Double.parseDouble(args[++i]);
                case "-warmups" -> warmups = Integer.parseInt(args[++i]);
                case "-slice" -> sliceMillis = Long.parseLong(args[++i]);
                case "-only" -> only = Pattern.compile(args[++i]);
                case "-reverse" -> reverse = true;
                default -> throw new IllegalArgumentException("unknown option " + args[i]);
            }
        }
        BenchNatives.useFastMode();
        final List<Pair> pairs = new ArrayList<>();
        for (Pair p : pairs()) if (only.matcher(p.name()).find()) pairs.add(p);
        if (pairs.isEmpty()) throw new IllegalArgumentException("no pair matches " + only);
        if (reverse) Collections.reverse(pairs);
        final StringJoiner results = new StringJoiner(",\n  ", "[\n  ", "\n]");
        final Plan plan = new Plan(warmups, rounds, Math.max(rounds, maxRounds), precision, sliceMillis);
        for (Pair p : pairs) results.add(measure(p, plan));
        final String json = String.format(Locale.ROOT,
                "{\"os\": \"%s\", \"jvm\": \"%s %s\", \"feature\": %d, \"cores\": %d, \"sliceMillis\": %d,%n"
                        + "\"pairs\": %s}%n",
                System.getProperty("os.name"), System.getProperty("java.vm.name"), System.getProperty("java.vm.version"),
                Runtime.version().feature(), Runtime.getRuntime().availableProcessors(), sliceMillis, results);
        Files.writeString(out, json, StandardCharsets.UTF_8);
    }
}
