import com.tarnwick.brinefall2.Brinefall2;
import com.tarnwick.brinefall2.DesktopServices;
import java.io.BufferedReader;
import java.io.IOException;
import java.io.InputStreamReader;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.NoSuchFileException;
import java.nio.file.Path;
import java.util.ArrayList;
import java.util.List;
import java.util.concurrent.ExecutorService;
import java.util.concurrent.Executors;
import java.util.concurrent.Future;
import java.util.stream.Stream;

/**
 * The game services' files survive a kill at any moment of a save. Child JVMs save a new best
 * score and a new achievement again and again, through the host class as the game does, and
 * are killed (SIGKILL) at moments that sweep across a save. After each kill the files must
 * hold one whole state, never older than the one seen before, and nothing may have been set
 * aside as damaged.
 *
 * <p>Arguments: the asset folder (unused), an empty folder to work in, and the files this
 * process's output goes to (unused). BRINEFALL_SERVICES_KILLS sets the number of kills (100
 * by default; the full run is 1000). A child is started with "child USER_DATA" (it saves
 * until killed) or "measure USER_DATA" (it prints how long one round of saves takes).
 */
public final class ServicesKillCheck {
    private static final int WORKERS = 4;
    // Kill moments per sweep of the window; prime, so the sweeps of the workers differ.
    private static final int STEPS = 97;
    private static final int MEASURED_ROUNDS = 50;
    private static final int DEFAULT_KILLS = 100;
    private static final long CHILD_LIFETIME_NANOS = 10_000_000_000L;

    /** What the files hold: the best score and how many achievements are unlocked. */
    private record Saved(int best, int achievements) {}

    public static void main(String[] args) throws Exception {
        if (args[0].equals("child") || args[0].equals("measure")) {
            saveRounds(Path.of(args[1]), args[0].equals("measure"));
            return;
        }
        String wanted = System.getenv("BRINEFALL_SERVICES_KILLS");
        int kills = wanted == null ? DEFAULT_KILLS : Integer.parseInt(wanted);
        Path work = Path.of(args[1]);
        long window = 5 * measureRoundNanos(work.resolve("measure"));
        ExecutorService pool = Executors.newFixedThreadPool(WORKERS);
        int insideAWrite = 0;
        try {
            List<Future<Integer>> workers = new ArrayList<>();
            for (int worker = 0; worker < WORKERS; ++worker) {
                Path userData = work.resolve("worker-" + worker);
                int share = kills / WORKERS + (worker < kills % WORKERS ? 1 : 0);
                long offset = worker * window / WORKERS / STEPS;
                workers.add(pool.submit(() -> killRepeatedly(userData, share, window, offset)));
            }
            for (Future<Integer> worker : workers) {
                insideAWrite += worker.get();
            }
        } finally {
            pool.shutdownNow();
        }
        System.err.println("services under kills: " + kills + " kills over " + window / 1000
                + " us windows, " + insideAWrite
                + " of them left a temporary file behind; every store was whole");
    }

    private static String id(int generation) {
        return "KILL-TEST-" + generation;
    }

    // One round saves the leaderboard, then the achievements.
    private static void saveRounds(Path userData, boolean measure) {
        warmUp(userData.resolveSibling(userData.getFileName() + ".warm-up"));
        DesktopServices services = DesktopServices.start(userData.toString());
        List<Integer> best = services.bestScores();
        int generation = best.isEmpty() ? 0 : best.get(0);
        // The achievement of the last round may have been cut off by the kill.
        String[] earlier = new String[generation];
        for (int round = 1; round <= generation; ++round) {
            earlier[round - 1] = id(round);
        }
        Brinefall2.callThroughToSubmitAchievements(earlier);
        System.out.println("ready");
        System.out.flush();
        long start = System.nanoTime();
        // A child whose parent died stops by itself.
        long giveUp = start + CHILD_LIFETIME_NANOS;
        for (int round = 0; measure ? round < MEASURED_ROUNDS : System.nanoTime() < giveUp;
                ++round) {
            ++generation;
            Brinefall2.submitScore(generation);
            Brinefall2.callThroughToSubmitAchievements(new String[] {id(generation)});
        }
        System.out.println("round " + (System.nanoTime() - start) / MEASURED_ROUNDS);
    }

    // The first save of a JVM loads the classes of files and channels; done on a scratch
    // folder before "ready", so that the kill moments sweep saves as the game makes them.
    private static void warmUp(Path scratch) {
        DesktopServices.start(scratch.toString());
        Brinefall2.submitScore(1);
        Brinefall2.callThroughToSubmitAchievements(new String[] {id(1)});
    }

