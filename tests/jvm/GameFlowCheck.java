import com.tarnwick.brinefall2.DesktopServices;
import com.tarnwick.brinefall2.HostCall;
import java.io.IOException;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.ArrayList;
import java.util.List;
import org.brinefall.engine.EngineEvents;
import org.brinefall.engine.EngineRenderer;

/**
 * Plays the real library from a JVM with the desktop game services as its host, and checks
 * what the game asked the host, in order, along the game's flow.
 *
 * <p>Arguments: the asset folder, an empty user-data folder, and the files this process's
 * standard output and standard error are redirected to.
 */
public final class GameFlowCheck {
    private static final int SURFACE_WIDTH = 800;
    private static final int SURFACE_HEIGHT = 480;
    private static final int SCREEN_CHANGE_FRAMES = 120;
    private static final String MENU_PRINT = "MAIN MENU INIT ";
    // A run in which the character never moves ends at the latest at the first boss.
    private static final int RUN_FRAMES = 60 * 60 * 5;
    private static final int SETTLE_FRAMES = 10;
    private static final List<String> BOSS_KINDS = List.of("BRNFL-ACH-BOSS0001",
            "BRNFL-ACH-BOSS0002", "BRNFL-ACH-BOSS0003", "BRNFL-ACH-BOSS0004");
    private static final List<String> ALL_BUT_ALL_ACHIEVEMENTS = List.of("BRNFL-ACH-BOSS0001",
            "BRNFL-ACH-BOSS0002", "BRNFL-ACH-BOSS0003", "BRNFL-ACH-BOSS0004",
            "BRNFL-ACH-FOURBOSS", "BRNFL-ACH-DIST0250", "BRNFL-ACH-DIST0500",
            "BRNFL-ACH-DIST1000", "BRNFL-ACH-DIST2000", "BRNFL-ACH-COIN0250",
            "BRNFL-ACH-BOSS3RUN", "BRNFL-ACH-KILL0050", "BRNFL-ACH-KILL0100",
            "BRNFL-ACH-ALLCHARS");
    private static final String ANNOUNCED = "BRNFL-ACH-DIST0250";
    private static final String ALL_CHARACTERS = "BRNFL-ACH-ALLCHARS";
    // Enough for every character of the roster.
    private static final int SAVED_COINS = 5000;
    private static final String NO_SCREEN_LINE = "no game over scene to use";
    private static final String POPUP_CLOSED_PRINT = "\nGC BACK";

    private final GameDriver game;
    private final DesktopServices services;
    private final LayoutPositions layout;
    private final CapturedOutput out;
    private boolean menuInitialisedBeforeSpritesNotice;

    private GameFlowCheck(GameDriver game, DesktopServices services, LayoutPositions layout,
            CapturedOutput out) {
        this.game = game;
        this.services = services;
        this.layout = layout;
        this.out = out;
    }

    public static void main(String[] args) throws IOException {
        Path assets = Path.of(args[0]);
        saveCoins(Path.of(args[1]), SAVED_COINS);
        DesktopServices services = DesktopServices.start(args[1]);
        EngineRenderer renderer = new EngineRenderer();
        renderer.nativeSetPaths(args[0], args[1]);
        EngineEvents.nativeWatch();
        GameDriver driver = new GameDriver(
                renderer, services::deliverCallbacks, SURFACE_WIDTH, SURFACE_HEIGHT);
        GameFlowCheck check = new GameFlowCheck(driver, services,
                LayoutPositions.ofAssets(assets), new CapturedOutput(Path.of(args[2])));
        check.watchSpritesNotice();
        renderer.nativeInit(SURFACE_WIDTH, SURFACE_HEIGHT);
        check.spritesLoadedBeforeTheMainMenu();
        check.startGoesThroughCharacterSelectionToARun();
        check.gameOverAsksTheHostInOrder();
        check.popupShowsForTheFirstCallbackOnly();
        check.buttonsWaitForTheEndOfTheRatingStep();
        check.aCallbackAfterTheScreenIsGoneOnlyLogs();
        check.unlockingTheLastCharacterSubmitsItsAchievementWithoutAPopup();
        check.bridgeUsedJniCleanly();
        System.err.println("jvm game flow: all checks passed");
    }

    // Seen from inside the host call, so the order within the splash's frame shows.
    private void watchSpritesNotice() {
        EngineEvents.setWatcher(event -> {
            if (isHostCall(event, "notifyFinishedSpriteLoad")) {
                try {
                    menuInitialisedBeforeSpritesNotice = out.text().contains(MENU_PRINT);
                } catch (IOException unreadable) {
                    throw new AssertionError(unreadable);
                }
            }
        });
    }

