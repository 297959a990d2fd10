/*
 * Shows a list of problems on a dark band at the top of the screen, over whatever scene is
 * running. Showing builds the notice from wrapped lines and hangs it on the running scene;
 * following moves that same notice when another scene has taken over. The overlay holds its own
 * reference to the notice until it is hidden, replaced or destroyed.
 */
#include "hosts/desktop/ReloadOverlay.h"

#include <algorithm>

#include "engine/platform/Director.h"
#include "engine/scene/Scene.h"
#include "hosts/desktop/PictureCanvas.h"
#include "hosts/desktop/Strokes.h"

namespace brinefall {

namespace {

constexpr int kDepth = 100000;  // above everything a screen draws
constexpr float kLineHeight = 9;
constexpr float kMargin = 6;
constexpr std::size_t kMostLines = 14;
const engine::Color4B kVeil(20, 8, 8, 215);
const engine::Color3B kHeadingColour(255, 150, 120);
const engine::Color3B kTextColour(240, 240, 240);

// Breaks at spaces so that no line is longer than `width` characters (a longer word is cut).
std::vector<std::string> wrapped(const std::string& text, std::size_t width) {
    std::vector<std::string> lines;
    std::string rest = text;
    while (rest.size() > width) {
        // The last space that fits is the break: at width 8, "one two three" gives "one two" and
        // "three".
        std::size_t cut = rest.rfind(' ', width);
        if (cut == std::string::npos || cut == 0) cut = width;
        lines.push_back(rest.substr(0, cut));
        rest = rest.substr(cut == width ? cut : cut + 1);
    }
    lines.push_back(rest);
    return lines;
}

}  // namespace

ReloadOverlay::~ReloadOverlay() { hide(); }

void ReloadOverlay::show(const std::string& heading, const std::vector<std::string>& problems) {
    hide();
    const engine::Size visible = engine::Director::shared().visibleSize();
    // The font's glyphs are about half as wide as they are high.
    const auto columns =
        static_cast<std::size_t>((visible.width - 2 * kMargin) / (kLineHeight * 0.5f));
    std::vector<std::string> lines;
    for (const std::string& problem : problems)
        for (const std::string& line : wrapped(problem, columns)) lines.push_back(line);
    if (lines.size() > kMostLines) {
        // The closing line takes a place too: of 20 lines, 13 stay and the last one reports 7
        // more.
        const std::size_t more = lines.size() - kMostLines + 1;
        lines.resize(kMostLines - 1);
        lines.push_back("... and " + std::to_string(more) + " lines more (brinefall check-config)");
    }

    notice = engine::Node::create();
    // Held here, so that the notice outlives a scene that goes away with it.
    notice->retain();
    // The heading counts as one and a half lines: three lines of text give 4.5 * 9 + 12 = 52.5
    // points.
    const float height = (static_cast<float>(lines.size()) + 1.5f) * kLineHeight + 2 * kMargin;
    Strokes* veil = Strokes::create();
    veil->addRect({0, visible.height - height, visible.width, height}, kVeil);
    notice->addChild(veil);
    float y = visible.height - kMargin - kLineHeight * 1.3f;
    notice->addChild(pictureLabel(heading, {kMargin, y}, kLineHeight * 1.3f, kHeadingColour));
    for (const std::string& line : lines) {
        y -= kLineHeight;
        notice->addChild(pictureLabel(line, {kMargin, y - 2}, kLineHeight, kTextColour));
    }
    // With no scene running yet, the notice stays unattached until a later call finds one.
    followRunningScene();
}

void ReloadOverlay::hide() {
    if (!notice) return;
    notice->removeFromParent();
    notice->release();
    notice = nullptr;
}

void ReloadOverlay::followRunningScene() {
    engine::Scene* running = engine::Director::shared().getRunningScene();
    // Costs little when nothing has changed, so it can be called again and again.
    if (!notice || !running || notice->getParent() == running) return;
    // A node has one parent at a time, so it leaves the old scene first; the reference held here
    // keeps it alive in between.
    notice->removeFromParentAndCleanup(false);
    running->addChild(notice, kDepth);
}

}  // namespace brinefall
