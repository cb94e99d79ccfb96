package com.tesk.vx;

import com.tesk.vx.spi.RuntimeProvider;
import java.io.IOException;
import java.lang.System.Logger.Level;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.ArrayList;
import java.util.List;
import java.util.Map;
import java.util.ServiceConfigurationError;
import java.util.ServiceLoader;

/**
 * Loads the bridge library for {@link VarnixJNI}: a {@link RuntimeProvider} on the class path (the
 * test kit) first loads its runtime, unless {@value LoaderSettings#RUNTIME_PROPERTY} is
 * {@value LoaderSettings#SYSTEM_RUNTIME}; then the bridge from the first place of the
 * {@link SearchOrder} that has it, the jar's copy through an {@link Extraction}. Logs to the
 * {@link System.Logger} {@value #LOGGER}: each place tried at DEBUG, what was loaded at INFO,
 * a failure at WARNING. A failure is remembered: every later question gets the same error.
 */
final class NativeLoader {
    static final String LIBRARY = "varnixjni";
    static final String LOGGER = "com.tesk.vx";

    /** Loads a library; the system's own, or a recording one in tests. */
    interface Linker {
        void load(String file);

        void loadLibrary(String name);
    }

    /** System.load and System.loadLibrary, called from this class so that the binding's class loader owns the library. */
    static final Linker SYSTEM = new Linker() {
        @Override
        public void load(String file) {
            System.load(file);
        }

        @Override
        public void loadLibrary(String name) {
            System.loadLibrary(name);
        }
    };

    private static boolean attempted;
    private static UnsatisfiedLinkError failure;

    private final LoaderSettings settings;
    private final Linker linker;
    private final List<RuntimeProvider> providers;
    private final Bundle bridge;
    private final System.Logger log;
    private final Extraction extraction;
    private final LoadFailure explanation;

    NativeLoader(LoaderSettings settings, Linker linker, List<RuntimeProvider> providers, Bundle bridge,
            Map<Object, Object> registry, System.Logger log) {
        this.settings = settings;
        this.linker = linker;
        this.providers = providers;
        this.bridge = bridge;
        this.log = log;
        this.extraction = new Extraction(settings, registry, log);
        this.explanation = new LoadFailure(settings);
    }

    /**
     * Loads the bridge for this class loader on the first call; never throws.
     *
     * @return null once the bridge is loaded; otherwise why it is not, the same error on every call
     */
    static synchronized UnsatisfiedLinkError loadOnce() {
        if (!attempted) {
            attempted = true;
            System.Logger log = System.getLogger(LOGGER);
            try {
                new NativeLoader(LoaderSettings.current(), SYSTEM, providers(), Bundle.of(NativeLoader.class,
                        Bundle.BRIDGE), System.getProperties(), log).load();
            } catch (UnsatisfiedLinkError e) {
                failure = e;
            } catch (RuntimeException | LinkageError e) {
                failure = new UnsatisfiedLinkError("Cannot load the Varnix bridge: " + e);
                failure.initCause(e);
            }
            if (failure != null) {
                log.log(Level.WARNING, "The Varnix bridge is not available: " + failure.getMessage());
            }
        }
        return failure;
    }

    private static List<RuntimeProvider> providers() {
        List<RuntimeProvider> found = new ArrayList<>();
        try {
            ServiceLoader.load(RuntimeProvider.class, NativeLoader.class.getClassLoader()).forEach(found::add);
        } catch (ServiceConfigurationError e) {
            UnsatisfiedLinkError error =
                    new UnsatisfiedLinkError("A runtime provider cannot be instantiated: " + e.getMessage());
            error.initCause(e);
            throw error;
        }
        return found;
    }

    /** Lets the runtime provider, if one is used, load its runtime, then loads the bridge. */
    void load() {
        List<String> names = providers.stream().map(p -> p.getClass().getName()).toList();
        Loaded loaded;
        if (settings.systemRuntimeOnly()) {
            if (!names.isEmpty()) {
                log.log(Level.INFO, "Ignoring the runtime providers " + names + ": "
                        + LoaderSettings.RUNTIME_PROPERTY + "=" + LoaderSettings.SYSTEM_RUNTIME);
            }
            loaded = loadBridge(false);
        } else if (providers.size() > 1) {
            throw new UnsatisfiedLinkError("More than one runtime provider on the classpath, " + names
                    + "; keep one test kit");
        } else if (providers.size() == 1) {
            Path folder = loadProvider(providers.get(0));
            loaded = new Loaded(loadBridge(true).bridge(),
                    "supplied by the runtime provider " + names.get(0) + " from " + folder);
        } else {
            loaded = loadBridge(false);
        }
        log.log(Level.INFO, "Loaded the Varnix bridge " + loaded.bridge() + "; the runtime " + loaded.runtime());
    }

