/*
 * Feeds host events through deliverHostEvents into a running scene and checks what a layer
 * receives. The recording layer turns each touch set into a line of text, so grouping and order
 * can be compared as plain lists. The view and director are shared by the whole process: the
 * fixture sets them up before each test and resets the director after it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/Director.h"
#include "engine/platform/View.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "hosts/desktop/HostInput.h"

namespace {

using brinefall::HostEvent;

// Writes each touch set it gets as "began 1,2" with the touches' ids.
class RecordingLayer : public engine::Layer {
public:
    static RecordingLayer* create() {
        auto* layer = new RecordingLayer();
        return engine::autoreleasedIfInitialised(layer, layer->init());
    }
    void touchesBegan(const engine::TouchSet& set) override { record("began", set); }
    void touchesMoved(const engine::TouchSet& set) override { record("moved", set); }
    void touchesEnded(const engine::TouchSet& set) override { record("ended", set); }

    std::vector<std::string> sets;
    engine::Vec2 lastLocation;

private:
    // The first id follows a space and later ones a comma, so touches 1 and 2 give "began 1,2".
    // The set must not be empty, because its last touch supplies the location.
    void record(const char* phase, const engine::TouchSet& set) {
        std::string line = phase;
        for (std::size_t i = 0; i < set.size(); ++i)
            line += (i ? "," : " ") + std::to_string(set[i]->id());
        sets.push_back(line);
        lastLocation = set.back()->location();
    }
};

HostEvent touch(HostEvent::Kind kind, int id, float x = 0, float y = 0) {
    return HostEvent::touch(kind, id, x, y);
}

class HostInputTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::View& view = engine::View::shared();
        view.setFrameSize(engine::Size(960, 640));
        // 640 pixels for 320 points makes one point two pixels, the scale behind the location test
        // below.
        view.setDesignResolutionSize(480, 320, engine::ResolutionPolicy::FixedHeight);
        engine::Director::shared().setView(&view);
        layer = RecordingLayer::create();
        // A layer gets no touches until they are enabled, and every list would stay empty.
        layer->setTouchEnabled(true);
        engine::Scene* scene = engine::Scene::create();
        scene->addChild(layer);
        engine::Director::shared().runWithScene(scene);
    }
    void TearDown() override { engine::Director::shared().reset(); }

    // Not owned here: the scene keeps the layer alive, so the pointer is good only until the
    // director is reset.
    RecordingLayer* layer = nullptr;
};

TEST_F(HostInputTest, ConsecutiveTouchesOfOneKindFormOneSet) {
    using K = HostEvent::Kind;
    // Seven events become five sets. Lifting touch 2 separates the moves, so the last move of
    // touch 1 forms a set of its own instead of joining the earlier one.
    EXPECT_TRUE(brinefall::deliverHostEvents({touch(K::TouchDown, 1), touch(K::TouchDown, 2),
                                              touch(K::TouchMove, 1), touch(K::TouchMove, 2),
                                              touch(K::TouchUp, 2), touch(K::TouchMove, 1),
                                              touch(K::TouchUp, 1)}));
    EXPECT_EQ(layer->sets, (std::vector<std::string>{"began 1,2", "moved 1,2", "ended 2", "moved 1",
                                                     "ended 1"}));
}

TEST_F(HostInputTest, PixelsFromTheTopLeftBecomePointsFromTheBottomLeft) {
    brinefall::deliverHostEvents({touch(HostEvent::Kind::TouchDown, 0, 100, 40)});
    // x is 100 / 2 = 50; y is turned over, 320 - 40 / 2 = 300.
    EXPECT_FLOAT_EQ(layer->lastLocation.x, 50);
    EXPECT_FLOAT_EQ(layer->lastLocation.y, 300);
}

TEST_F(HostInputTest, QuitStopsDelivery) {
    HostEvent quit;
    quit.kind = HostEvent::Kind::Quit;
    // Quit comes first, so the touch behind it must not reach the layer, and the false result
    // tells the caller to stop.
    EXPECT_FALSE(brinefall::deliverHostEvents({quit, touch(HostEvent::Kind::TouchDown, 1)}));
    EXPECT_TRUE(layer->sets.empty());
}

}  // namespace
