/*
 * Draws a chart of the paths that actors fly, as a grid of panels in three sections: the
 * configured obstacles, then the landscape and the portrait trajectory kinds. The game is started
 * with its own drawing off, and one field supplies the prefabs and the target for homing shots.
 * All flights are flown first, while the screen has the shape they need; then the panels are laid
 * out, which gives the picture's height, and only then is a canvas opened and drawn on. Layout and
 * drawing both walk the sections from the top down and must agree on the row heights.
 */
#include "hosts/desktop/PathPicture.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "Classes/actors/Enemy.h"
#include "Classes/actors/Player.h"
#include "Classes/config/TrajectoryKind.h"
#include "Classes/field/GameFieldScene.h"
#include "engine/core/AutoreleasePool.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Director.h"
#include "engine/scene/Sprite.h"
#include "engine/view/View.h"
#include "hosts/desktop/AppStart.h"
#include "hosts/desktop/PictureCanvas.h"
#include "hosts/desktop/Strokes.h"

namespace brinefall {

namespace {

using engine::Color4B;
using engine::Rect;
using engine::Size;
using engine::Vec2;

// The flights stop at this same margin, so a path ends where its panel does.
constexpr float kMargin = 110;        // points shown around the visible area: actors enter at 80
constexpr float kLongestFlight = 20;  // seconds
constexpr int kPictureWidth = 1600;
constexpr float kPad = 8;
constexpr float kTitleHeight = 20;
constexpr float kHeadingHeight = 40;
constexpr int kOtherStarts = 4;
constexpr int kLandscapeColumns = 4;
constexpr int kPortraitColumns = 7;
const engine::Color3B kInk(230, 236, 240);
const Color4B kSea(36, 84, 128, 255);
const Color4B kOutside(24, 40, 58, 255);
const Color4B kTickEdge(10, 14, 20, 255);
const Color4B kOtherPath(255, 226, 80, 70);

// The place a boss fires from, for the kinds that start there, and the rules' names.
Vec2 firingPlace(Size visible) { return {visible.width * 0.85f, visible.height * 0.5f}; }

const char* ruleName(int kind, bool landscape) {
    using namespace TrajectoryKind;
    // The same number can mean another rule in portrait, so the names below are for landscape
    // only.
    if (!landscape) {
        return kind == kStanding ? "standing" : kind == kBossEntry ? "boss entry" : "straight";
    }
    switch (kind) {
        case kBossEntry:
        case kBossEntryHigh:
            return "boss entry";
        case kStanding:
            return "standing, fired";
        case kHoming:
            return "homing, fired";
        case kDipFromTop:
            return "dip from the top";
        case kDipFromBottom:
            return "dip from the bottom";
        case kGrabber:
            return "grabber, fired";
        default:
            return startsAtAGivenPlace(kind) ? "straight, fired" : "straight";
    }
}

// Panels fill the rows from left to right, `columns` to a row. The layout measures one panel for a
// whole row, so the panels of a section must share one visible size.
struct Section {
    std::string heading;
    std::vector<PathPanel> panels;
    int columns;
};

// A point exactly on the edge counts as shown, just as a flight goes on until it is beyond the
// margin.
bool shownInPanel(Vec2 point, Size visible) {
    return point.x >= -kMargin && point.y >= -kMargin && point.x <= visible.width + kMargin &&
           point.y <= visible.height + kMargin;
}

// Flies a panel's kind six times: the main flight, the same start at the slower or faster pace
// after a boss, and four other starts. The prefab, start, visible size and title must be set
// before the call.
void fly(PathPanel& panel, float afterBossFactor) {
    panel.main = flyPath(panel.prefab, panel.start, kMargin, kLongestFlight);
    if (!panel.main.points.empty() && !shownInPanel(panel.main.points.front(), panel.visible))
        panel.title += " (starts beyond the picture)";
    // The seed is kept, so that the two flights differ in speed factor alone.
    FlightStart later = panel.start;
    later.speedFactor = afterBossFactor;
    panel.afterBoss = flyPath(panel.prefab, later, kMargin, kLongestFlight);
    for (int other = 1; other <= kOtherStarts; ++other) {
        FlightStart elsewhere = panel.start;
        // Panel seed 3 gives 301 to 304, so no two panels of a section share these seeds.
        elsewhere.seed = panel.start.seed * 100 + other;
        panel.others.push_back(flyPath(panel.prefab, elsewhere, kMargin, kLongestFlight));
    }
}

// One panel for each configured obstacle, in table order. The title shows the index from 0, as in
// the table, while the seed counts from 1.
Section configuredKinds(GameFieldScene& field, float afterBossFactor) {
    const PrefabTables& tables = field.getPrefabs();
    Section section{std::string("GameInfo.plist: GFO_Obstacles (") +
                        (field.isLandscape() ? "landscape" : "portrait") + ")",
                    {},
                    field.isLandscape() ? kLandscapeColumns : kPortraitColumns};
    for (int index = 0; index < tables.obstacleKindCount; ++index) {
        PathPanel panel;
        panel.prefab = tables.obstacleKinds[index];
        char title[160];
        // A long image name is cut to fit the buffer rather than written past its end.
        std::snprintf(title, sizeof title, "%d  %s  kind %d, %.0f pt/s", index,
                      panel.prefab.imageName, panel.prefab.trajectory,
                      Enemy::generateConstantSpeed(panel.prefab));
        panel.title = title;
        panel.start.seed = index + 1;  // obstacles come with no field and no place
        panel.visible = engine::Director::shared().visibleSize();
        fly(panel, afterBossFactor);
        section.panels.push_back(std::move(panel));
    }
    return section;
}

// Every kind the trajectory code knows for one orientation, flown by the first obstacle kind.
Section everyKind(GameFieldScene& field, bool landscape, float afterBossFactor) {
    // Kinds are numbered from 1, and the last one is included in the loop.
    const int kinds = landscape ? TrajectoryKind::kLandscapeLast : TrajectoryKind::kPortraitLast;
    Section section{std::string("Every kind of path, ") + (landscape ? "landscape" : "portrait") +
                        " (flown by obstacle 0; \"fired\" kinds start where a boss fires)",
                    {},
                    landscape ? kLandscapeColumns : kPortraitColumns};
    const Size visible = engine::Director::shared().visibleSize();
    for (int kind = 1; kind <= kinds; ++kind) {
        PathPanel panel;
        // This is a copy, so changing its trajectory and orientation leaves the field's table as
        // it was. It needs at least one configured obstacle, which drawPaths checks before it
        // calls.
        panel.prefab = field.getPrefabs().obstacleKinds[0];
        panel.prefab.trajectory = kind;
        panel.prefab.landscape = landscape;
        panel.title = "kind " + std::to_string(kind) + ": " + ruleName(kind, landscape);
        panel.start.seed = kind;
        // Every kind gets the field here, since homing ones look up the character through it.
        panel.start.field = &field;
        // The portrait kinds are flown with no given place.
        if (landscape && TrajectoryKind::startsAtAGivenPlace(kind))
            panel.start.given = firingPlace(visible);
        panel.visible = visible;
        fly(panel, afterBossFactor);
        section.panels.push_back(std::move(panel));
    }
    return section;
}

// The portrait kinds fly over a portrait screen: the same one turned on its side.
Section portraitKinds(GameFieldScene& field, const PathsSettings& settings, float factor) {
    engine::View& view = engine::View::shared();
    const int longer = std::max(settings.width, settings.height);
    const int shorter = std::min(settings.width, settings.height);
    // Set before the flights, because everyKind reads the visible size as it begins: settings of
    // 1280 by 720 become a frame of 720 by 1280.
    view.setFrameSize(Size(static_cast<float>(shorter), static_cast<float>(longer)));
    Section section = everyKind(field, false, factor);
    // The frame size is shared by the whole process, so it is put back before anything else uses
    // it.
    view.setFrameSize(
        Size(static_cast<float>(settings.width), static_cast<float>(settings.height)));
    return section;
}

float panelHeight(const PathPanel& panel, float width) {
    const float scale = (width - 2 * kPad) / (panel.visible.width + 2 * kMargin);
    return (panel.visible.height + 2 * kMargin) * scale + kTitleHeight + 2 * kPad;
}

// Places the sections top down; answers the picture's height.
int layOut(std::vector<Section>& sections) {
    // Positions count from the bottom of the picture, so the total height must be known before the
    // first section can be placed at the top.
    float height = 0;
    for (Section& section : sections) {
        height += kHeadingHeight;
        const float width = static_cast<float>(kPictureWidth) / section.columns;
        // Each step is one row, a part-filled last row included: 9 panels in 4 columns stop at 0,
        // 4 and 8, which makes three rows.
        for (std::size_t i = 0; i < section.panels.size(); i += section.columns)
            height += panelHeight(section.panels[i], width);
    }
    float top = height;
    for (Section& section : sections) {
        top -= kHeadingHeight;
        const float width = static_cast<float>(kPictureWidth) / section.columns;
        for (std::size_t i = 0; i < section.panels.size(); ++i) {
            PathPanel& panel = section.panels[i];
            const auto column = static_cast<float>(i % section.columns);
            const float rowHeight = panelHeight(panel, width);
            // `top` is the upper edge of the current row. It moves down only when a later row
            // begins; the last row is taken off after the loop.
            if (i % section.columns == 0 && i > 0) top -= rowHeight;
            panel.scale = (width - 2 * kPad) / (panel.visible.width + 2 * kMargin);
            // This is where the visible area's corner goes, so the padding and the scaled margin
            // are added to the cell's own corner. With the scale of 0.549, column 1 of 400 pixels
            // puts it at 400 + 8 + 60.3.
            panel.fieldOrigin = {column * width + kPad + kMargin * panel.scale,
                                 top - rowHeight + kPad + kMargin * panel.scale};
        }
        if (!section.panels.empty()) top -= panelHeight(section.panels.back(), width);
    }
    // Rounded up, so that a fraction of a pixel does not cut off the top.
    return static_cast<int>(std::ceil(height));
}

void drawFlight(Strokes& lines, const PathPanel& panel, const FlownPath& path, Color4B colour,
                float width) {
    // Each point is joined to the one before it, so a path of one point or none draws nothing.
    for (std::size_t i = 1; i < path.points.size(); ++i)
        lines.addLine(panel.toPicture(path.points[i - 1]), panel.toPicture(path.points[i]), width,
                      colour);
}

void drawTicks(Strokes& lines, const PathPanel& panel, const FlownPath& path, Color4B colour) {
    // In float, 1 / kFrameSeconds can fall just under 60, which a plain cast would turn into 59.
    const auto perSecond = static_cast<std::size_t>(std::lround(1 / FlownPath::kFrameSeconds));
    // Point 0 is the start, so point 60 is where the actor is after one second; the start itself
    // gets no tick.
    for (std::size_t i = perSecond; i < path.points.size(); i += perSecond) {
        // The larger dark dot goes in first and leaves an edge around the coloured one.
        lines.addDot(panel.toPicture(path.points[i]), 9, kTickEdge);
        lines.addDot(panel.toPicture(path.points[i]), 5, colour);
    }
}

// Adds the shapes from back to front: the margin, the visible area, the faint paths, then the two
// main ones and their ticks.
void drawPanel(engine::Node& picture, Strokes& lines, const PathPanel& panel) {
    const Vec2 outsideCorner = panel.toPicture({-kMargin, -kMargin});
    const float side = 2 * kMargin * panel.scale;
    lines.addRect({outsideCorner, Size(panel.visible.width * panel.scale + side,
                                       panel.visible.height * panel.scale + side)},
                  kOutside);
    lines.addRect({panel.fieldOrigin, panel.visible * panel.scale}, kSea);
    for (const FlownPath& other : panel.others) drawFlight(lines, panel, other, kOtherPath, 2);
    // Twice as wide as the main path that follows it, so that it still shows on both sides where
    // the two coincide.
    drawFlight(lines, panel, panel.afterBoss, PathsPicture::kAfterBossPath, 5);
    drawFlight(lines, panel, panel.main, PathsPicture::kMainPath, 2.5f);
    drawTicks(lines, panel, panel.afterBoss, PathsPicture::kAfterBossPath);
    drawTicks(lines, panel, panel.main, PathsPicture::kMainPath);
    const Vec2 titlePlace = panel.toPicture({-kMargin, panel.visible.height + kMargin});
    picture.addChild(pictureLabel(panel.title, titlePlace + Vec2(0, 3), kTitleHeight - 4, kInk));
}

// The actor's picture where it enters, over the lines.
void drawStartPicture(engine::Node& picture, const PathPanel& panel) {
    // The path is empty when no actor could be made, and a prefab without frames has no picture to
    // show.
    if (panel.main.points.empty() || panel.prefab.numFrames == 0 ||
        !shownInPanel(panel.main.points.front(), panel.visible))
        return;
    engine::Sprite* sprite = engine::Sprite::createWithSpriteFrame(panel.prefab.frames[0]);
    sprite->setAnchorPoint({0.5f, 0.5f});
    sprite->setPosition(panel.toPicture(panel.main.points.front()));
    // The actor's own scale is in points, so the panel's scale brings it to the size of the paths.
    sprite->setScale(panel.main.startScale * panel.scale);
    sprite->setRotation(panel.main.startRotation);
    picture.addChild(sprite);
}

void drawLegend(engine::Node& picture, Strokes& lines, float top, float afterBossFactor) {
    char text[96];
    std::snprintf(text, sizeof text, "at speed factor %.2f (what a boss fight leaves)",
                  afterBossFactor);
    // The legend shares the strip of the first section's heading, at its right.
    const Vec2 place(kPictureWidth - 820.0f, top - 26);
    lines.addLine(place, place + Vec2(30, 0), 3, PathsPicture::kMainPath);
    picture.addChild(
        pictureLabel("speed factor 1, a tick a second", place + Vec2(38, -9), 18, kInk));
    lines.addLine(place + Vec2(330, 0), place + Vec2(360, 0), 5, PathsPicture::kAfterBossPath);
    picture.addChild(pictureLabel(text, place + Vec2(368, -9), 18, kInk));
}

void drawAll(engine::Node& picture, const std::vector<Section>& sections, int height,
             float afterBossFactor) {
    Strokes* lines = Strokes::create();
    picture.addChild(lines);
    // The actors' pictures get a node of their own, added after the lines, so that a later panel's
    // shapes do not cover them.
    engine::Node* pictures = engine::Node::create();
    picture.addChild(pictures);
    float top = static_cast<float>(height);
    for (const Section& section : sections) {
        picture.addChild(pictureLabel(section.heading, {kPad, top - kHeadingHeight + 8}, 24, kInk));
        top -= kHeadingHeight;
        for (const PathPanel& panel : section.panels) {
            drawPanel(picture, *lines, panel);
            drawStartPicture(*pictures, panel);
        }
        // The layout gives an empty section its heading and no rows, and front() needs a panel.
        if (section.panels.empty()) continue;
        const float width = static_cast<float>(kPictureWidth) / section.columns;
        // Rounds up to whole rows, as the layout does: 9 panels in 4 columns give (9 + 3) / 4 = 3.
        const std::size_t rows = (section.panels.size() + section.columns - 1) / section.columns;
        top -= panelHeight(section.panels.front(), width) * static_cast<float>(rows);
    }
    drawLegend(picture, *lines, static_cast<float>(height), afterBossFactor);
}

bool startGame(const PathsSettings& settings, std::string& error) {
    // Simulated time is chosen before the application starts, so that its start does not run on
    // the real clock.
    engine::Clock::useSimulatedTime(0);
    engine::Director& director = engine::Director::shared();
    director.setDrawingEnabled(false);
    if (!startApplication(false, settings.width, settings.height)) {
        error = "the game did not start on " + settings.assetsDir +
                ": its configuration has errors (check-config lists them)";
        return false;
    }
    // The splash loads the sheets a tenth of a second in.
    for (int frame = 0; frame < 30; ++frame) director.mainLoop(FlownPath::kFrameSeconds);
    return true;
}

}  // namespace

bool drawPaths(const PathsSettings& settings, PathsPicture& picture, std::string& error) {
    if (!startGame(settings, error)) return false;
    GameFieldScene* field = GameFieldScene::create();
    // The check on the count also covers everyKind, which reads obstacle 0 without asking.
    if (!field || field->getPrefabs().obstacleKindCount == 0) {
        error = "GameInfo.plist: GFO_Obstacles: no obstacle kinds to draw";
        return false;
    }
    // Held because the flights aim through this field and its tables own the frames that the
    // panels draw.
    field->retain();
    // Homing shots aim at the character, waiting where a run starts it.
    field->getPlayer()->setPosition(field->getHomePosition());
    // Needed before any section is flown, as every panel has a flight at this factor.
    picture.afterBossFactor = speedFactorAfterFirstBoss();

    std::vector<Section> sections;
    sections.push_back(configuredKinds(*field, picture.afterBossFactor));
    sections.push_back(everyKind(*field, true, picture.afterBossFactor));
    sections.push_back(portraitKinds(*field, settings, picture.afterBossFactor));
    const int height = layOut(sections);
    std::unique_ptr<PictureCanvas> canvas = PictureCanvas::open(kPictureWidth, height, error);
    if (!canvas) return false;
    engine::Node* root = engine::Node::create();
    root->retain();
    // The sprites use frames owned by the field's tables, so the drawing must be done before the
    // field is released below.
    drawAll(*root, sections, height, picture.afterBossFactor);
    picture.pixels = canvas->draw(*root, {0.08f, 0.1f, 0.13f, 1});
    root->release();
    for (Section& section : sections)
        for (PathPanel& panel : section.panels) {
            panel.start.field = nullptr;  // it goes now
            picture.panels.push_back(std::move(panel));
        }
    field->release();
    engine::AutoreleasePool::current().drain();
    return true;
}

}  // namespace brinefall
