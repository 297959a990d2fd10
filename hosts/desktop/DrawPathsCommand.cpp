/*
 * Reads the options of draw-paths, has drawPaths fill a picture from the chosen asset folder and
 * writes it as a PNG. The command line and the folder are checked before any drawing, and the
 * first problem ends the command with one message. Status 2 stands for bad arguments, 1 for a
 * failure while drawing or writing.
 */
#include "hosts/desktop/DrawPathsCommand.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

#include "engine/files/FileUtils.h"
#include "hosts/desktop/PathPicture.h"
#include "hosts/desktop/RunnerOptions.h"

namespace brinefall {

namespace {

int fail(const std::string& message, int status) {
    std::fprintf(stderr, "brinefall: %s\n", message.c_str());
    return status;
}

// The size is read as the runner reads its own --size, with the same limits and message.
std::string readSize(const std::string& value, PathsSettings& settings) {
    // Only the size and the error are taken from the parsed options. The size is copied even on an
    // error, which the caller returns at once.
    const ParsedOptions parsed = parseOptions({"--headless", "--frames", "1", "--size", value});
    settings.width = parsed.options.width;
    settings.height = parsed.options.height;
    return parsed.error;
}

std::string parse(const std::vector<std::string>& arguments, PathsSettings& settings,
                  std::string& out) {
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& name = arguments[i];
        // Every option takes a value, so the words go in pairs. This test comes before the name is
        // looked at: an unknown word at the end is told that it needs a value.
        if (i + 1 == arguments.size()) return name + " needs a value (see brinefall --help)";
        const std::string& value = arguments[++i];
        if (name == "--out") {
            out = value;
        } else if (name == "--assets") {
            settings.assetsDir = value;
        } else if (name == "--size") {
            if (std::string error = readSize(value, settings); !error.empty()) return error;
        } else {
            return "draw-paths: unknown option '" + name + "' (see brinefall --help)";
        }
    }
    const std::string suffix = ".png";
    // The name must be longer than the suffix, so ".png" alone is refused, and so is a missing
    // --out. The length test also keeps the subtraction below from wrapping.
    if (out.size() <= suffix.size() ||
        out.compare(out.size() - suffix.size(), suffix.size(), suffix) != 0)
        return "draw-paths needs --out FILE.png";
    return "";
}

}  // namespace

int runDrawPaths(const std::vector<std::string>& arguments) {
    PathsSettings settings;
    std::string out;
    if (std::string error = parse(arguments, settings, out); !error.empty()) return fail(error, 2);
    // With an error code passed in, is_directory answers false instead of throwing when the path
    // cannot be examined; the message is the same either way.
    std::error_code ignored;
    if (!std::filesystem::is_directory(settings.assetsDir, ignored))
        return fail("--assets " + settings.assetsDir + ": no such folder", 2);
    // The asset root has to be in place before drawPaths runs.
    engine::FileUtils::shared().setAssetRoot(settings.assetsDir);
    PathsPicture picture;
    std::string error;
    if (!drawPaths(settings, picture, error)) return fail(error, 1);
    if (!engine::writePng(picture.pixels, out.c_str())) return fail("cannot write " + out, 1);
    std::printf("%zu panels, speed factor after a boss %.2f: %s\n", picture.panels.size(),
                picture.afterBossFactor, out.c_str());
    return 0;
}

}  // namespace brinefall
