package com.tarnwick.brinefall2;

import java.nio.file.Path;
import java.util.ArrayDeque;
import java.util.ArrayList;
import java.util.Arrays;
import java.util.Collections;
import java.util.List;
import java.util.Queue;

/**
 * The game services of the desktop host: always available, sign-in always succeeds, scores
 * and achievements kept in the user-data folder. Callbacks to the game are queued and only
 * delivered by {@link #deliverCallbacks}, which the render loop calls between frames on the
 * game thread, so none ever lands inside a draw or a physics step.
 */
public final class DesktopServices {
    private static final String POPUP = "doAchievementPopup";
    // A long session keeps only its latest calls.
    private static final int RECORDED_CALLS = 4096;
    // Screens not taken by a host that draws none are forgotten past this many.
    private static final int SCREEN_REQUESTS = 16;
    private static DesktopServices current = new DesktopServices(new ServicesStore(), false);

    private final ServicesStore store;
    // A session that only rehearses the calls prints nothing.
    private final boolean quiet;
    private final Queue<Pending> pendingCallbacks = new ArrayDeque<>();
    private final ArrayDeque<HostCall> calls = new ArrayDeque<>();
    private final ArrayDeque<String> screenRequests = new ArrayDeque<>();
    private Thread gameThread;
    private boolean signedIn;
    private boolean holdingRating;
    private int ratingsHeld;
    private int lastRunPlace = -1;

    private record Pending(HostCall call, Runnable callback) {}

    private DesktopServices(ServicesStore store, boolean quiet) {
        this.store = store;
        this.quiet = quiet;
    }

    /**
     * Starts the services on the player's data in {@code userDataFolder}; call once before
     * the game starts. Until then the services keep everything in memory.
     */
    public static synchronized DesktopServices start(String userDataFolder) {
        // A restart reads what the session before it saved.
        awaitSaves();
        current = new DesktopServices(new ServicesStore(Path.of(userDataFolder)), false);
        startRehearsal();
        return current;
    }

    /** Returns once every change so far is on disk; the host calls it before it ends. */
    public static void awaitSaves() {
        StoreWriter.shared().awaitSaves();
    }

    // The first use of each call loads classes and links its lambdas and string joins: tens of
    // milliseconds that belong to the start, not to the frame of the first game over. So a
    // session that keeps nothing and shows nothing makes a game over's calls once, on a thread
    // of its own while the game loads (an inner class: a lambda here would link in the start).
    private static void startRehearsal() {
        Thread rehearsal = new Thread(new Runnable() {
            @Override
            public void run() {
                rehearseAGameOver();
            }
        }, "game-services-rehearsal");
        rehearsal.setDaemon(true);
        rehearsal.start();
    }

    private static void rehearseAGameOver() {
        DesktopServices rehearsal = new DesktopServices(new ServicesStore(), true);
        String[] ids = {"rehearsal"};
        rehearsal.submitScore(1);
        rehearsal.submitAchievements(ids);
        rehearsal.checkAchievements(ids);
        rehearsal.rateApp();
        rehearsal.disableAchievementPopups();
    }

    public static synchronized DesktopServices current() {
        return current;
    }

    /** Delivers the queued callbacks; the render loop calls it before each native frame. */
    public void deliverCallbacks() {
        checkGameThread();
        for (Pending pending; (pending = pendingCallbacks.poll()) != null;) {
            remember(pending.call());
            pending.callback().run();
        }
    }

    /**
     * The next screen the host that runs the game should draw over it, or null: "leaderboard
     * PLACE" (PLACE is this session's last run's place on the board, or -1), "achievements",
     * or "new_best SCORE" when a submitted score tops the board. The desktop runner draws
     * them with the game's engine; the scores and achievements are in the services folder.
     */
    public String takeScreenRequest() {
        return screenRequests.poll();
    }

    /** The host calls and delivered callbacks so far (the latest few thousand), in order. */
    public List<HostCall> calls() {
        return Collections.unmodifiableList(new ArrayList<>(calls));
    }

    /**
     * While held, the rating step does not end by itself: the player is still looking at the
     * prompt. {@link #finishRating} ends the held steps.
     */
    public void holdRating(boolean hold) {
        holdingRating = hold;
    }

    /** Ends the rating steps held so far; the game hears of it at the next frame boundary. */
    public void finishRating() {
        for (; ratingsHeld > 0; --ratingsHeld) {
            queueRateDone();
        }
    }

