package org.brinefall.engine;

import java.util.ArrayList;
import java.util.Collections;
import java.util.LinkedHashMap;
import java.util.List;
import java.util.Map;
import java.util.function.Consumer;

/**
 * The engine's observable events (scene changes, log lines, sound and host calls), handed to
 * Java as they happen, for hosts and tests that want to see what the game does. Events arrive
 * on the thread that runs the game, inside the native call that caused them.
 */
public final class EngineEvents {
    static {
        System.loadLibrary("brinefall");
    }

    /** One event: its name and its fields in the order the engine gave them. */
    public record Event(String name, Map<String, String> fields) {
        public String field(String key) {
            return fields.getOrDefault(key, "");
        }

        @Override
        public String toString() {
            return name + fields;
        }
    }

    private static final List<Event> events = new ArrayList<>();
    private static Consumer<Event> watcher = event -> {};

    private EngineEvents() {}

    /** Starts recording; takes the engine's one event sink. */
    public static native void nativeWatch();

    /** Also called for every event as it happens, after it is recorded. */
    public static synchronized void setWatcher(Consumer<Event> newWatcher) {
        watcher = newWatcher;
    }

    public static synchronized List<Event> all() {
        return Collections.unmodifiableList(new ArrayList<>(events));
    }

    // Called by the engine's event sink.
    private static void onEvent(String name, String[] keys, String[] values) {
        Map<String, String> fields = new LinkedHashMap<>();
        for (int i = 0; i < keys.length && i < values.length; ++i) {
            fields.put(keys[i], values[i]);
        }
        Event event = new Event(name, Collections.unmodifiableMap(fields));
        Consumer<Event> current;
        synchronized (EngineEvents.class) {
            events.add(event);
            current = watcher;
        }
        current.accept(event);
    }
}
