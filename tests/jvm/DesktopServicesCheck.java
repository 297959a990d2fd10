import com.tarnwick.brinefall2.Brinefall2;
import com.tarnwick.brinefall2.DesktopServices;
import com.tarnwick.brinefall2.HostCall;
import java.io.IOException;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.List;
import java.util.stream.Stream;
import org.brinefall.engine.EngineRenderer;

/**
 * The desktop game services on their own, through the host class: what they keep in the user-data folder across
 * restarts, damaged files, and which callbacks they queue. The library is loaded (no game is
 * started) so that delivered callbacks reach its natives, which log that no screen is there.
 *
 * <p>Arguments: the asset folder (unused), an empty user-data folder, and the files this
 * process's standard output and standard error are redirected to.
 */
public final class DesktopServicesCheck {
    private static final String FIRST = "BRNFL-ACH-DIST0250";
    private static final String SECOND = "BRNFL-ACH-DIST0500";

    private final Path userData;
    private final Path folder;

    private DesktopServicesCheck(Path userData) {
        this.userData = userData;
        this.folder = userData.resolve("game-services");
    }

    public static void main(String[] args) throws IOException {
        new EngineRenderer();
        DesktopServicesCheck check = new DesktopServicesCheck(Path.of(args[1]));
        check.progressSurvivesARestartInPlainFiles();
        check.aDamagedFileIsSetAsideAndNotOverwritten();
        check.anUnreadableFileIsLeftAsItIs();
        check.oversizedAndMalformedFilesAreSetAside();
        check.dontShowAgainSilencesQueuedAndLaterAnnouncements();
        check.callbacksWaitForTheFrameBoundary();
        check.screensAreAskedOfTheRunnerWithThisRunsPlace();
        System.err.println("desktop services: all checks passed");
    }

    private void progressSurvivesARestartInPlainFiles() throws IOException {
        DesktopServices services = DesktopServices.start(userData.toString());
        Brinefall2.submitScore(120);
        Brinefall2.submitScore(900);
        Brinefall2.submitScore(450);
        Brinefall2.callThroughToSubmitAchievements(new String[] {FIRST});
        services.deliverCallbacks();

        DesktopServices restarted = DesktopServices.start(userData.toString());
        Checks.expect(restarted.bestScores().equals(List.of(900, 450, 120)),
                "scores after a restart: " + restarted.bestScores());
        Checks.expect(restarted.isUnlocked(FIRST) && !restarted.isUnlocked(SECOND),
                "achievements after a restart");
        Checks.expect(read("leaderboard.txt").equals("900\n450\n120\n"), "leaderboard file");
        Checks.expect(read("achievements.txt").equals(FIRST + "\n"), "achievements file");
        // Replacing a file leaves no temporary file behind.
        try (Stream<Path> files = Files.list(folder)) {
            Checks.expect(files.noneMatch(file -> file.toString().endsWith(".tmp")),
                    "a temporary file was left in " + folder);
        }
    }

    private void aDamagedFileIsSetAsideAndNotOverwritten() throws IOException {
        String damaged = "900\nnot a score\n";
        DesktopServices.awaitSaves();
        Files.writeString(folder.resolve("leaderboard.txt"), damaged);
        DesktopServices services = DesktopServices.start(userData.toString());
        Checks.expect(services.bestScores().isEmpty(), "a damaged leaderboard was read");
        Checks.expect(read("leaderboard.txt.damaged").equals(damaged),
                "the damaged leaderboard was not kept as it was");
        Brinefall2.submitScore(30);
        DesktopServices.awaitSaves();
        Checks.expect(read("leaderboard.txt").equals("30\n"), "new leaderboard file");
        Checks.expect(read("leaderboard.txt.damaged").equals(damaged),
                "saving overwrote the damaged leaderboard");

        String damagedAgain = "not a score either\n";
        Files.writeString(folder.resolve("leaderboard.txt"), damagedAgain);
        DesktopServices.start(userData.toString());
        Checks.expect(read("leaderboard.txt.damaged").equals(damaged)
                        && read("leaderboard.txt.damaged-2").equals(damagedAgain),
                "a second damaged leaderboard replaced the first one set aside");
    }

    // A file that cannot be read at all may still hold good progress: it is neither moved nor
    // written over. A folder in its place stands for a file the process may not read.
    private void anUnreadableFileIsLeftAsItIs() throws IOException {
        Path achievements = folder.resolve("achievements.txt");
        DesktopServices.awaitSaves();
        Files.deleteIfExists(achievements);
        Files.createDirectories(achievements);
        DesktopServices services = DesktopServices.start(userData.toString());
        Brinefall2.callThroughToSubmitAchievements(new String[] {FIRST});
        DesktopServices.awaitSaves();
        Checks.expect(services.isUnlocked(FIRST), "the session lost its unlock");
        Checks.expect(Files.isDirectory(achievements)
                        && !Files.exists(folder.resolve("achievements.txt.damaged")),
                "an unreadable achievements file was moved or written over");
        Files.delete(achievements);
        services.deliverCallbacks();
    }