    /**
     * Announces an achievement, as the services do when one is unlocked for the first time,
     * unless the player chose never to see the popup again.
     */
    public void announce(String id) {
        if (!store.popupsOff()) {
            queue(POPUP, List.of(String.valueOf(id)), () -> Brinefall2.popup(id));
        }
    }

    public boolean signedIn() {
        return signedIn;
    }

    public List<Integer> bestScores() {
        return store.bestScores();
    }

    public boolean isUnlocked(String id) {
        return store.isUnlocked(id);
    }

    boolean isAvailable() {
        record("gcIsAvailable");
        return true;
    }

    void playerLogin() {
        record("playerLogin");
        if (!signedIn) {
            signedIn = true;
            show("signed in as the desktop player");
        }
    }

    void showLeaderboard() {
        record("showLeaderboard");
        StringBuilder board = new StringBuilder("leaderboard:");
        List<Integer> scores = store.bestScores();
        for (int place = 0; place < scores.size(); ++place) {
            board.append(' ').append(place + 1).append(". ").append(scores.get(place));
        }
        show(scores.isEmpty() ? "leaderboard: no scores yet" : board.toString());
        requestScreen("leaderboard " + lastRunPlace);
    }

    void showAchievements() {
        record("showAchievements");
        show("achievements screen");
        requestScreen("achievements");
    }

    void submitScore(int score) {
        record("submitScore", Integer.toString(score));
        lastRunPlace = store.recordScore(score);
        if (lastRunPlace >= 0) {
            show("score " + score + " is on the leaderboard");
        }
        if (lastRunPlace == 0) {
            requestScreen("new_best " + score);
        }
    }

    void morePage() {
        record("morePage");
        show("page of the maker's other games");
    }

    void gotoMakerPage() {
        record("gotoTarnwick");
        show("the maker's page");
    }

    void rateApp() {
        record("rateApp");
        show("rating prompt");
        if (holdingRating) {
            ++ratingsHeld;
        } else {
            queueRateDone();
        }
    }

    void notifyFinishedSpriteLoad() {
        record("notifyFinishedSpriteLoad");
    }

    void submitAchievements(String[] ids) {
        record("callThroughToSubmitAchievements", describe(ids));
        for (String id : store.unlock(usableIds(ids))) {
            announce(id);
        }
    }

    /** True only when something is listed and all of it is unlocked. */
    boolean checkAchievements(String[] ids) {
        record("callThroughToCheckAchievements", describe(ids));
        List<String> listed = usableIds(ids);
        return !listed.isEmpty() && listed.stream().allMatch(store::isUnlocked);
    }

    void disableAchievementPopups() {
        record("callThroughToDisableAchievementsPopups");
        store.turnPopupsOff();
        // Announcements still queued would arrive after the player said no.
        pendingCallbacks.removeIf(pending -> pending.call().method().equals(POPUP));
    }

    private void requestScreen(String screen) {
        if (screenRequests.size() == SCREEN_REQUESTS) {
            screenRequests.removeFirst();
        }
        screenRequests.add(screen);
    }

    private void queueRateDone() {
        queue("doneRateAction", List.of(), Brinefall2::rateDone);
    }

    private void queue(String method, List<String> arguments, Runnable callback) {
        pendingCallbacks.add(new Pending(
                new HostCall(HostCall.Direction.TO_GAME, method, arguments), callback));
    }

    private void record(String method, String... arguments) {
        checkGameThread();
        remember(new HostCall(HostCall.Direction.TO_HOST, method, List.of(arguments)));
    }

    private void remember(HostCall call) {
        if (calls.size() == RECORDED_CALLS) {
            calls.removeFirst();
        }
        calls.add(call);
    }

    private static String describe(String[] ids) {
        return ids == null ? "null" : Arrays.toString(ids);
    }

    // Identifiers end up as lines of the achievements file: none may break a line.
    private static List<String> usableIds(String[] ids) {
        List<String> usable = new ArrayList<>();
        for (String id : ids == null ? new String[0] : ids) {
            if (id == null || id.isBlank() || id.codePoints().anyMatch(Character::isISOControl)) {
                System.err.println("game services: achievement identifier " + id + " ignored");
            } else {
                usable.add(id);
            }
        }
        return usable;
    }

    private void show(String what) {
        if (!quiet) {
            System.out.println("game services: " + what);
        }
    }

    // Every call and callback belongs to the thread that runs the game loop.
    private void checkGameThread() {
        Thread caller = Thread.currentThread();
        if (gameThread == null) {
            gameThread = caller;
        } else if (gameThread != caller) {
            throw new IllegalStateException("game services used from " + caller.getName()
                    + ", not from the game thread " + gameThread.getName());
        }
    }
}
