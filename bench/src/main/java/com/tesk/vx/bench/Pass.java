package com.tesk.vx.bench;

import java.util.ArrayList;
import java.util.Arrays;
import java.util.Collections;
import java.util.Comparator;
import java.util.LinkedHashMap;
import java.util.List;
import java.util.Map;
import java.util.regex.Pattern;
import org.openjdk.jmh.results.RunResult;
import org.openjdk.jmh.results.format.ResultFormatFactory;
import org.openjdk.jmh.results.format.ResultFormatType;
import org.openjdk.jmh.runner.BenchmarkList;
import org.openjdk.jmh.runner.BenchmarkListEntry;
import org.openjdk.jmh.runner.Runner;
import org.openjdk.jmh.runner.format.OutputFormatFactory;
import org.openjdk.jmh.runner.options.CommandLineOptions;
import org.openjdk.jmh.runner.options.OptionsBuilder;
import org.openjdk.jmh.runner.options.VerboseMode;

/**
 * One pass of the steady-state benchmarks: one fork of each, in an order that keeps the variants
 * of a case next to each other (the bridge, then its shape floor or bare call, then the others;
 * one thread count or parameter value after another), so that a slow spell of a shared machine
 * meets a bridge case and its floor alike (JMH alone would run every bridge case before any
 * floor). Every second pass runs the whole order backwards, so that a drift over the run falls on
 * both sides too.
 *
 * <p>Arguments: the pass number (from 1), the JSON file to write, in JMH's format, and any JMH
 * options, as on its command line, for every fork (a short trial: {@code -wi 0 -i 1 -r 10ms}).
 */
public final class Pass {
    private Pass() {}

    /** One fork to run: a benchmark method with one value of its parameter, if it has one. */
    private record Fork(String benchmark, String param, String value) {
        String method() {
            return benchmark.substring(benchmark.lastIndexOf('.') + 1);
        }

        /** The class (without its FFM prefix) and the case before the method's first underscore. */
        String group() {
            final String owner = benchmark.substring(0, benchmark.lastIndexOf('.')).replace(".Ffm", ".");
            final int cut = method().indexOf('_');
            return owner + "." + (cut < 0 ? method() : method().substring(0, cut));
        }

        long size() {
            return value == null ? 0 : Long.parseLong(value);
        }

        /** Where the variant goes in its group: the pairs that the report divides sit together. */
        int rank() {
            final int at = VARIANTS.indexOf(method().substring(method().indexOf('_') + 1));
            return at < 0 ? VARIANTS.size() : at;
        }
    }

    private static final List<String> VARIANTS =
            List.of("bridge", "shape", "bareJni", "threads1", "threadsN", "threadsN_shape");

    public static void main(String[] args) throws Exception {
        final int pass = Integer.parseInt(args[0]);
        final List<Fork> forks = order(list());
        if (pass % 2 == 0) Collections.reverse(forks);
        final var given = new CommandLineOptions(Arrays.copyOfRange(args, 2, args.length));
        final List<RunResult> results = new ArrayList<>();
        for (Fork fork : forks) {
            final OptionsBuilder options = new OptionsBuilder();
            options.parent(given);
            options.include("^" + Pattern.quote(fork.benchmark()) + "$").forks(1).shouldFailOnError(true);
            if (fork.param() != null) options.param(fork.param(), fork.value());
            results.addAll(new Runner(options.build()).run());
        }
        ResultFormatFactory.getInstance(ResultFormatType.JSON, args[1]).writeOut(results);
    }

    /** Every steady-state benchmark of the jar, one fork per parameter value. */
    private static List<Fork> list() {
        final List<Fork> forks = new ArrayList<>();
        final var silent = OutputFormatFactory.createFormatInstance(System.out, VerboseMode.SILENT);
        for (BenchmarkListEntry entry : BenchmarkList.defaultList().find(silent, List.of(".*"), List.of("FirstCallBench"))) {
            final Map<String, String[]> params = entry.getParams().orElse(Map.of());
            if (params.size() > 1) throw new IllegalStateException(entry.getUsername() + ": more than one parameter");
            if (params.isEmpty()) forks.add(new Fork(entry.getUsername(), null, null));
            params.forEach((name, values) -> {
                for (String value : values) forks.add(new Fork(entry.getUsername(), name, value));
            });
        }
        return forks;
    }

    /** Groups in the order of their first benchmark; in a group by size, then variant, then name. */
    private static List<Fork> order(List<Fork> forks) {
        final Map<String, List<Fork>> groups = new LinkedHashMap<>();
        for (Fork fork : forks) groups.computeIfAbsent(fork.group(), g -> new ArrayList<>()).add(fork);
        final Comparator<Fork> inGroup = Comparator.comparingLong(Fork::size)
                .thenComparingInt(Fork::rank)
                .thenComparing(Fork::benchmark);
        final List<Fork> ordered = new ArrayList<>();
        for (List<Fork> group : groups.values()) {
            group.sort(inGroup);
            ordered.addAll(group);
        }
        return ordered;
    }
}
