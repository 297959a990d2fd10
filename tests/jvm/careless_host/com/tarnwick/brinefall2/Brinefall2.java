package com.tarnwick.brinefall2;

import java.util.ArrayList;
import java.util.List;

/**
 * A host class that breaks the rule of calling back on the game thread, as a phone host does
 * when it forgets to hand its services' answers over: the end of the rating step and the
 * achievement popups come from threads of its own. One of its methods throws.
 */
public final class Brinefall2 {
    private static final List<Thread> answers = new ArrayList<>();

    private Brinefall2() {}

    public static boolean gcIsAvailable() {
        return true;
    }

    public static void playerLogin() {}

    public static void showLeaderboard() {}

    public static void showAchievements() {}

    public static void submitScore(int score) {}

    public static void morePage() {
        throw new IllegalStateException("careless host: no page of other games");
    }

    public static void gotoTarnwick() {}

    public static void rateApp() {
        answer(Brinefall2::doneRateAction);
    }

    public static void notifyFinishedSpriteLoad() {}

    public static void callThroughToSubmitAchievements(String[] ids) {}

    /** Everything is unlocked: the game-over screen then always submits, and hosts popups. */
    public static boolean callThroughToCheckAchievements(String[] ids) {
        return true;
    }

    public static void callThroughToDisableAchievementsPopups() {}

    /** Announces {@code id} {@code count} times from a thread of its own, started now. */
    public static Thread announceFromAnotherThread(String id, int count) {
        return answer(() -> {
            for (int i = 0; i < count; ++i) {
                doAchievementPopup(id);
            }
        });
    }

    /** Waits until every answer sent so far has been given. */
    public static void awaitAnswers() throws InterruptedException {
        List<Thread> sent;
        synchronized (answers) {
            sent = new ArrayList<>(answers);
            answers.clear();
        }
        for (Thread thread : sent) {
            thread.join();
        }
    }

    private static Thread answer(Runnable callback) {
        Thread thread = new Thread(callback, "careless host services");
        synchronized (answers) {
            answers.add(thread);
        }
        thread.start();
        return thread;
    }

    private static native void doAchievementPopup(String id);

    private static native void doneRateAction();
}
