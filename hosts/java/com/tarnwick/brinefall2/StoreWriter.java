package com.tarnwick.brinefall2;

import java.io.IOException;
import java.util.List;
import java.util.concurrent.ArrayBlockingQueue;
import java.util.concurrent.BlockingQueue;

/**
 * Saves the services' files on a thread of its own, in the order they were asked for, so
 * that the game thread never waits for the disk: each save forces its file and its folder to
 * disk, which takes milliseconds. Saves keep their order across files, so whatever moment the
 * process dies at, the files on disk are those of one moment of the session. A few saves may
 * wait; one more waits for room, which the game, saving a few files per game over, never does.
 */
final class StoreWriter {
    private static final int WAITING_SAVES = 16;
    private static final StoreWriter SHARED = new StoreWriter();

    // A record, not a lambda: the first save happens in a frame, and a lambda's first use
    // would load the machinery behind it there.
    private record Save(AtomicTextFile file, List<String> lines) {}

    private final BlockingQueue<Save> saves = new ArrayBlockingQueue<>(WAITING_SAVES);
    private int unfinished;

    private StoreWriter() {
        // An inner class, not a method reference: the services start beside the game's
        // loading, and the first lambda of a JVM links for tens of milliseconds.
        Thread thread = new Thread(new Runnable() {
            @Override
            public void run() {
                writeForever();
            }
        }, "game-services-writer");
        // The host calls awaitSaves() before it ends; a daemon never keeps the JVM alive.
        thread.setDaemon(true);
        thread.start();
    }

    static StoreWriter shared() {
        return SHARED;
    }

    /** Queues `lines` as the new content of `file`; the caller must not change the list. */
    void save(AtomicTextFile file, List<String> lines) {
        synchronized (this) {
            ++unfinished;
        }
        Save save = new Save(file, lines);
        boolean interrupted = false;
        while (true) {
            try {
                saves.put(save);
                break;
            } catch (InterruptedException again) {
                interrupted = true;
            }
        }
        if (interrupted) {
            Thread.currentThread().interrupt();
        }
    }

    /** Returns once every save queued so far is on disk (or has failed and said so). */
    synchronized void awaitSaves() {
        boolean interrupted = false;
        while (unfinished > 0) {
            try {
                wait();
            } catch (InterruptedException again) {
                interrupted = true;
            }
        }
        if (interrupted) {
            Thread.currentThread().interrupt();
        }
    }

    private void writeForever() {
        while (true) {
            Save save;
            try {
                save = saves.take();
            } catch (InterruptedException ignored) {
                continue;
            }
            write(save);
            synchronized (this) {
                --unfinished;
                notifyAll();
            }
        }
    }

    // A save that fails keeps the change in memory for this session and says so.
    private static void write(Save save) {
        try {
            save.file().writeLines(save.lines());
        } catch (IOException failed) {
            System.err.println("game services: cannot save " + save.file().path() + ": " + failed);
        }
    }
}
