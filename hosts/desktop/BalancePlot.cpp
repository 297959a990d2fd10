/*
 * Draws the balance report as one picture: survival curves above, death bars below, a title and a
 * legend on top. Lines and bars all go into one Strokes node and texts become label nodes beside
 * it, under a single root that is drawn once and written as a PNG. The distance scale is chosen
 * first from both reports, so their curves can be compared directly. An older report is optional
 * everywhere, and a null pointer leaves out its curve, bars and legend entry.
 */
#include "hosts/desktop/BalancePlot.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "Classes/screens/GameFieldBaseScene.h"
#include "engine/core/AutoreleasePool.h"
#include "hosts/desktop/BalanceReport.h"
#include "hosts/desktop/PictureCanvas.h"
#include "hosts/desktop/Strokes.h"

namespace brinefall {

namespace {

using engine::Color3B;
using engine::Color4B;
using engine::Rect;
using engine::Vec2;

constexpr int kWidth = 1200;
constexpr int kHeight = 800;
// Rectangles are x, y, width, height with y growing upwards: the curves fill 90 to 1160 across and
// 360 to 730 up.
const Rect kCurveArea(90, 360, 1070, 370);
// The space left of x = 420 holds the names of the kinds.
const Rect kBarArea(420, 40, 700, 250);
constexpr float kTextHeight = 20;
const Color3B kInk(40, 44, 52);
const Color4B kAxis(40, 44, 52, 255);
const Color4B kGrid(40, 44, 52, 40);
const Color4B kNewer(30, 110, 200, 255);
const Color4B kOlder(150, 150, 150, 255);
const Color4B kBossMark(230, 120, 30, 200);

std::string percentText(int share) { return std::to_string(share) + " %"; }

int longestDistance(const std::vector<SeedOutcome>& outcomes) {
    int longest = 0;
    for (const SeedOutcome& outcome : outcomes) longest = std::max(longest, outcome.distance);
    return longest;
}

// What the curve panel maps: distances 0 to `span` across, shares 0 to 1 up.
struct CurveScale {
    int span;
    // With a span of 3000, distance 1500 and share 0.5 land at (625, 545). Nothing is clamped, and
    // the span must not be zero.
    Vec2 at(double distance, double share) const {
        return {kCurveArea.minX() + static_cast<float>(distance / span) * kCurveArea.size.width,
                kCurveArea.minY() + static_cast<float>(share) * kCurveArea.size.height};
    }
};

void drawCurveAxes(engine::Node& picture, Strokes& lines, const CurveScale& scale) {
    // Five grid lines, from 0 to 100 % in steps of 25, each labelled to the left of the panel.
    for (int share = 0; share <= 100; share += 25) {
        const Vec2 left = scale.at(0, share / 100.0);
        lines.addLine(left, scale.at(scale.span, share / 100.0), 1, kGrid);
        picture.addChild(pictureLabel(percentText(share), left - Vec2(70, 10), kTextHeight, kInk));
    }
    const int spacing = static_cast<int>(GameFieldBaseScene::kBossSpacing);
    // Every boss is marked; the numbers thin out so that they never run into each other.
    const float pixelsApart = kCurveArea.size.width * static_cast<float>(spacing) / scale.span;
    // Labels need about 60 pixels each. With 40 bosses across the panel they stand 26.75 pixels
    // apart, 60 / 26.75 rounds up to 3, and every third boss gets its numbers.
    const int labelEvery = static_cast<int>(std::ceil(60.0f / pixelsApart));
    for (int distance = spacing, boss = 1; distance <= scale.span; distance += spacing, ++boss) {
        // The mark comes before the label test, so bosses without numbers still get their line.
        lines.addLine(scale.at(distance, 0), scale.at(distance, 1), 2, kBossMark);
        if (boss % labelEvery != 0) continue;
        picture.addChild(pictureLabel(std::to_string(boss), scale.at(distance, 1) + Vec2(-6, 4),
                                      kTextHeight, kInk));
        picture.addChild(pictureLabel(std::to_string(distance),
                                      scale.at(distance, 0) + Vec2(-18, -26), kTextHeight, kInk));
    }
    lines.addLine(scale.at(0, 0), scale.at(scale.span, 0), 2, kAxis);
    lines.addLine(scale.at(0, 0), scale.at(0, 1), 2, kAxis);
    picture.addChild(
        pictureLabel("distance", scale.at(scale.span, 0) + Vec2(-80, -50), kTextHeight, kInk));
}

void drawCurve(Strokes& lines, const CurveScale& scale, const std::vector<SeedOutcome>& outcomes,
               Color4B colour) {
    // The index into the curve is the distance, so each segment joins two neighbouring distances.
    // A curve with fewer than two points draws nothing.
    const std::vector<double> curve = survivalCurve(outcomes, scale.span);
    for (std::size_t d = 1; d < curve.size(); ++d)
        lines.addLine(scale.at(static_cast<double>(d - 1), curve[d - 1]),
                      scale.at(static_cast<double>(d), curve[d]), 3, colour);
}

// A kind missing from one report counts as 0, so a kind that killed only in the other report still
// gets a row.
int deathsOf(const BalanceSummary& summary, const std::string& kind) {
    for (const auto& [name, count] : summary.deaths)
        if (name == kind) return count;
    return 0;
}

// One row per kind that killed in either report, the newer report's order first.
std::vector<std::string> deathKinds(const BalanceSummary& newer, const BalanceSummary* older) {
    std::vector<std::string> kinds;
    for (const auto& [kind, count] : newer.deaths) kinds.push_back(kind);
    if (older)
        for (const auto& [kind, count] : older->deaths)
            if (std::find(kinds.begin(), kinds.end(), kind) == kinds.end()) kinds.push_back(kind);
    return kinds;
}

void drawDeathBars(engine::Node& picture, Strokes& bars, const BalanceSummary& newer,
                   const BalanceSummary* older) {
    picture.addChild(pictureLabel("Deaths by kind", {20, kBarArea.maxY() + 10}, 24, kInk));
    const std::vector<std::string> kinds = deathKinds(newer, older);
    // Without deaths only the heading is left, and the row height below is not divided by zero.
    if (kinds.empty()) return;
    // Starting at 1 keeps the bar length from being divided by zero.
    int most = 1;
    for (const std::string& kind : kinds)
        most = std::max({most, deathsOf(newer, kind), older ? deathsOf(*older, kind) : 0});
    // Up to six kinds get the full 36 pixels; ten kinds share the panel's 250 at 25 each.
    const float row = std::min(36.0f, kBarArea.size.height / static_cast<float>(kinds.size()));
    for (std::size_t i = 0; i < kinds.size(); ++i) {
        const float top = kBarArea.maxY() - row * static_cast<float>(i);
        // The longest bar fills the panel's width: 5 deaths where the most is 20 give 175 of 700
        // pixels. The count stands just after the bar, at the bar's height.
        auto barOf = [&](int count, float y, float height, Color4B colour) {
            const float length = kBarArea.size.width * static_cast<float>(count) / most;
            bars.addRect({kBarArea.minX(), y, length, height}, colour);
            picture.addChild(pictureLabel(std::to_string(count), {kBarArea.minX() + length + 8, y},
                                          height, kInk));
        };
        // Two bars take 0.9 of the row and one takes 0.8; the rest is the gap to the next row.
        const float height = row * (older ? 0.45f : 0.8f);
        // A bar's y is its lower edge, hence one height below the top for the newer bar and two
        // for the older.
        barOf(deathsOf(newer, kinds[i]), top - height, height, kNewer);
        if (older) barOf(deathsOf(*older, kinds[i]), top - 2 * height, height, kOlder);
        picture.addChild(pictureLabel(kinds[i], {20, top - row * 0.8f}, row * 0.7f, kInk));
    }
}

// Beside the title, one entry after the other.
void drawLegend(engine::Node& picture, Strokes& lines, bool comparing) {
    // All entries hang on this point, so moving it moves the whole legend. The compared entry
    // comes last, and leaving it out shifts nothing.
    const Vec2 place(600, kHeight - 26.0f);
    lines.addLine(place + Vec2(20, -12), place + Vec2(20, 12), 2, kBossMark);
    picture.addChild(pictureLabel("boss called", place + Vec2(30, -10), kTextHeight, kInk));
    lines.addLine(place + Vec2(170, 0), place + Vec2(210, 0), 4, kNewer);
    picture.addChild(pictureLabel("this report", place + Vec2(220, -10), kTextHeight, kInk));
    if (!comparing) return;
    lines.addLine(place + Vec2(350, 0), place + Vec2(390, 0), 4, kOlder);
    picture.addChild(pictureLabel("compared", place + Vec2(400, -10), kTextHeight, kInk));
}

}  // namespace

bool drawBalancePlot(const std::string& path, const std::vector<SeedOutcome>& outcomes,
                     const std::vector<SeedOutcome>* older, std::string& error) {
    // The canvas is opened before any node is made, so a failure here leaves nothing to release.
    std::unique_ptr<PictureCanvas> canvas = PictureCanvas::open(kWidth, kHeight, error);
    if (!canvas) return false;
    const int spacing = static_cast<int>(GameFieldBaseScene::kBossSpacing);
    const int longest = std::max(longestDistance(outcomes), older ? longestDistance(*older) : 0);
    // Rounds up to the next whole boss spacing beyond the longest run: with a spacing of 500, a
    // longest run of 1200 gives 1500, and exactly 1000 gives 1500 too. Runs of distance 0 still
    // get one spacing, so the span is never zero.
    const CurveScale scale{std::max(spacing, (longest / spacing + 1) * spacing)};

    engine::Node* picture = engine::Node::create();
    // Holds the root until it has been drawn; the release below is its counterpart.
    picture->retain();
    Strokes* lines = Strokes::create();
    picture->addChild(lines);
    picture->addChild(pictureLabel(
        "Runs still alive against distance (" + std::to_string(outcomes.size()) + " runs)",
        {20, kHeight - 40.0f}, 26, kInk));
    drawCurveAxes(*picture, *lines, scale);
    if (older) drawCurve(*lines, scale, *older, kOlder);
    drawCurve(*lines, scale, outcomes, kNewer);
    drawLegend(*picture, *lines, older != nullptr);
    const BalanceSummary newer = BalanceSummary::of(outcomes);
    const BalanceSummary before = older ? BalanceSummary::of(*older) : BalanceSummary();
    drawDeathBars(*picture, *lines, newer, older ? &before : nullptr);

    const engine::FramePixels pixels = canvas->draw(*picture, {0.97f, 0.97f, 0.95f, 1});
    picture->release();
    // Drained by hand after the release, so the nodes made for this picture do not linger in the
    // pool.
    engine::AutoreleasePool::current().drain();
    if (engine::writePng(pixels, path.c_str())) return true;
    error = "cannot write " + path;
    return false;
}

}  // namespace brinefall