    /** What was loaded, for the log: the bridge's file and how it was found, and the runtime. */
    private record Loaded(String bridge, String runtime) {}

    private Path loadProvider(RuntimeProvider provider) {
        String name = provider.getClass().getName();
        Bundle bundle = Bundle.of(provider.getClass(), provider.nativeFolder());
        String platform = settings.platform();
        Map<String, Path> files;
        try {
            files = platform == null ? Map.of() : extraction.extract(bundle, platform);
        } catch (IOException e) {
            throw new UnsatisfiedLinkError("The runtime provider " + name + " cannot extract its libraries from "
                    + bundle.folder() + ": " + e.getMessage());
        }
        if (files.isEmpty()) {
            throw new UnsatisfiedLinkError("The runtime provider " + name + " has no libraries for "
                    + settings.describe() + " in " + bundle.folder());
        }
        Path folder = files.values().iterator().next().getParent();
        log.log(Level.DEBUG, "The runtime provider {0} loads its libraries from {1}", name, folder);
        link(() -> provider.load(folder), "The runtime provider " + name + " cannot load its libraries from " + folder,
                null);
        return folder;
    }

    /**
     * Loads the bridge from the first place that has it.
     *
     * @param provided whether a runtime provider loaded the runtime
     * @return the bridge and the runtime it links against
     */
    private Loaded loadBridge(boolean provided) {
        SearchOrder search = new SearchOrder(settings, log);
        String fileName = settings.libraryFileName(LIBRARY);
        SearchOrder.Found found = search.outsideTheJar(fileName);
        if (found != null) {
            Path beside = provided ? null : loadRuntimeBeside(found.folder());
            if (found.named()) {
                link(() -> linker.load(found.file()), "Cannot load the bridge " + found.file() + " named by the system"
                        + " property " + VarnixJNI.LIBRARY_PROPERTY, found.folder());
            } else {
                link(() -> linker.loadLibrary(LIBRARY), "Cannot load the bridge " + found.file()
                        + " from java.library.path", found.folder());
            }
            return new Loaded(found.file() + " (" + found.how() + ")",
                    beside != null ? beside + ", loaded from beside the bridge" : systemRuntime());
        }
        String platform = settings.platform();
        Path extracted;
        try {
            extracted = platform == null ? null : extraction.extract(bridge, platform).get(fileName);
        } catch (IOException e) {
            search.tried("the resources " + bridge.folder() + ": " + e.getMessage());
            throw explanation.notFound(search.tried());
        }
        if (extracted == null) {
            search.tried("the resources " + bridge.folder() + " " + bundledPlatforms() + ": no " + fileName
                    + " for this platform");
            throw explanation.notFound(search.tried());
        }
        log.log(Level.DEBUG, "Looking for the bridge: {0}, extracted from the jar", extracted);
        link(() -> linker.load(extracted.toString()), "Cannot load the bridge " + extracted + ", extracted from the jar",
                null);
        return new Loaded(extracted + " (extracted from the jar)", systemRuntime());
    }

    private String systemRuntime() {
        return settings.runtimeFileName() + ", as the system's library search finds it";
    }

    /**
     * On Windows the system looks for the DLLs a DLL imports beside the executable, in the system
     * folders and on PATH, but never beside the DLL itself; so that an application can ship the
     * runtime next to the bridge, as it can on Linux, a runtime found in the bridge's folder is
     * loaded first and the bridge's import resolves to it.
     *
     * @return the runtime loaded, null when none was there
     */
    private Path loadRuntimeBeside(Path folder) {
        if (!settings.windows() || folder == null) {
            return null;
        }
        Path runtime = folder.resolve(settings.runtimeFileName());
        boolean there = Files.isRegularFile(runtime);
        log.log(Level.DEBUG, "Looking for the runtime beside the bridge: {0}: {1}", runtime, there ? "found" : "not there");
        if (!there) {
            return null;
        }
        link(() -> linker.load(runtime.toString()), "Cannot load the runtime " + runtime + " beside the bridge", folder);
        return runtime;
    }

    /** Runs a load; its UnsatisfiedLinkError comes back with what was loaded and why it failed. */
    private void link(Runnable load, String what, Path chosen) {
        try {
            load.run();
        } catch (UnsatisfiedLinkError e) {
            throw explanation.linkFailed(what, e, chosen);
        }
    }

    /** The platforms the bridge's bundle has files for, for messages: "(bundled: linux-x86_64, windows-x86_64)". */
    private String bundledPlatforms() {
        try {
            List<String> platforms = List.copyOf(Checksums.read(bridge).platforms());
            return "(bundled: " + (platforms.isEmpty() ? "none" : String.join(", ", platforms)) + ")";
        } catch (IOException e) {
            return "(" + e.getMessage() + ")";
        }
    }
}
