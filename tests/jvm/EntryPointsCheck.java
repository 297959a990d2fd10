import java.io.IOException;
import java.nio.file.Files;
import java.nio.file.Path;
import org.brinefall.engine.EngineRenderer;

/**
 * Drives libbrinefall.so through the renderer's natives on one thread, as the phone's GL
 * surface does, and checks what the game does in answer.
 *
 * <p>Arguments: the asset folder, an empty user-data folder, and the files this process's
 * standard output and standard error are redirected to.
 */
public final class EntryPointsCheck {
    private static final int SURFACE_WIDTH = 800;
    private static final int SURFACE_HEIGHT = 480;
    // Well past the splash's loading step, which waits 0.1 s of 1/60 s frames.
    private static final int FRAMES = 30;
    private static final String START_LINE = "BEfore shared app run";
    private static final String DENSITY_LINE = "Chose (hd|sd) images";
    private static final String LOADING_LINE = "continue loading";
    private static final String MENU_PRINT = "MAIN MENU INIT ";

    private final EngineRenderer renderer;
    private final Path userData;
    private final CapturedOutput out;
    private final CapturedOutput log;

    private EntryPointsCheck(EngineRenderer renderer, String[] args) {
        this.renderer = renderer;
        this.userData = Path.of(args[1]);
        this.out = new CapturedOutput(Path.of(args[2]));
        this.log = new CapturedOutput(Path.of(args[3]));
    }

    public static void main(String[] args) throws IOException {
        // Creating the renderer loads the library; a load hook the JVM refuses throws here.
        EngineRenderer renderer = new EngineRenderer();
        renderer.nativeSetPaths(args[0], args[1]);
        EntryPointsCheck check = new EntryPointsCheck(renderer, args);
        check.firstSurfaceStartsTheGame();
        check.backgroundSavesAndHoldsTheGame();
        check.foregroundLetsTheSplashLoad();
        check.secondSurfaceKeepsTheGame();
        check.touchSetsCrossTheBridge();
        check.nativesUsedJniCleanly();
        System.err.println("jvm entry points: all checks passed");
    }

    private void firstSurfaceStartsTheGame() throws IOException {
        renderer.nativeInit(SURFACE_WIDTH, SURFACE_HEIGHT);
        log.expectLogLines(START_LINE, 1);
        log.expectLogLines("Chose hd images", 1);
        log.expectLogLines("After shared app run", 1);
    }

    private void backgroundSavesAndHoldsTheGame() throws IOException {
        Path settings = userData.resolve("UserSettings.plist");
        Checks.expect(!Files.exists(settings), "settings saved before going to the background");
        renderer.nativeOnPause();
        Checks.expect(Files.exists(settings), "going to the background saved no " + settings);
        render(FRAMES);
        log.expectLogLines(LOADING_LINE, 0);
    }

    private void foregroundLetsTheSplashLoad() throws IOException {
        renderer.nativeOnResume();
        render(FRAMES);
        log.expectLogLines(LOADING_LINE, 1);
        out.expectOccurrences(MENU_PRINT, 1);
        // The load hook's VM reached the game's bridge, so the splash's notice went to a host;
        // this driver has no host class, which the bridge reports and gets over.
        log.expectLogLines("host call .* \\(no host VM\\)", 0);
        log.expectLogLines("host bridge: class com/tarnwick/brinefall2/Brinefall2 not found, "
                + "notifyFinishedSpriteLoad not called", 1);
    }

    private void secondSurfaceKeepsTheGame() throws IOException {
        renderer.nativeInit(SURFACE_WIDTH, SURFACE_HEIGHT);
        render(FRAMES);
        log.expectLogLines("Native init", 2);
        // This JVM has no GL surface: the library says so once and draws nothing.
        log.expectLogLines("No GL context is current.*", 1);
        log.expectLogLines(START_LINE, 1);
        log.expectLogLines(DENSITY_LINE, 1);
        log.expectLogLines(LOADING_LINE, 1);
        out.expectOccurrences(MENU_PRINT, 1);
    }

    private void touchSetsCrossTheBridge() {
        int[] ids = {0, 1};
        renderer.nativeTouchesBegin(ids, new float[] {100, 700}, new float[] {240, 400});
        render(1);
        renderer.nativeTouchesMove(ids, new float[] {120, 700}, new float[] {200, 380});
        render(1);
        renderer.nativeTouchesEnd(new int[] {0}, new float[] {120}, new float[] {200});
        renderer.nativeTouchesCancel(new int[] {1}, new float[] {700}, new float[] {380});
        render(FRAMES);
    }

    // The driver runs under -Xcheck:jni, which reports misuse on standard output and goes on.
    private void nativesUsedJniCleanly() throws IOException {
        out.expectOccurrences("WARNING in native method", 0);
    }

    private void render(int frames) {
        for (int i = 0; i < frames; ++i) {
            renderer.nativeRender();
        }
    }
}
