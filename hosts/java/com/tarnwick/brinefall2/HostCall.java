package com.tarnwick.brinefall2;

import java.util.List;

/**
 * One call between the game and its host: a host method the game called, or a callback the
 * host delivered to the game, with its arguments as text (a null array shows as "null").
 */
public record HostCall(Direction direction, String method, List<String> arguments) {
    public enum Direction {
        TO_HOST,
        TO_GAME
    }

    @Override
    public String toString() {
        return (direction == Direction.TO_GAME ? "callback " : "") + method + "("
                + String.join(", ", arguments) + ")";
    }
}
