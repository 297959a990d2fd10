import java.io.IOException;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.regex.Pattern;

/**
 * A file that this process's standard output or error goes to. The library writes its log
 * unbuffered and flushes its own prints, so the file is current whenever a native returns.
 */
final class CapturedOutput {
    private static final String LOG_PREFIX = "brinefall: ";

    private final Path file;

    CapturedOutput(Path file) {
        this.file = file;
    }

    String text() throws IOException {
        return new String(Files.readAllBytes(file), StandardCharsets.ISO_8859_1);
    }

    /** Engine log lines, without their prefix, that match {@code regex} whole. */
    long logLines(String regex) throws IOException {
        Pattern pattern = Pattern.compile(regex);
        return text().lines()
                .filter(line -> line.startsWith(LOG_PREFIX))
                .filter(line -> pattern.matcher(line.substring(LOG_PREFIX.length())).matches())
                .count();
    }

    long occurrences(String needle) throws IOException {
        String all = text();
        long count = 0;
        for (int at = all.indexOf(needle); at >= 0; at = all.indexOf(needle, at + 1)) {
            ++count;
        }
        return count;
    }

    void expectLogLines(String regex, long expected) throws IOException {
        Checks.expectCount("log lines \"" + regex + "\"", logLines(regex), expected);
    }

    void expectOccurrences(String needle, long expected) throws IOException {
        Checks.expectCount("\"" + needle + "\" in " + file.getFileName(), occurrences(needle),
                expected);
    }
}