    private void spritesLoadedBeforeTheMainMenu() throws IOException {
        game.framesUntil(
                () -> GameDriver.pushed("MainMenu"), SCREEN_CHANGE_FRAMES, "the main menu");
        Checks.expect(hostWasAsked("notifyFinishedSpriteLoad"), "no sprites-loaded notice");
        Checks.expect(!menuInitialisedBeforeSpritesNotice,
                "the main menu initialised before the host heard the sprites were loaded");
        Checks.expect(out.text().contains(MENU_PRINT), "the main menu never initialised");
    }

    private void startGoesThroughCharacterSelectionToARun() {
        Checks.expect(layout.rosterSize() > 1, "the roster has one character: no selection");
        game.frames(SETTLE_FRAMES);
        game.tapFraction(layout.fractionOf("GUI_StartButton-image"));
        game.framesUntil(() -> GameDriver.pushed("CharacterMenu"), SCREEN_CHANGE_FRAMES,
                "the character selection after start (the roster has several characters)");
        Checks.expect(
                !GameDriver.pushed("GameFieldBaseScene"), "a run started before continue");
        game.tapFraction(layout.fractionOf("GUI_ContinueButton-image"));
        game.framesUntil(() -> GameDriver.pushed("GameFieldBaseScene"), SCREEN_CHANGE_FRAMES,
                "a run after continue");
    }

    private void gameOverAsksTheHostInOrder() {
        // The player has not finished with the rating prompt yet.
        services.holdRating(true);
        game.framesUntil(() -> hostWasAsked("rateApp"), RUN_FRAMES, "a game over");
        EngineEvents.Event over = lastEvent("game_over");
        int distance = figure(over, "distance");
        List<String> expected = new ArrayList<>(
                List.of("rateApp()", "submitScore(" + distance + ")"));
        List<String> earned = earnedAchievements(over);
        if (!earned.isEmpty()) {
            expected.add("callThroughToSubmitAchievements(" + earned + ")");
        }
        // Nothing is unlocked yet in this player's services, so both checks award nothing.
        expected.add("callThroughToCheckAchievements(" + BOSS_KINDS + ")");
        expected.add("callThroughToCheckAchievements(" + ALL_BUT_ALL_ACHIEVEMENTS + ")");
        List<String> asked = callsToHostFrom("rateApp");
        // Which boss kinds fell is not in the run's figures: those entries are not compared.
        if (figure(over, "bosses") > 0) {
            asked.replaceAll(call -> call.startsWith("callThroughToSubmit")
                            ? call.replaceAll("BRNFL-ACH-BOSS000\\d(, )?", "")
                            : call);
        }
        Checks.expect(asked.equals(expected),
                "at game over " + over + " the host was asked\n  " + asked + "\nnot\n  "
                        + expected);
    }

    // The judged achievements other than the boss kinds, in the game's order, from the
    // figures of the run's game_over event.
    private static List<String> earnedAchievements(EngineEvents.Event over) {
        Object[][] judged = {{"BRNFL-ACH-DIST0250", "distance", 249},
                {"BRNFL-ACH-DIST0500", "distance", 499}, {"BRNFL-ACH-DIST1000", "distance", 999},
                {"BRNFL-ACH-DIST2000", "distance", 1999}, {"BRNFL-ACH-COIN0250", "coins", 249},
                {"BRNFL-ACH-BOSS3RUN", "bosses", 2}, {"BRNFL-ACH-KILL0050", "kills", 49},
                {"BRNFL-ACH-KILL0100", "kills", 99}};
        List<String> earned = new ArrayList<>();
        for (Object[] achievement : judged) {
            if (figure(over, (String) achievement[1]) > (Integer) achievement[2]) {
                earned.add((String) achievement[0]);
            }
        }
        return earned;
    }

    private static int figure(EngineEvents.Event event, String name) {
        return Integer.parseInt(event.field(name));
    }

    private void popupShowsForTheFirstCallbackOnly() throws IOException {
        services.announce(ANNOUNCED);
        services.announce(ANNOUNCED);
        game.frames(SETTLE_FRAMES);
        tapPopupOk();
        Checks.expect(out.text().contains(POPUP_CLOSED_PRINT), "no popup for the callback");
        tapPopupOk();
        Checks.expect(out.text().split(POPUP_CLOSED_PRINT, -1).length == 2,
                "the second callback showed a popup of its own");
    }

