package com.tesk.vx.check;

import java.io.PrintStream;
import java.nio.file.Path;

/**
 * The jar's command line: {@code java -jar varnix-jni-<version>.jar check <binding jar or class
 * folder>} prints whether this jar's bridge serves the binding's natives and value classes, and
 * exits with 0 when it does, 1 when it does not and 2 on a usage or read error.
 */
public final class Main {
    private Main() {}

    /**
     * Runs the command line.
     *
     * @param args {@code check} and the binding's path
     */
    public static void main(String[] args) {
        System.exit(run(args, System.out, System.err));
    }

    static int run(String[] args, PrintStream out, PrintStream err) {
        if (args.length != 2 || !args[0].equals("check")) {
            err.println("usage: java -jar varnix-jni.jar check <binding jar or class folder>");
            return 2;
        }
        try {
            BindingCheck.Report report = BindingCheck.check(Path.of(args[1]));
            out.print(report);
            return report.served() ? 0 : 1;
        } catch (Exception e) {
            err.println("check: " + e);
            return 2;
        }
    }
}
