package com.tarnwick.brinefall2;

import java.io.IOException;
import java.io.InputStream;
import java.nio.ByteBuffer;
import java.nio.charset.CharacterCodingException;
import java.nio.charset.CodingErrorAction;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.LinkOption;
import java.nio.file.NoSuchFileException;
import java.nio.file.Path;
import java.nio.file.StandardCopyOption;
import java.nio.file.StandardOpenOption;
import java.nio.channels.FileChannel;
import java.util.ArrayList;
import java.util.Arrays;
import java.util.List;
import java.util.Optional;

/**
 * A small UTF-8 text file of lines that is replaced whole: a crash while saving leaves either
 * the old or the new content, never a mix.
 */
final class AtomicTextFile {
    private final Path file;
    // Set when a damaged file could not be moved aside: it must not be overwritten unread.
    // Read by the thread that writes the file.
    private volatile boolean frozen;

    AtomicTextFile(Path file) {
        this.file = file;
    }

    Path path() {
        return file;
    }

    /** The content is there but is not what this file holds: it may be set aside. */
    static final class DamagedException extends IOException {
        private static final long serialVersionUID = 1L;

        DamagedException(String reason, Throwable cause) {
            super(reason, cause);
        }
    }

    /**
     * The lines, or empty when the file does not exist yet. A file larger than `maxBytes` is
     * damaged and is never read whole. A file that cannot be read at all (permissions, a
     * failing disk) is left as it is and never written over in this session: it may hold good
     * progress.
     */
    Optional<List<String>> readLines(int maxBytes) throws IOException {
        byte[] bytes;
        try (InputStream in = Files.newInputStream(file)) {
            bytes = in.readNBytes(maxBytes + 1);
        } catch (NoSuchFileException missing) {
            return Optional.empty();
        } catch (IOException | RuntimeException | Error unreadable) {
            frozen = true;
            throw unreadable;
        }
        if (bytes.length > maxBytes) {
            throw new DamagedException("larger than " + maxBytes + " bytes", null);
        }
        return Optional.of(decodeLines(bytes));
    }

    private static List<String> decodeLines(byte[] bytes) throws DamagedException {
        String text;
        try {
            text = StandardCharsets.UTF_8.newDecoder()
                           .onMalformedInput(CodingErrorAction.REPORT)
                           .onUnmappableCharacter(CodingErrorAction.REPORT)
                           .decode(ByteBuffer.wrap(bytes))
                           .toString();
        } catch (CharacterCodingException damaged) {
            throw new DamagedException("not UTF-8 text", damaged);
        }
        return text.isEmpty() ? List.of() : Arrays.asList(text.split("\\R", -1));
    }

    /** Writes a temporary file beside the target, forces it to disk, then renames it over. */
    void writeLines(List<String> lines) throws IOException {
        if (frozen) {
            throw new IOException("left as it is: it could not be read nor set aside");
        }
        Files.createDirectories(file.getParent());
        Path temporary = file.resolveSibling(file.getFileName() + ".tmp");
        ByteBuffer bytes =
                StandardCharsets.UTF_8.encode(lines.isEmpty() ? "" : String.join("\n", lines) + "\n");
        try (FileChannel channel = FileChannel.open(temporary, StandardOpenOption.WRITE,
                     StandardOpenOption.CREATE, StandardOpenOption.TRUNCATE_EXISTING)) {
            while (bytes.hasRemaining()) {
                channel.write(bytes);
            }
            channel.force(true);
        }
        Files.move(temporary, file, StandardCopyOption.ATOMIC_MOVE,
                StandardCopyOption.REPLACE_EXISTING);
        forceFolder(file.getParent());
    }

    /**
     * Moves a damaged file out of the way, keeping it for the player to recover; an earlier
     * set-aside copy is never replaced.
     */
    Path setAside() throws IOException {
        Path kept = file.resolveSibling(file.getFileName() + ".damaged");
        for (int n = 2; Files.exists(kept, LinkOption.NOFOLLOW_LINKS); ++n) {
            kept = file.resolveSibling(file.getFileName() + ".damaged-" + n);
        }
        try {
            Files.move(file, kept);
        } catch (IOException failed) {
            frozen = true;
            throw failed;
        }
        return kept;
    }

    boolean exists() {
        return Files.exists(file);
    }

    // The rename is only durable once the folder's entry is on disk too.
    private static void forceFolder(Path folder) throws IOException {
        try (FileChannel channel = FileChannel.open(folder, StandardOpenOption.READ)) {
            channel.force(true);
        }
    }

    static List<String> nonBlank(List<String> lines) {
        List<String> kept = new ArrayList<>();
        for (String line : lines) {
            if (!line.isBlank()) {
                kept.add(line.strip());
            }
        }
        return kept;
    }
}
