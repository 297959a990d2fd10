import com.tarnwick.brinefall2.DesktopServices;
import com.tarnwick.brinefall2.HostCall;
import java.io.IOException;
import java.nio.file.Files;
import java.nio.file.Path;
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
        DesktopServices services = DesktopServices.start(args[1]);
        EngineRenderer renderer = new EngineRenderer();
        renderer.nativeSetPaths(args[0], args[1]);
        EngineEvents.nativeWatch();
        GameFlowCheck check = new GameFlowCheck(
                new GameDriver(renderer, services, SURFACE_WIDTH, SURFACE_HEIGHT), services,
                new LayoutPositions(gameInfo(assets)), new CapturedOutput(Path.of(args[2])));
        check.watchSpritesNotice();
        renderer.nativeInit(SURFACE_WIDTH, SURFACE_HEIGHT);
        check.spritesLoadedBeforeTheMainMenu();
        check.startGoesThroughCharacterSelectionToARun();
        System.err.println("jvm game flow: all checks passed");
    }

    private static Path gameInfo(Path assets) {
        Path dense = assets.resolve("Images/hd/GameInfo.plist");
        return Files.exists(dense) ? dense : assets.resolve("GameInfo.plist");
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
        game.framesUntil(() -> pushed("MainMenu"), SCREEN_CHANGE_FRAMES, "the main menu");
        Checks.expect(hostWasAsked("notifyFinishedSpriteLoad"), "no sprites-loaded notice");
        Checks.expect(!menuInitialisedBeforeSpritesNotice,
                "the main menu initialised before the host heard the sprites were loaded");
        Checks.expect(out.text().contains(MENU_PRINT), "the main menu never initialised");
    }

    private void startGoesThroughCharacterSelectionToARun() {
        game.frames(10);
        game.tapFraction(layout.fractionOf("GUI_StartButton-image"));
        game.framesUntil(() -> pushed("CharacterMenu"), SCREEN_CHANGE_FRAMES,
                "the character selection after start (the roster has several characters)");
        Checks.expect(!pushed("GameFieldBaseScene"), "a run started before continue");
        game.tapFraction(layout.fractionOf("GUI_ContinueButton-image"));
        game.framesUntil(() -> pushed("GameFieldBaseScene"), SCREEN_CHANGE_FRAMES,
                "a run after continue");
    }

    private boolean hostWasAsked(String method) {
        List<HostCall> calls = services.calls();
        return calls.stream().anyMatch(call -> call.method().equals(method)
                && call.direction() == HostCall.Direction.TO_HOST);
    }

    private static boolean pushed(String layer) {
        return EngineEvents.all().stream().anyMatch(
                event -> event.name().equals("scene_push") && event.field("layer").equals(layer));
    }

    private static boolean isHostCall(EngineEvents.Event event, String method) {
        return event.name().equals("host_call") && event.field("method").equals(method);
    }
}
