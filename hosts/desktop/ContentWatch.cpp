/*
 * Watches the asset folder while the game runs and decides between frames whether changed files
 * may go live. beforeFrame is the one entry: it waits if the run is paced, asks for changed files
 * and passes them to apply. There the checker's report chooses the path: errors leave the game
 * untouched and fill the overlay, while a report without errors hides the overlay and calls
 * reloadContent.
 */
#include "hosts/desktop/ContentWatch.h"

#include <thread>

#include "Classes/checker/ConfigChecker.h"
#include "Classes/common/DensityClass.h"
#include "Classes/common/ScreenDensity.h"
#include "engine/core/Events.h"
#include "engine/core/Log.h"
#include "engine/platform/Director.h"

namespace brinefall {

namespace {

// Two files come out as "a.png, b.png".
std::string listed(const std::vector<std::string>& files) {
    std::string text;
    for (const std::string& file : files) text += (text.empty() ? "" : ", ") + file;
    return text;
}

std::string errorCount(int count) {
    return std::to_string(count) + (count == 1 ? " error" : " errors");
}

// Warnings are left out, as they do not stop a reload either.
std::vector<std::string> errorLines(const ConfigReport& report) {
    std::vector<std::string> lines;
    for (const ConfigReport::Problem& problem : report.problems())
        if (problem.severity == ConfigReport::Severity::Error)
            lines.push_back(ConfigReport::line(problem));
    return lines;
}

}  // namespace

std::unique_ptr<ContentWatch> ContentWatch::open(const std::string& assetsDir, WatchMode mode,
                                                 bool paceFrames, double frameSeconds,
                                                 std::string& error) {
    std::unique_ptr<AssetWatch> files = AssetWatch::open(assetsDir, error);
    if (!files) return nullptr;
    engine::log("Watching %s for changes", assetsDir.c_str());
    // The constructor is private, so std::make_unique could not call it.
    return std::unique_ptr<ContentWatch>(
        new ContentWatch(std::move(files), mode, paceFrames, frameSeconds));
}

// The step is converted once to the steady clock's own ticks, dropping any fraction: with
// nanosecond ticks, 1/60 s becomes 16666666.
ContentWatch::ContentWatch(std::unique_ptr<AssetWatch> files, WatchMode chosen, bool pace,
                           double seconds)
    : watch(std::move(files)),
      mode(chosen),
      paceFrames(pace),
      frameStep(std::chrono::duration_cast<std::chrono::steady_clock::duration>(
          std::chrono::duration<double>(seconds))),
      nextFrame(std::chrono::steady_clock::now()) {}

void ContentWatch::beforeFrame() {
    // The wait comes before the question for changes, so an edit made during it can still land in
    // this frame.
    if (paceFrames) keepPace();
    const std::vector<std::string> files = watch->changedFiles();
    // Before the game has a screen there is nothing to reload into.
    if (!files.empty() && engine::Director::shared().getRunningScene()) apply(files);
    // Done on every frame, changed files or not, because the game can switch scenes by itself.
    overlay.followRunningScene();
}

// The content is checked as the game would read it for this screen, through the search paths
// the game chose at launch.
void ContentWatch::apply(const std::vector<std::string>& files) {
    const DensityClass& density = ScreenDensity::isHd() ? kHdDensity : kSdDensity;
    const ConfigReport report = ConfigChecker::check(density);
    const std::string names = listed(files);
    // The return at the end of this branch comes before any cache is dropped, which is what lets
    // the game play on with its loaded content.
    if (report.hasErrors()) {
        report.log();
        engine::log("Content not reloaded (%s): %s; the game plays on with what it had",
                    names.c_str(), errorCount(report.errorCount()).c_str());
        engine::emitEvent("content_rejected", {engine::textField("files", names),
                                               engine::numberField("errors", report.errorCount())});
        overlay.show("Not reloaded: " + errorCount(report.errorCount()) +
                         " in the changed content (the game plays on with what it had)",
                     errorLines(report));
        return;
    }
    // A message from an earlier rejected change no longer holds once the content passes.
    overlay.hide();
    const std::string screen = reloadContent(files, mode);
    engine::log("Content reloaded (%s)%s%s", names.c_str(), screen.empty() ? "" : ": rebuilt ",
                screen.c_str());
    engine::emitEvent("content_reloaded",
                      {engine::textField("files", names), engine::textField("screen", screen),
                       engine::textField("run", mode == WatchMode::KeepRun ? "keep" : "restart")});
}

void ContentWatch::keepPace() {
    // Steps from the planned time and not from now, so small delays in waking do not add up. With
    // a step of 16 ms, a frame that is 50 ms late moves the plan to now, and the sleep returns at
    // once.
    nextFrame += frameStep;
    // A frame that ran late is not made up for: the pace starts again from now.
    nextFrame = std::max(nextFrame, std::chrono::steady_clock::now());
    std::this_thread::sleep_until(nextFrame);
}

}  // namespace brinefall