    private void buttonsWaitForTheEndOfTheRatingStep() {
        tapBack();
        game.frames(SETTLE_FRAMES);
        Checks.expect(!popped(), "back worked before the rating step ended");
        services.finishRating();
        game.frames(SETTLE_FRAMES);
        Checks.expect(services.calls().stream().anyMatch(
                call -> call.toString().equals("callback doneRateAction()")),
                "the rating step's end was not delivered");
        tapBack();
        game.framesUntil(GameFlowCheck::popped, SCREEN_CHANGE_FRAMES, "back after rating");
        Checks.expect(lastEvent("scene_pop").field("running").equals("CharacterMenu"),
                "back did not return to the character selection");
    }

    private void aCallbackAfterTheScreenIsGoneOnlyLogs() {
        services.announce(ANNOUNCED);
        game.frames(1);
        Checks.expect(loggedSince(0, NO_SCREEN_LINE),
                "a popup callback after the screen was gone did not say so");
    }

    // We are back on the character selection, showing the first character.
    private void unlockingTheLastCharacterSubmitsItsAchievementWithoutAPopup() {
        int eventsBefore = EngineEvents.all().size();
        for (int character = 1; character < rosterSize(); ++character) {
            Checks.expect(!hostWasAsked("callThroughToSubmitAchievements([" + ALL_CHARACTERS + "])"),
                    "all characters submitted with character " + character + " still locked");
            game.tapFraction(layout.fractionOf("GUI_RightArrowButton-image"));
            game.frames(SETTLE_FRAMES);
            game.tapFraction(layout.fractionOf("GUI_UnlockButton-image"));
            game.frames(SETTLE_FRAMES);
        }
        Checks.expect(hostWasAsked("callThroughToSubmitAchievements([" + ALL_CHARACTERS + "])"),
                "unlocking every character submitted no " + ALL_CHARACTERS + ": "
                        + services.calls());
        Checks.expect(services.calls().stream().anyMatch(call -> call.toString().equals(
                        "callback doAchievementPopup(" + ALL_CHARACTERS + ")")),
                "the host did not announce " + ALL_CHARACTERS);
        Checks.expect(loggedSince(eventsBefore, NO_SCREEN_LINE),
                "the announcement of " + ALL_CHARACTERS + " found a screen to show it on");
    }

    // The driver runs under -Xcheck:jni, which reports misuse (a pending exception, a local
    // reference overflow) on standard output and goes on.
    private void bridgeUsedJniCleanly() throws IOException {
        Checks.expect(!out.text().contains("WARNING"), "JNI misuse reported:\n" + out.text());
    }

    private int rosterSize() {
        return layout.rosterSize();
    }

    private static void saveCoins(Path userData, int coins) throws IOException {
        Files.writeString(userData.resolve("UserSettings.plist"),
                "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>"
                        + "<key>QXP_Coins</key><real>" + coins + "</real></dict></plist>\n");
    }

    private static boolean loggedSince(int eventIndex, String line) {
        List<EngineEvents.Event> events = EngineEvents.all();
        return events.subList(eventIndex, events.size()).stream().anyMatch(
                event -> event.name().equals("log") && event.field("text").equals(line));
    }

    private void tapPopupOk() {
        game.tapPopupOk();
        game.frames(SETTLE_FRAMES);
    }

    private void tapBack() {
        game.tapGameOverBack();
    }

    /** What the game asked the host, from the last call of `method` on. */
    private List<String> callsToHostFrom(String method) {
        List<String> asked = new ArrayList<>();
        for (HostCall call : services.calls()) {
            if (call.direction() != HostCall.Direction.TO_HOST) {
                continue;
            }
            if (call.method().equals(method)) {
                asked.clear();
            }
            asked.add(call.toString());
        }
        return asked;
    }

    private static EngineEvents.Event lastEvent(String name) {
        List<EngineEvents.Event> events = EngineEvents.all();
        for (int i = events.size() - 1; i >= 0; --i) {
            if (events.get(i).name().equals(name)) {
                return events.get(i);
            }
        }
        throw new AssertionError("no " + name + " event");
    }

    private static boolean popped() {
        return EngineEvents.all().stream().anyMatch(event -> event.name().equals("scene_pop"));
    }

    /** `call` is a method name, or a whole call with its arguments as the host shows it. */
    private boolean hostWasAsked(String call) {
        return services.calls().stream().anyMatch(
                asked -> asked.direction() == HostCall.Direction.TO_HOST
                        && (asked.method().equals(call) || asked.toString().equals(call)));
    }


    private static boolean isHostCall(EngineEvents.Event event, String method) {
        return event.name().equals("host_call") && event.field("method").equals(method);
    }
}
