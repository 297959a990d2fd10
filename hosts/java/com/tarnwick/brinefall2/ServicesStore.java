package com.tarnwick.brinefall2;

import java.io.IOException;
import java.nio.file.Path;
import java.util.ArrayList;
import java.util.Collections;
import java.util.LinkedHashSet;
import java.util.List;
import java.util.Set;

/**
 * What the desktop game services remember for the player, in a folder of the user-data
 * folder: the best scores, the unlocked achievements and the "don't show again" choice. Each
 * is a file of lines, replaced atomically on every change by the {@link StoreWriter}. A file
 * that cannot be read is set aside (never overwritten unread) and the services go on as if it
 * were empty.
 */
final class ServicesStore {
    static final String FOLDER = "game-services";
    static final int LEADERBOARD_SIZE = 10;
    private static final String POPUPS_OFF_LINE = "achievement popups off";
    // Sizes that fit the data with room for hand edits: ten scores are under 150 bytes, and
    // an achievement identifier is 18 characters.
    static final int LEADERBOARD_MAX_BYTES = 4 * 1024;
    static final int ACHIEVEMENTS_MAX_BYTES = 16 * 1024;
    static final int ACHIEVEMENT_ID_MAX_CHARS = 64;

    private final AtomicTextFile leaderboardFile;
    private final AtomicTextFile achievementsFile;
    private final AtomicTextFile popupsOffFile;
    private final List<Integer> bestScores = new ArrayList<>();
    private final Set<String> unlocked = new LinkedHashSet<>();
    private boolean popupsOff;

    /** A store kept only in memory, for a host started without a user-data folder. */
    ServicesStore() {
        this.leaderboardFile = null;
        this.achievementsFile = null;
        this.popupsOffFile = null;
    }

    ServicesStore(Path userData) {
        Path folder = userData.resolve(FOLDER);
        this.leaderboardFile = new AtomicTextFile(folder.resolve("leaderboard.txt"));
        this.achievementsFile = new AtomicTextFile(folder.resolve("achievements.txt"));
        this.popupsOffFile = new AtomicTextFile(folder.resolve("popups-off.txt"));
        loadLeaderboard();
        loadAchievements();
        popupsOff = popupsOffFile.exists();
    }

    List<Integer> bestScores() {
        return Collections.unmodifiableList(bestScores);
    }

    boolean isUnlocked(String id) {
        return unlocked.contains(id);
    }

    boolean popupsOff() {
        return popupsOff;
    }

    /**
     * Keeps the score when it is among the best and answers its place (0 is the best), or
     * -1 when it did not make the board. An equal earlier score keeps the better place.
     */
    int recordScore(int score) {
        int place = 0;
        while (place < bestScores.size() && bestScores.get(place) >= score) {
            ++place;
        }
        if (place >= LEADERBOARD_SIZE) {
            return -1;
        }
        bestScores.add(place, score);
        if (bestScores.size() > LEADERBOARD_SIZE) {
            bestScores.remove(LEADERBOARD_SIZE);
        }
        List<String> lines = new ArrayList<>(bestScores.size());
        for (int best : bestScores) {
            lines.add(Integer.toString(best));
        }
        save(leaderboardFile, lines);
        return place;
    }

    /** The identifiers of `ids` that were not unlocked before, in order; saved at once. */
    List<String> unlock(List<String> ids) {
        List<String> fresh = new ArrayList<>();
        for (String id : ids) {
            if (unlocked.add(id)) {
                fresh.add(id);
            }
        }
        if (!fresh.isEmpty()) {
            save(achievementsFile, new ArrayList<>(unlocked));
        }
        return fresh;
    }

    void turnPopupsOff() {
        if (!popupsOff) {
            popupsOff = true;
            save(popupsOffFile, List.of(POPUPS_OFF_LINE));
        }
    }

    private void loadLeaderboard() {
        List<String> lines = readOrSetAside(leaderboardFile, LEADERBOARD_MAX_BYTES);
        try {
            for (String line : lines) {
                bestScores.add(Integer.parseInt(line));
            }
        } catch (NumberFormatException damaged) {
            bestScores.clear();
            setAside(leaderboardFile, "a line is not a whole number: " + damaged.getMessage());
            return;
        }
        bestScores.sort(Collections.reverseOrder());
        while (bestScores.size() > LEADERBOARD_SIZE) {
            bestScores.remove(bestScores.size() - 1);
        }
    }

    private void loadAchievements() {
        List<String> ids = readOrSetAside(achievementsFile, ACHIEVEMENTS_MAX_BYTES);
        for (String id : ids) {
            if (id.length() > ACHIEVEMENT_ID_MAX_CHARS || id.chars().anyMatch(Character::isISOControl)) {
                setAside(achievementsFile, "a line is not an achievement identifier");
                return;
            }
        }
        unlocked.addAll(ids);
    }

    // Whatever goes wrong while reading, the services start: a damaged file is set aside,
    // anything else leaves the file as it is for this session.
    private static List<String> readOrSetAside(AtomicTextFile file, int maxBytes) {
        try {
            return AtomicTextFile.nonBlank(file.readLines(maxBytes).orElse(List.of()));
        } catch (AtomicTextFile.DamagedException damaged) {
            setAside(file, damaged.getMessage());
            return List.of();
        } catch (IOException | RuntimeException | Error unreadable) {
            System.err.println("game services: " + file.path() + " cannot be read ("
                    + unreadable + "); left as it is, this session keeps its"
                    + " changes in memory");
            return List.of();
        }
    }

    private static void setAside(AtomicTextFile file, String reason) {
        try {
            Path kept = file.setAside();
            System.err.println("game services: " + file.path() + " is damaged (" + reason
                    + "); kept as " + kept + ", starting without it");
        } catch (IOException failed) {
            System.err.println("game services: " + file.path() + " is damaged (" + reason
                    + ") and cannot be set aside: " + failed.getMessage());
        }
    }

    // On the writer's thread: the game never waits for the disk.
    private static void save(AtomicTextFile file, List<String> lines) {
        if (file != null) {
            StoreWriter.shared().save(file, lines);
        }
    }
}
