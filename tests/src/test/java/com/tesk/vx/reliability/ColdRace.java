package com.tesk.vx.reliability;

import com.tesk.vx.testsupport.StandIn;
import com.tesk.vx.testsupport.StandInModes;
import java.io.IOException;
import java.lang.reflect.InvocationTargetException;
import java.lang.reflect.Method;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.ArrayList;
import java.util.LinkedHashMap;
import java.util.List;
import java.util.Map;
import java.util.concurrent.CountDownLatch;

/**
 * Main class of one fresh JVM of the cold-cache race: many threads, released at the same
 * instant, each call every native of {@link #ROWS}, thread t of T starting at row t x R / T (R
 * rows), so that the first use of every record class happens in several threads at once. The stand-in is in
 * uniform mode, so every thread must see exactly what one thread sees alone; {@link #expected}
 * computes that, and the JVM compares each thread's outcome with it.
 *
 * <p>Arguments: the file of expected outcomes, the uniform result, the number of threads.
 */
public final class ColdRace {
    /**
     * The natives raced, one row each (as {@link Fuzz#signature} names them): between them they
     * use every value class that a native reads or writes.
     */
    static final List<String> ROWS = List.of(
            // access and borrowing
            "vxAccess(long, VXACCESS)",
            "vxAccess2(long, VXACCESS2)",
            "vxBorrow(long, long, String)",
            "vxGetInfoBorrowClient(long, long, VXBORROWCLIENT)",
            "vxGetInfoBorrowData(long, long, VXBORROWDATA)",
            "vxGetInfoBorrowItems(long, long, VXBORROWITEM[])",
            // box enumeration, contents and entry information
            "vxGetBoxes(long, long, VXBOXINFO[])",
            "vxGetBoxContents(long, long, long, VXBOXINFO, VXBOXENTRY[])",
            "vxGetBoxContents2(long, long, long, VXBOXINFO, VXBOXENTRY2[])",
            "vxGetInfo(long, long, VXBOXENTRY)",
            "vxGetInfo_vxbe2(long, long, VXBOXENTRY2)",
            "vxGetInfo(long, long, VXINTERNALENTRYINFO)",
            "vxGetInfo_iei(long, long, VXINTERNALENTRYINFO[])",
            "vxGetInfo_vxci(long, long, VXCLOUDLICENSEINFO)",
            "vxGetInfo(long, long, VXENABLING_ENABLELOOKUPENTRY)",
            // box information
            "vxGetInfo(long, long, VXBOXINFO)",
            "vxGetInfo(long, long, VXBOXTIME)",
            "vxGetInfo(long, long, VXVERSION)",
            "vxGetInfo(long, long, VXCREDENTIAL)",
            "vxGetInfo(long, long, VXSIGNEDTIME)",
            "vxGetInfo(long, long, VXCHIPINFO)",
            "vxGetInfo(long, long, VXUSBCHIPINFO)",
            "vxGetInfo(long, long, VXMEMINFO)",
            "vxGetInfo(long, long, VXSYSTEM)",
            "vxGetInfo(long, long, VXBOXCONTROL)",
            "vxGetInfo(long, long, VXBOXSECURITY)",
            "vxGetInfo(long, long, VXBOXSTATUS)",
            "vxGetInfo(long, long, byte[])",
            "vxCheckVersion(long, VXVERSION)",
            // network and server information
            "vxGetInfo(long, long, VXNETINFOCLUSTER[])",
            "vxGetInfo(long, long, VXNETINFOUSER[])",
            "vxGetInfo(long, long, VXNETINFOUSER_EXT[])",
            "vxGetServers(long, StringBuffer)",
            // licence information and entry data lists
            "vxGetLicenseInfo(long, VXLICENSEINFO[])",
            "vxGetInfo(long, long, VXENTRYDATA[])",
            "vxGetInfo_ec(long, long, VXENABLING_CONTEXT[])",
            // crypt, digests, signatures, keys and secure data
            "vxCrypt(long, long, VXCRYPT, byte[])",
            "vxCrypt2(long, long, VXCRYPT2, byte[])",
            "vxCryptSim(long, long, VXCRYPTSIM, byte[])",
            "vxCryptSim2(long, long, VXCRYPTSIM2, byte[])",
            "vxCalculatePioCoreKey(long, VXPIOCK, byte[])",
            "vxCalculateSignature(long, VXAUTHENTICATE, byte[])",
            "vxGetPublicKey(long, VXAUTHENTICATE, byte[])",
            "vxValidateSignature(VXAUTHENTICATE, byte[], byte[])",
            "vxGetSecureData(long, VXSECUREDATA, VXENTRYDATA)",
            // programming, options, validation and reservation
            "vxCreateSequence(long, long, VXCREATEITEM, VXPROGRAM_ADD_FIRMITEM)",
            "vxCreateSequence(long, long, VXCREATEITEM, VXPROGRAM_ADD_PRODUCTITEM)",
            "vxCreateSequence(long, long, VXCREATEITEM, VXPROGRAM_BOXLOCK)",
            "vxCreateSequence(long, long, VXCREATEITEM, VXPROGRAM_DELETE_FIRMITEM)",
            "vxCreateSequence(long, long, VXCREATEITEM, VXPROGRAM_DELETE_PRODUCTITEM)",
            "vxCreateSequence(long, long, VXCREATEITEM, VXPROGRAM_UPDATE_FIRMITEM)",
            "vxCreateSequence(long, long, VXCREATEITEM, VXPROGRAM_UPDATE_PRODUCTITEM)",
            "vxProgram(long, long, VXPROGRAM_ADD_FIRMITEM, byte[])",
            "vxProgram(long, long, VXPROGRAM_ADD_PRODUCTITEM, byte[])",
            "vxProgram(long, long, VXPROGRAM_BOXCONTROL, byte[])",
            "vxProgram(long, long, VXPROGRAM_BOXLOCK, byte[])",
            "vxProgram(long, long, VXPROGRAM_DELETE_FIRMITEM, byte[])",
            "vxProgram(long, long, VXPROGRAM_DELETE_PRODUCTITEM, byte[])",
            "vxProgram(long, long, VXPROGRAM_UPDATE_FIRMITEM, byte[])",
            "vxProgram(long, long, VXPROGRAM_UPDATE_PRODUCTITEM, byte[])",
            "vxProgram(long, long, VXPROGRAM_USERKEY, byte[])",
            "vxProgram_ec(long, long, VXENABLING_CONTEXT)",
            "vxCreateProductItemOption(long, long, VXCPIO_EXTPROTDATA)",
            "vxCreateProductItemOption(long, long, VXCPIO_HIDDENDATA)",
            "vxCreateProductItemOption(long, long, VXCPIO_PRODUCTCODE)",
            "vxCreateProductItemOption(long, long, VXCPIO_PROTDATA)",
            "vxCreateProductItemOption(long, long, VXCPIO_SECRETDATA)",
            "vxCreateProductItemOption(long, long, VXCPIO_TEXT)",
            "vxCreateProductItemOption(long, long, VXCPIO_USERDATA)",
            "vxCreateProductItemOption(long, long, VXTIME)",
            "vxCreateProductItemOptionMP(long, long, VXCPIO_MAINTENANCEPERIOD)",
            "vxValidateEntry(long, long, VXBOXINFO, VXSIGNEDTIME)",
            "vxValidateEntry(long, long, VXBOXINFO, VXVALIDATE_DELETEFI)",
            "vxReserveFirmItem(long, long, VXRESERVEFI)",
            // remote update
            "vxGetRemoteContextBuffer(long, long, long[], StringBuffer)",
            "vxListRemoteUpdate(byte[], VXSERIAL[])",
            "vxExecuteRemoteUpdate(long, long, byte[], VXFAS[], VXFAS[], IntRef)",
            // software licences
            "vxActLicenseControlActivation(long, long, VXACTSIGNATURE, byte[])",
            "vxActLicenseControlCreate(long, long, VXACTLICENSEDATA)",
            "vxActLicenseControlCreateDigest(long, long, VXACTDIGEST)",
            "vxActLicenseControlCreateDigests(long, long, byte[], VXACTDIGEST)",
            "vxActLicenseControlCreateId(long, long, VXACTACTIVATION, StringBuffer)",
            "vxActLicenseControlCreateLicenseInfo(long, long, VXACTLICENSEDATA, byte[])",
            "vxActLicenseControlCreateLicenseRequestFile(long, long, VXACTREQUEST, byte[])",
            "vxActLicenseControlCreateSymKey(long, long, byte[], VXACTSYMKEY)",
            "vxActLicenseControlGetFileInfo(long, long, byte[], VXACTFILEINFO)",
            "vxActLicenseControlGetFileInfo2(long, long, byte[], VXACTFILEINFO2)",
            "vxActLicenseControlInstId(long, long, VXACTACTIVATION)",
            "vxGetInfoVxActLicenseInfo(long, long, VXACTLICENSEINFO)",
            "vxGetInfoVxActLicenseInfo2(long, long, VXACTLICENSEINFO2)",
            // device and container control
            "vxCloudContainerControl(long, long, String, StringBuffer)",
            "vxUniversalCall(byte[], int)");

