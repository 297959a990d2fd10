package com.tarnwick.brinefall2;

/**
 * The host class the game's services bridge calls through JNI: one static method per service,
 * and the two natives through which the host answers. The game calls every method on its
 * game thread; the natives must be called on that thread too, between frames, which
 * {@link DesktopServices#deliverCallbacks} guarantees.
 */
public final class Brinefall2 {
    private Brinefall2() {}

    public static boolean gcIsAvailable() {
        return DesktopServices.current().isAvailable();
    }

    public static void playerLogin() {
        DesktopServices.current().playerLogin();
    }

    public static void showLeaderboard() {
        DesktopServices.current().showLeaderboard();
    }

    public static void showAchievements() {
        DesktopServices.current().showAchievements();
    }

    public static void submitScore(int score) {
        DesktopServices.current().submitScore(score);
    }

    public static void morePage() {
        DesktopServices.current().morePage();
    }

    public static void gotoTarnwick() {
        DesktopServices.current().gotoMakerPage();
    }

    public static void rateApp() {
        DesktopServices.current().rateApp();
    }

    public static void notifyFinishedSpriteLoad() {
        DesktopServices.current().notifyFinishedSpriteLoad();
    }

    /** Null when the game has nothing to submit. */
    public static void callThroughToSubmitAchievements(String[] ids) {
        DesktopServices.current().submitAchievements(ids);
    }

    public static boolean callThroughToCheckAchievements(String[] ids) {
        return DesktopServices.current().checkAchievements(ids);
    }

    public static void callThroughToDisableAchievementsPopups() {
        DesktopServices.current().disableAchievementPopups();
    }

    /** For a host that embeds the JVM and drives the frames itself (the desktop runner). */
    public static void startDesktopServices(String userDataFolder) {
        DesktopServices.start(userDataFolder);
    }

    /** Before the host ends: returns once the services' files are on disk. */
    public static void finishDesktopServices() {
        DesktopServices.awaitSaves();
    }

    /** Between two frames, on the game thread. */
    public static void deliverCallbacks() {
        DesktopServices.current().deliverCallbacks();
    }

    /** The next screen the runner should draw over the game, or null (see DesktopServices). */
    public static String takeScreenRequest() {
        return DesktopServices.current().takeScreenRequest();
    }

    static void popup(String id) {
        doAchievementPopup(id);
    }

    static void rateDone() {
        doneRateAction();
    }

    private static native void doAchievementPopup(String id);

    private static native void doneRateAction();
}
