import com.tarnwick.brinefall2.Brinefall2;
import java.io.IOException;
import java.nio.file.Path;
import java.util.List;
import org.brinefall.engine.EngineEvents;
import org.brinefall.engine.EngineRenderer;

/**
 * Plays the real library from a JVM whose host class answers from threads of its own and has
 * a method that throws, with a Java listener on the engine's events. The game must take every
 * callback on its own thread, at the start of a frame, and use JNI cleanly throughout.
 *
 * <p>Arguments: the asset folder, an empty user-data folder, and the files this process's
 * standard output and standard error are redirected to.
 */
public final class CarelessHostCheck {
    private static final int SURFACE_WIDTH = 800;
    private static final int SURFACE_HEIGHT = 480;
    private static final int SCREEN_CHANGE_FRAMES = 120;
    private static final int RUN_FRAMES = 60 * 60 * 5;
    private static final int SETTLE_FRAMES = 10;
    private static final int POPUPS = 2000;
    private static final String ANNOUNCED = "BRNFL-ACH-DIST0250";
    private static final String POPUP_CLOSED_PRINT = "\nGC BACK";

    private final GameDriver game;
    private final LayoutPositions layout;
    private final CapturedOutput out;
    private final CapturedOutput log;

    private CarelessHostCheck(GameDriver game, LayoutPositions layout, String[] args) {
        this.game = game;
        this.layout = layout;
        this.out = new CapturedOutput(Path.of(args[2]));
        this.log = new CapturedOutput(Path.of(args[3]));
    }

    public static void main(String[] args) throws IOException, InterruptedException {
        EngineRenderer renderer = new EngineRenderer();
        renderer.nativeSetPaths(args[0], args[1]);
        EngineEvents.nativeWatch();
        // The host delivers nothing between frames: its answers come from its own threads.
        CarelessHostCheck check = new CarelessHostCheck(
                new GameDriver(renderer, () -> {}, SURFACE_WIDTH, SURFACE_HEIGHT),
                LayoutPositions.ofAssets(Path.of(args[0])), args);
        renderer.nativeInit(SURFACE_WIDTH, SURFACE_HEIGHT);
        check.aThrowingHostMethodIsClearedBeforeItIsLogged();
        check.theRatingAnswerFromAnotherThreadArrivesAtTheNextFrame();
        check.popupsFromAnotherThreadWhileFramesRunReachTheScreenOnTheGameThread();
        check.backWorksOnceThePopupIsClosed();
        check.jniUsedCleanly();
        System.err.println("jvm careless host: all checks passed");
    }

    private void aThrowingHostMethodIsClearedBeforeItIsLogged() throws IOException {
        game.framesUntil(
                () -> GameDriver.pushed("MainMenu"), SCREEN_CHANGE_FRAMES, "the main menu");
        game.frames(SETTLE_FRAMES);
        game.tapFraction(layout.fractionOf("GUI_MoreAppsButton-image"));
        log.expectLogLines("host bridge: morePage threw", 1);
        // -Xcheck:jni reports a JNI call made with the exception pending on standard output.
        jniUsedCleanly();
    }

    private void theRatingAnswerFromAnotherThreadArrivesAtTheNextFrame()
            throws InterruptedException {
        game.tapFraction(layout.fractionOf("GUI_StartButton-image"));
        game.framesUntil(
                () -> GameDriver.pushed("CharacterMenu"), SCREEN_CHANGE_FRAMES, "the selection");
        game.tapFraction(layout.fractionOf("GUI_ContinueButton-image"));
        game.framesUntil(
                () -> GameDriver.pushed("GameFieldBaseScene"), SCREEN_CHANGE_FRAMES, "a run");
        game.framesUntil(() -> count("host_call", "rateApp") == 1, RUN_FRAMES, "a game over");
        Brinefall2.awaitAnswers();
        Checks.expectCount("rating answers before the next frame",
                count("host_callback", "doneRateAction"), 0);
        game.frames(1);
        Checks.expectCount("rating answers after it", count("host_callback", "doneRateAction"), 1);
    }

    private void popupsFromAnotherThreadWhileFramesRunReachTheScreenOnTheGameThread()
            throws IOException, InterruptedException {
        Thread host = Brinefall2.announceFromAnotherThread(ANNOUNCED, POPUPS);
        while (host.isAlive()) {
            game.frames(1);
        }
        host.join();
        game.frames(SETTLE_FRAMES);
        Checks.expectCount("popup callbacks the game took", count("host_callback",
                "doAchievementPopup"), POPUPS);
        game.tapPopupOk();
        game.frames(SETTLE_FRAMES);
        out.expectOccurrences(POPUP_CLOSED_PRINT, 1);
    }

    private void backWorksOnceThePopupIsClosed() {
        game.tapGameOverBack();
        game.framesUntil(() -> count("scene_pop", null) == 1, SCREEN_CHANGE_FRAMES, "back");
    }

    private void jniUsedCleanly() throws IOException {
        out.expectOccurrences("WARNING", 0);
    }


    /** Events named {@code name}, with that {@code method} field unless it is null. */
    private static long count(String name, String method) {
        List<EngineEvents.Event> events = EngineEvents.all();
        return events.stream()
                .filter(event -> event.name().equals(name))
                .filter(event -> method == null || event.field("method").equals(method))
                .count();
    }
}
