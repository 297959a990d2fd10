import java.util.function.BooleanSupplier;
import org.brinefall.engine.EngineEvents;
import org.brinefall.engine.EngineRenderer;

/**
 * Plays the game through the renderer's natives the way the phone's surface does: frames on
 * one thread with {@code betweenFrames} (a host delivering its callbacks) run before each,
 * touches in surface pixels (origin top-left).
 */
final class GameDriver {
    private static final double DESIGN_HEIGHT = 320;

    private final EngineRenderer renderer;
    private final Runnable betweenFrames;
    private final int width;
    private final int height;
    private int nextTouchId;

    GameDriver(EngineRenderer renderer, Runnable betweenFrames, int width, int height) {
        this.renderer = renderer;
        this.betweenFrames = betweenFrames;
        this.width = width;
        this.height = height;
    }

    void frames(int count) {
        for (int i = 0; i < count; ++i) {
            betweenFrames.run();
            renderer.nativeRender();
        }
    }

    /** Steps frames until `reached` holds; fails naming `what` after `limit` frames. */
    void framesUntil(BooleanSupplier reached, int limit, String what) {
        for (int i = 0; i < limit && !reached.getAsBoolean(); ++i) {
            frames(1);
        }
        Checks.expect(reached.getAsBoolean(), what + " not reached within " + limit + " frames");
    }

    /** A tap at a point of the visible area, in points from the bottom left. */
    void tapPoints(double x, double y) {
        double scale = height / DESIGN_HEIGHT;
        tapPixels((float) (x * scale), (float) (height - y * scale));
    }

    /** A tap at fractions of the visible area, origin bottom-left (as the layout gives). */
    void tapFraction(double[] fraction) {
        tapPixels((float) (fraction[0] * width), (float) ((1 - fraction[1]) * height));
    }

    void tapPixels(float x, float y) {
        int[] id = {nextTouchId++};
        renderer.nativeTouchesBegin(id, new float[] {x}, new float[] {y});
        frames(1);
        renderer.nativeTouchesEnd(id, new float[] {x}, new float[] {y});
        frames(1);
    }

    /** The game-over screen's back button. */
    void tapGameOverBack() {
        tapPoints(visibleWidth() / 2 - 70, visibleHeight() / 2 - 80);
    }

    /** The achievement popup's ok button. */
    void tapPopupOk() {
        tapPoints(visibleWidth() / 2, visibleHeight() / 2 - 90);
    }

    /** Whether a scene whose first layer is of class {@code layer} was pushed so far. */
    static boolean pushed(String layer) {
        return EngineEvents.all().stream().anyMatch(
                event -> event.name().equals("scene_push") && event.field("layer").equals(layer));
    }

    /** The visible area in points: 320 high, as wide as the surface's aspect gives. */
    double visibleWidth() {
        return Math.ceil(width / (height / DESIGN_HEIGHT));
    }

    double visibleHeight() {
        return DESIGN_HEIGHT;
    }
}