    // A file far larger than its data can be (an 8 MB board of valid scores) is never read
    // whole: it is set aside like any damaged file and the services start without it.
    private void oversizedAndMalformedFilesAreSetAside() throws IOException {
        record Case(String file, String content) {}
        List<Case> cases = List.of(
                new Case("leaderboard.txt", "1234567\n".repeat(1_400_000)),
                new Case("achievements.txt", (FIRST + "\n").repeat(2_000)),
                new Case("achievements.txt", FIRST + "\n" + "x".repeat(200) + "\n"),
                new Case("achievements.txt", FIRST + "\n\u0007bell\n"));
        for (Case damaged : cases) {
            // The last case's save must not land in this one's folder.
            DesktopServices.awaitSaves();
            try (Stream<Path> files = Files.list(folder)) {
                for (Path file : files.toList()) {
                    Files.delete(file);
                }
            }
            Files.writeString(folder.resolve(damaged.file()), damaged.content());
            DesktopServices services = DesktopServices.start(userData.toString());
            Checks.expect(services.bestScores().isEmpty() && !services.isUnlocked(FIRST),
                    damaged.file() + " of " + damaged.content().length() + " characters was read");
            Checks.expect(read(damaged.file() + ".damaged").equals(damaged.content())
                            && !Files.exists(folder.resolve(damaged.file())),
                    damaged.file() + " of " + damaged.content().length()
                            + " characters was not set aside");
            Brinefall2.submitScore(70);
            Checks.expect(services.bestScores().equals(List.of(70)), "the services stopped");
        }
    }

    private void dontShowAgainSilencesQueuedAndLaterAnnouncements() throws IOException {
        DesktopServices.awaitSaves();
        Files.deleteIfExists(folder.resolve("achievements.txt"));
        DesktopServices services = DesktopServices.start(userData.toString());
        Brinefall2.callThroughToSubmitAchievements(new String[] {FIRST});
        Brinefall2.rateApp();
        Brinefall2.callThroughToDisableAchievementsPopups();
        services.deliverCallbacks();
        Checks.expect(callbacks(services).equals(List.of("callback doneRateAction()")),
                "callbacks after don't show again: " + callbacks(services));

        DesktopServices restarted = DesktopServices.start(userData.toString());
        Brinefall2.callThroughToSubmitAchievements(new String[] {SECOND});
        restarted.deliverCallbacks();
        Checks.expect(restarted.isUnlocked(SECOND), "unlocking stopped with the popups");
        Checks.expect(callbacks(restarted).isEmpty(),
                "don't show again was forgotten: " + callbacks(restarted));
    }

    private void callbacksWaitForTheFrameBoundary() throws IOException {
        DesktopServices.awaitSaves();
        Files.deleteIfExists(folder.resolve("popups-off.txt"));
        Files.deleteIfExists(folder.resolve("achievements.txt"));
        DesktopServices services = DesktopServices.start(userData.toString());
        services.holdRating(true);
        Brinefall2.rateApp();
        Brinefall2.callThroughToSubmitAchievements(new String[] {FIRST, SECOND, FIRST});
        Checks.expect(callbacks(services).isEmpty(), "a callback came inside a host call");
        services.deliverCallbacks();
        Checks.expect(callbacks(services).equals(List.of(
                "callback doAchievementPopup(" + FIRST + ")",
                "callback doAchievementPopup(" + SECOND + ")")),
                "announcements: " + callbacks(services));
        services.finishRating();
        services.deliverCallbacks();
        Checks.expect(callbacks(services).get(2).equals("callback doneRateAction()"),
                "held rating step: " + callbacks(services));
    }

    // The runner draws the services' screens: the board with this run's place, and a note
    // when a score tops it. Requests nobody takes are not kept without end.
    private void screensAreAskedOfTheRunnerWithThisRunsPlace() throws IOException {
        DesktopServices.awaitSaves();
        Files.deleteIfExists(folder.resolve("leaderboard.txt"));
        DesktopServices.start(userData.toString());
        Checks.expect(Brinefall2.takeScreenRequest() == null, "a fresh start asks for a screen");
        Brinefall2.showLeaderboard();
        Brinefall2.submitScore(300);
        Brinefall2.submitScore(500);
        Brinefall2.submitScore(400);
        Brinefall2.showLeaderboard();
        Brinefall2.submitScore(500);
        Brinefall2.showAchievements();
        List<String> asked = new java.util.ArrayList<>();
        for (String screen; (screen = Brinefall2.takeScreenRequest()) != null;) {
            asked.add(screen);
        }
        Checks.expect(asked.equals(List.of("leaderboard -1", "new_best 300", "new_best 500",
                        "leaderboard 1", "achievements")),
                "screens asked: " + asked);

        for (int i = 0; i < 100; ++i) {
            Brinefall2.showAchievements();
        }
        int kept = 0;
        while (Brinefall2.takeScreenRequest() != null) {
            ++kept;
        }
        Checks.expect(kept == 16, "screen requests kept: " + kept);
    }

    private static List<String> callbacks(DesktopServices services) {
        return services.calls().stream()
                .filter(call -> call.direction() == HostCall.Direction.TO_GAME)
                .map(HostCall::toString)
                .toList();
    }

    private String read(String name) throws IOException {
        return Files.readString(folder.resolve(name), StandardCharsets.UTF_8);
    }
}