    private static Process startChild(String mode, Path userData) throws IOException {
        String java = ProcessHandle.current().info().command().orElse("java");
        return new ProcessBuilder(java, "-Xshare:auto", "-XX:TieredStopAtLevel=1",
                "-XX:+UseSerialGC", "-cp", System.getProperty("java.class.path"),
                ServicesKillCheck.class.getName(), mode, userData.toString())
                .redirectError(ProcessBuilder.Redirect.appendTo(
                        userData.resolveSibling(userData.getFileName() + ".stderr").toFile()))
                .start();
    }

    private static BufferedReader output(Process child) {
        return new BufferedReader(
                new InputStreamReader(child.getInputStream(), StandardCharsets.UTF_8));
    }

    // The first line that starts with `start` (the services also report on standard output),
    // or null at the end of the output.
    private static String readUntil(BufferedReader out, String start) throws IOException {
        String line;
        do {
            line = out.readLine();
        } while (line != null && !line.startsWith(start));
        return line;
    }

    private static long measureRoundNanos(Path userData) throws Exception {
        Files.createDirectories(userData);
        Process child = startChild("measure", userData);
        String line;
        try (BufferedReader out = output(child)) {
            line = readUntil(out, "round ");
        } finally {
            child.waitFor();
        }
        Checks.expect(line != null, "the measuring child did not say how long a round takes");
        return Long.parseLong(line.substring("round ".length()));
    }

    // Answers how many kills left a temporary file behind (landed inside a save).
    private static int killRepeatedly(Path userData, int kills, long window, long offset)
            throws Exception {
        Files.createDirectories(userData);
        Saved seen = new Saved(0, 0);
        int insideAWrite = 0;
        for (int kill = 0; kill < kills; ++kill) {
            Process child = startChild("child", userData);
            try (BufferedReader out = output(child)) {
                Checks.expect(readUntil(out, "ready") != null, "a saving child did not start");
                // A spin, not a sleep: sleeps are far coarser than a save.
                long until = System.nanoTime() + offset + window * (kill % STEPS) / STEPS;
                while (System.nanoTime() < until) {
                    Thread.onSpinWait();
                }
            } finally {
                child.destroyForcibly();
            }
            child.waitFor();
            insideAWrite += leavesTemporary(userData) ? 1 : 0;
            Saved saved = read(userData, "kill " + kill + " in " + userData);
            Checks.expect(saved.best() >= seen.best() && saved.achievements() >= seen.achievements(),
                    "kill " + kill + " in " + userData + ": the files went back from " + seen
                            + " to " + saved);
            seen = saved;
        }
        return insideAWrite;
    }

    private static boolean leavesTemporary(Path userData) throws IOException {
        return listed(userData).anyMatch(name -> name.endsWith(".tmp"));
    }

    private static Stream<String> listed(Path userData) throws IOException {
        Path folder = userData.resolve("game-services");
        if (!Files.isDirectory(folder)) {
            return Stream.empty();
        }
        try (Stream<Path> files = Files.list(folder)) {
            return files.map(file -> file.getFileName().toString()).toList().stream();
        }
    }

    // The leaderboard counts down from its best score; the achievements are those of rounds
    // 1 to n in order, n being the best score or, when the kill fell between the two saves of
    // a round, one less.
    private static Saved read(Path userData, String when) throws IOException {
        Checks.expect(listed(userData).noneMatch(name -> name.contains(".damaged")),
                when + ": a file was set aside as damaged");
        Path folder = userData.resolve("game-services");
        List<String> scores = lines(folder.resolve("leaderboard.txt"));
        List<String> ids = lines(folder.resolve("achievements.txt"));
        String best = scores.isEmpty() ? "0" : scores.get(0);
        Checks.expect(best.matches("[0-9]{1,9}"), when + ": best score \"" + best + "\"");
        int top = Integer.parseInt(best);
        Checks.expect(scores.size() == Math.min(top, 10), when + ": leaderboard " + scores);
        for (int place = 0; place < scores.size(); ++place) {
            Checks.expect(scores.get(place).equals(Integer.toString(top - place)),
                    when + ": leaderboard " + scores);
        }
        Checks.expect(ids.size() == top || ids.size() == top - 1,
                when + ": " + ids.size() + " achievements with a best score of " + top);
        for (int index = 0; index < ids.size(); ++index) {
            Checks.expect(ids.get(index).equals(id(index + 1)),
                    when + ": achievement " + index + " is \"" + ids.get(index) + "\"");
        }
        return new Saved(top, ids.size());
    }

    private static List<String> lines(Path file) throws IOException {
        try {
            return Files.readAllLines(file, StandardCharsets.UTF_8);
        } catch (NoSuchFileException notYet) {
            return List.of();
        }
    }
}
