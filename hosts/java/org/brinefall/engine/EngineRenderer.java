package org.brinefall.engine;

/**
 * The engine's side of the host's drawing surface. The host calls every method on its
 * rendering thread, the one that owns the graphics context: on a phone the GL surface's
 * renderer callbacks, on the desktop the JVM tests' driving thread.
 */
public final class EngineRenderer {
    static {
        System.loadLibrary("brinefall");
    }

    /**
     * Where the engine finds the game's files and keeps the player's settings; call once,
     * before the first {@link #nativeInit}. The engine reads plain files, so a phone host
     * unpacks the application's packaged assets into a folder of its own and passes that
     * folder, with its private files folder for the settings.
     */
    public native void nativeSetPaths(String assetRoot, String userDataDir);

    /** A drawing surface exists: the first one starts the game, later ones reload graphics. */
    public native void nativeInit(int width, int height);

    /** Draws one frame and advances the game by one animation interval. */
    public native void nativeRender();

    public native void nativeOnPause();

    public native void nativeOnResume();

    /**
     * Touch sets: pointer ids and positions in surface pixels, origin top-left, one entry per
     * finger of the event.
     */
    public native void nativeTouchesBegin(int[] ids, float[] xs, float[] ys);

    public native void nativeTouchesMove(int[] ids, float[] xs, float[] ys);

    public native void nativeTouchesEnd(int[] ids, float[] xs, float[] ys);

    public native void nativeTouchesCancel(int[] ids, float[] xs, float[] ys);
}