    static final long UNIFORM_RESULT = 65_536;

    private ColdRace() {}

    static List<Method> rowMethods() {
        Map<String, Method> bySignature = new LinkedHashMap<>();
        for (Method m : Fuzz.natives()) {
            bySignature.put(Fuzz.signature(m), m);
        }
        List<Method> methods = new ArrayList<>();
        for (String row : ROWS) {
            Method m = bySignature.get(row);
            if (m == null) {
                throw new IllegalStateException("no native " + row);
            }
            methods.add(m);
        }
        return methods;
    }

    /** The dump of what a call of the row's native leaves: its result or exception, then its arguments. */
    static String outcome(Method m) {
        Object[] args = FixedArgs.forParameters(m.getParameterTypes());
        return outcome(m, args);
    }

    private static String outcome(Method m, Object[] args) {
        Object result;
        try {
            result = m.invoke(null, args);
        } catch (InvocationTargetException e) {
            result = e.getCause();
        } catch (IllegalAccessException e) {
            throw new IllegalStateException(e);
        }
        List<Object> all = new ArrayList<>(List.of(args));
        all.add(0, result);
        return Dump.of(all.toArray());
    }

    /** The outcome of every row, one line each, as one thread alone sees it. */
    static List<String> expected(long uniformResult) {
        StandInModes.useUniform(uniformResult);
        try {
            List<String> lines = new ArrayList<>();
            for (Method m : rowMethods()) {
                lines.add(outcome(m));
            }
            return lines;
        } finally {
            StandIn.reset();
        }
    }

