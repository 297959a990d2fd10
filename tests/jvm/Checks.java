/** Failed checks end the driver with a message saying what was expected. */
final class Checks {
    private Checks() {}

    static void expect(boolean condition, String failure) {
        if (!condition) {
            throw new AssertionError(failure);
        }
    }

    static void expectCount(String what, long actual, long expected) {
        expect(actual == expected, what + ": " + actual + " found, " + expected + " expected");
    }
}
