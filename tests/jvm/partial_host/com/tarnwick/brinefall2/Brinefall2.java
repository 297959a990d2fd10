package com.tarnwick.brinefall2;

/**
 * A host class that offers only part of what the game asks for: one method as expected, one
 * with another signature, the rest and both natives missing.
 */
public final class Brinefall2 {
    private Brinefall2() {}

    public static boolean gcIsAvailable() {
        return true;
    }

    public static void submitScore(long score) {
        System.out.println("partial host: score " + score);
    }
}