    public static void main(String[] argv) throws IOException, InterruptedException {
        List<String> expected = Files.readAllLines(Path.of(argv[0]), StandardCharsets.UTF_8);
        long uniformResult = Long.parseLong(argv[1]);
        int threads = Integer.parseInt(argv[2]);
        List<Method> rows = rowMethods();
        int n = rows.size();
        String[][] seen = new String[threads][n];
        CountDownLatch ready = new CountDownLatch(threads);
        CountDownLatch go = new CountDownLatch(1);
        List<Thread> workers = new ArrayList<>();
        StandInModes.useUniform(uniformResult);
        for (int t = 0; t < threads; t++) {
            final int id = t;
            final int first = t * n / threads;
            // Every argument is built before the start: the first JNI step of each thread is the race.
            Object[][] args = new Object[n][];
            for (int k = 0; k < n; k++) {
                args[k] = FixedArgs.forParameters(rows.get((first + k) % n).getParameterTypes());
            }
            Thread worker = new Thread(() -> {
                ready.countDown();
                try {
                    go.await();
                } catch (InterruptedException e) {
                    return;
                }
                for (int k = 0; k < n; k++) {
                    int row = (first + k) % n;
                    seen[id][row] = outcome(rows.get(row), args[k]);
                }
            });
            workers.add(worker);
            worker.start();
        }
        ready.await();
        go.countDown();
        for (Thread w : workers) {
            w.join();
        }
        int mismatches = 0;
        for (int t = 0; t < threads; t++) {
            for (int k = 0; k < n; k++) {
                if (!expected.get(k).equals(seen[t][k])) {
                    mismatches++;
                    System.out.println("MISMATCH thread " + t + " " + ROWS.get(k) + "\n  got      " + seen[t][k]
                            + "\n  expected " + expected.get(k));
                }
            }
        }
        System.out.println("race threads=" + threads + " rows=" + n + " mismatches=" + mismatches);
        System.exit(mismatches == 0 ? 0 : 1);
    }
}
