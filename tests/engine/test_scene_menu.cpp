/*
 * Feeds touches to the director's dispatcher as the host would and checks who receives them: the
 * menu item under the finger or the layers that listen. Each fixture scene has a logging layer
 * behind a menu with one item, and a tap shows up as a counted callback, a line in the log or
 * neither. A touch that begins on an item that can be pressed belongs to the menu until it ends,
 * while the others go to the layers. Later tests change callbacks, scenes and children in mid-use
 * to check how long objects stay alive.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/scene/Layer.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "test_scene_support.h"

namespace {

using engine::HostTouch;
using engine::Layer;
using engine::Menu;
using engine::MenuItemSprite;
using engine::Sprite;
using engine::Touch;
using engine::TouchSet;
using engine::Vec2;

// Writes every touch set it receives as "<phase> <id>@x,y ..." lines.
class TouchLog : public Layer {
public:
    // The layer keeps both pointers without owning what they point to, so the vector and the name
    // must outlive it.
    static TouchLog* create(std::vector<std::string>* lines, const char* name) {
        auto* layer = new TouchLog();
        layer->lines = lines;
        layer->name = name;
        return engine::autoreleasedIfInitialised(layer, layer->init());
    }
    bool init() override {
        if (!Layer::init()) return false;
        // Listening is switched on here, so a test that wants a silent layer has to switch it off
        // after creation.
        setTouchEnabled(true);
        return true;
    }
    void touchesBegan(const TouchSet& touches) override { write("began", touches); }
    void touchesMoved(const TouchSet& touches) override { write("moved", touches); }
    void touchesEnded(const TouchSet& touches) override { write("ended", touches); }
    void touchesCancelled(const TouchSet& touches) override { write("cancelled", touches); }

    // One call adds one line however many touches the set holds, so the log also shows how touches
    // were grouped. Coordinates lose their fraction.
    void write(const char* phase, const TouchSet& touches) {
        std::string line = std::string(name) + " " + phase;
        for (const Touch* t : touches) {
            line += " " + std::to_string(t->id()) + "@" +
                    std::to_string(static_cast<int>(t->location().x)) + "," +
                    std::to_string(static_cast<int>(t->location().y));
        }
        lines->push_back(line);
    }

    std::vector<std::string>* lines = nullptr;
    const char* name = "";
};

class SceneMenu : public scenetest::SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        // The table test below calls SetUp again on the same fixture object, so the results of the
        // previous case have to be cleared here.
        lines.clear();
        taps = 0;
        pressedWhileHeld = false;
        scene = engine::Scene::create();
        director().runWithScene(scene);
        field = TouchLog::create(&lines, "field");
        scene->addChild(field);
        item = makeItem([this](engine::Ref*) { ++taps; });
        item->setPosition(100, 100);  // covers x 80..120, y 90..110
        menu = Menu::create({item});
        // At z 5 the menu lies in front of the logging layer and gets the first chance at a touch.
        scene->addChild(menu, 5);
    }

    // The three looks are separate sprites sharing one frame, because a node can have just one
    // parent and the looks are shown and hidden independently.
    MenuItemSprite* makeItem(engine::MenuItem::Callback callback) {
        engine::SpriteFrame* frame = scenetest::makeFrame(40, 20);
        Sprite* pressed = Sprite::createWithSpriteFrame(frame);
        pressed->setColor(engine::Color3B(128, 128, 128));
        return MenuItemSprite::create(Sprite::createWithSpriteFrame(frame), pressed,
                                      Sprite::createWithSpriteFrame(frame), std::move(callback));
    }

    // Points of the 480 x 320 view; the host speaks pixels from the top.
    static HostTouch at(int id, float x, float y) { return {id, Vec2(x, 320 - y)}; }
    engine::TouchDispatcher& touches() { return director().touchDispatcher(); }

    // Goes through one whole touch with id 1. The pressed state is read between begin and move, as
    // moving off the item or lifting the finger would already have cleared it.
    void tap(Vec2 from, Vec2 to) {
        touches().handleTouchesBegin({at(1, from.x, from.y)});
        pressedWhileHeld = item->isSelected();
        touches().handleTouchesMove({at(1, to.x, to.y)});
        touches().handleTouchesEnd({at(1, to.x, to.y)});
    }

public:  // the case table's set-up functions reach these
    // The set-up functions take a SceneMenu&, and C++ does not let a test class derived from it
    // reach protected members through that base type.
    engine::Scene* scene = nullptr;
    TouchLog* field = nullptr;
    MenuItemSprite* item = nullptr;
    Menu* menu = nullptr;
    std::vector<std::string> lines;
    int taps = 0;
    bool pressedWhileHeld = false;
};

// A tap fires if it begins and ends on the item. Beginning outside and ending on it does not
// count, and sliding off does not pass the touch on to the layer. Scaled by 2 the item covers x
// 60..140 and y 80..120, so (135, 115) hits. Turned by 90 degrees it covers x 90..110 and y
// 80..120, so (100, 118) hits and (118, 100), which the unturned item would cover, misses.
TEST_F(SceneMenu, TapsFireOnlyEnabledVisibleItemsReleasedOverThem) {
    const struct {
        const char* name;
        std::function<void(SceneMenu&)> prepare;
        Vec2 from, to;
        bool fires, pressed, layerSees;
    } cases[] = {
        {"tap", nullptr, {100, 100}, {101, 101}, true, true, false},
        {"edge of the item", nullptr, {80, 90}, {80, 90}, true, true, false},
        {"slid off before lifting", nullptr, {100, 100}, {200, 100}, false, true, false},
        {"outside every item", nullptr, {200, 200}, {100, 100}, false, false, true},
        {"disabled item",
         [](SceneMenu& t) { t.item->setEnabled(false); },
         {100, 100},
         {100, 100},
         false,
         false,
         true},
        {"disabled menu",
         [](SceneMenu& t) { t.menu->setEnabled(false); },
         {100, 100},
         {100, 100},
         false,
         false,
         true},
        {"invisible menu",
         [](SceneMenu& t) { t.menu->setVisible(false); },
         {100, 100},
         {100, 100},
         false,
         false,
         true},
        {"invisible item",
         [](SceneMenu& t) { t.item->setVisible(false); },
         {100, 100},
         {100, 100},
         false,
         false,
         true},
        {"scaled item",
         [](SceneMenu& t) { t.item->setScale(2); },
         {135, 115},
         {135, 115},
         true,
         true,
         false},
        {"rotated item, inside",
         [](SceneMenu& t) { t.item->setRotation(90); },
         {100, 118},
         {100, 118},
         true,
         true,
         false},
        {"rotated item, outside",
         [](SceneMenu& t) { t.item->setRotation(90); },
         {118, 100},
         {118, 100},
         false,
         false,
         true},
        {"moved menu",
         [](SceneMenu& t) { t.menu->setPosition(50, 0); },
         {150, 100},
         {150, 100},
         true,
         true,
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Rows with nullptr hold an empty function, and calling one would throw.
        if (c.prepare) c.prepare(*this);
        tap(c.from, c.to);
        EXPECT_EQ(taps, c.fires ? 1 : 0);
        EXPECT_EQ(pressedWhileHeld, c.pressed);
        EXPECT_FALSE(item->isSelected());
        EXPECT_EQ(!lines.empty(), c.layerSees);
        // Each case gets a new scene, item and log. The last SetUp is matched by the TearDown that
        // the test framework runs after the test.
        TearDown();
        SetUp();
    }
}

// Leaving the item does not give up the touch: the item looks pressed again once the finger is
// back, and lifting it there fires.
TEST_F(SceneMenu, PressedLookFollowsTheFingerOverTheItem) {
    Sprite* normal = static_cast<Sprite*>(item->getNormalImage());
    Sprite* pressed = static_cast<Sprite*>(item->getSelectedImage());
    touches().handleTouchesBegin({at(1, 100, 100)});
    EXPECT_TRUE(pressed->isVisible());
    EXPECT_FALSE(normal->isVisible());
    touches().handleTouchesMove({at(1, 300, 100)});
    EXPECT_FALSE(pressed->isVisible());
    touches().handleTouchesMove({at(1, 110, 95)});
    EXPECT_TRUE(pressed->isVisible());
    touches().handleTouchesEnd({at(1, 110, 95)});
    EXPECT_TRUE(normal->isVisible());
    EXPECT_EQ(taps, 1);
}

// The finger is lifted where it went down, so the position would allow a tap and the disabled
// state alone prevents it.
TEST_F(SceneMenu, DisablingWhileHeldShowsTheDisabledLookAndDoesNotFire) {
    touches().handleTouchesBegin({at(1, 100, 100)});
    item->setEnabled(false);
    EXPECT_TRUE(item->getDisabledImage()->isVisible());
    EXPECT_FALSE(item->getSelectedImage()->isVisible());
    touches().handleTouchesEnd({at(1, 100, 100)});
    EXPECT_EQ(taps, 0);
}

// Among layers of equal z the later one comes first, so "nested", inside a layer added after
// "field", is written before it. A set holds just the unclaimed touches of that event: the first
// move reports 1 and 3 to the dispatcher, and the layers hear of 3.
TEST_F(SceneMenu, UnclaimedTouchesReachEveryTouchLayerAsOneSetPerEvent) {
    Layer* play = Layer::create();
    scene->addChild(play);
    play->addChild(TouchLog::create(&lines, "nested"));
    TouchLog* deaf = TouchLog::create(&lines, "deaf");
    deaf->setTouchEnabled(false);
    scene->addChild(deaf);

    touches().handleTouchesBegin({at(1, 100, 100), at(2, 300, 50), at(3, 400, 60)});
    touches().handleTouchesMove({at(1, 101, 100), at(3, 410, 70)});
    // This layer was not there when touches 2 and 3 began, yet it hears their later events.
    // Receivers are therefore those in the scene at the time of the event.
    scene->addChild(TouchLog::create(&lines, "overlay"), 10);
    touches().handleTouchesMove({at(2, 310, 50)});
    touches().handleTouchesEnd({at(1, 101, 100), at(2, 310, 50)});
    touches().handleTouchesCancel({at(3, 410, 70)});

    const std::vector<std::string> expected = {
        // Front-most first; touch 1 began on the item and belongs to the menu.
        "nested began 2@300,50 3@400,60", "field began 2@300,50 3@400,60",
        "nested moved 3@410,70",          "field moved 3@410,70",
        "overlay moved 2@310,50",         "nested moved 2@310,50",
        "field moved 2@310,50",           "overlay ended 2@310,50",
        "nested ended 2@310,50",          "field ended 2@310,50",
        "overlay cancelled 3@410,70",     "nested cancelled 3@410,70",
        "field cancelled 3@410,70",
    };
    EXPECT_EQ(lines, expected);
    EXPECT_EQ(taps, 1);
    // Ended and cancelled touches are both forgotten, including the one the menu had claimed.
    EXPECT_EQ(touches().activeTouchCount(), 0u);
}

TEST_F(SceneMenu, TouchKeepsItsIdentityAndPreviousLocation) {
    struct Watcher : Layer {
        static Watcher* create() {
            auto* layer = new Watcher();
            return engine::autoreleasedIfInitialised(layer, layer->init());
        }
        void touchesBegan(const TouchSet& set) override { first = set[0]; }
        void touchesMoved(const TouchSet& set) override {
            // Compares addresses: the dispatcher has to pass the same Touch object from the
            // beginning to the end of a contact.
            same = set[0] == first;
            previous = set[0]->previousLocation();
            start = set[0]->startLocation();
        }
        Touch* first = nullptr;
        bool same = false;
        Vec2 previous, start;
    };
    Watcher* watcher = Watcher::create();
    watcher->setTouchEnabled(true);
    scene->addChild(watcher);
    touches().handleTouchesBegin({at(7, 10, 20)});
    touches().handleTouchesMove({at(7, 15, 25)});
    // The second move tells the two locations apart. After one move both the previous and the
    // start location would be (10, 20); now the previous one is (15, 25).
    touches().handleTouchesMove({at(7, 30, 5)});
    EXPECT_TRUE(watcher->same);
    EXPECT_EQ(watcher->previous, Vec2(15, 25));
    EXPECT_EQ(watcher->start, Vec2(10, 20));
    touches().handleTouchesEnd({at(7, 30, 5)});
}

TEST_F(SceneMenu, ACallbackMayReplaceItsOwnCallbackWhileItRuns) {
    std::vector<std::string> heard;
    // Long enough to live on the heap, so that a destroyed capture would show.
    const std::string first = "the first tap, heard once and then replaced";
    // The inner call replaces the function that is still running, and `first` is read from its
    // captures afterwards. The item must therefore keep the running callback alive until it
    // returns.
    item->setCallback([this, &heard, first](engine::Ref*) {
        item->setCallback([&heard](engine::Ref*) { heard.push_back("later taps"); });
        heard.push_back(first);
    });
    tap(Vec2(100, 100), Vec2(100, 100));
    tap(Vec2(100, 100), Vec2(100, 100));
    EXPECT_EQ(heard, (std::vector<std::string>{first, "later taps"}));
}

// The pop happens while the dispatcher is still handling the event, with finger 2 left to deliver
// after the menu has dealt with finger 1.
TEST_F(SceneMenu, ACallbackMayPopTheSceneHoldingTheMenu) {
    director().pushScene(engine::Scene::create());
    engine::Scene* top = director().getRunningScene();
    MenuItemSprite* back = makeItem([](engine::Ref*) { director().popScene(); });
    back->setPosition(50, 50);
    top->addChild(Menu::create({back}));
    top->addChild(TouchLog::create(&lines, "top"));
    // Drains the references held by the pool, so that they do not keep the popped scene and its
    // menu alive and hide a premature release.
    engine::AutoreleasePool::current().drain();

    touches().handleTouchesBegin({at(1, 50, 50), at(2, 300, 300)});
    touches().handleTouchesEnd({at(1, 50, 50), at(2, 300, 300)});
    frame();
    EXPECT_EQ(director().getRunningScene(), scene);
    // The lifted finger 2 reaches the layers of the scene that runs after the pop.
    EXPECT_EQ(lines, (std::vector<std::string>{"top began 2@300,300", "field ended 2@300,300"}));
}

// A look that says when it is destroyed.
class WatchedLook : public engine::Node {
public:
    // The flag is written by the destructor, so it must outlive the look.
    static WatchedLook* create(bool* destroyed) {
        auto* look = new WatchedLook();
        look->destroyed = destroyed;
        return engine::autoreleasedIfInitialised(look, look->init());
    }
    ~WatchedLook() override { *destroyed = true; }

private:
    bool* destroyed = nullptr;
};

// The item has to hold its own reference to each look besides the one its list of children holds.
// Otherwise removing the children would destroy looks that later changes of state still use.
TEST_F(SceneMenu, RemovingAnItemsChildrenLeavesItsLooksAliveUntilTheItemGoes) {
    const struct {
        const char* how;
        std::function<void(MenuItemSprite&)> remove;
    } cases[] = {
        {"all children, cleaned up", [](MenuItemSprite& i) { i.removeAllChildren(); }},
        {"all children, kept", [](MenuItemSprite& i) { i.removeAllChildrenWithCleanup(false); }},
        {"each look from its parent",
         [](MenuItemSprite& i) {
             // The three pointers are copied into the list before the loop starts, so removing a
             // look does not disturb the iteration.
             for (engine::Node* look :
                  {i.getNormalImage(), i.getSelectedImage(), i.getDisabledImage()})
                 look->removeFromParent();
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        bool destroyed[3] = {};
        MenuItemSprite* owner = MenuItemSprite::create(WatchedLook::create(&destroyed[0]),
                                                       WatchedLook::create(&destroyed[1]),
                                                       WatchedLook::create(&destroyed[2]), nullptr);
        // The item comes from create() without a lasting owner, so this reference carries it
        // through the drain below until the release at the end.
        owner->retain();
        c.remove(*owner);
        // Gives up the pool's references to the looks. From here on they live through the item
        // alone, which makes the check of the flags meaningful.
        engine::AutoreleasePool::current().drain();
        EXPECT_TRUE(owner->getChildren().empty());
        EXPECT_FALSE(destroyed[0] || destroyed[1] || destroyed[2]);

        // Every change of state touches all three looks.
        owner->selected();
        // The item is disabled while selected, then enabled and unselected, so it passes through
        // its states and ends with the normal look showing.
        owner->setEnabled(false);
        EXPECT_TRUE(owner->getDisabledImage()->isVisible());
        owner->setEnabled(true);
        owner->unselected();
        EXPECT_TRUE(owner->getNormalImage()->isVisible());

        owner->release();
        // The last reference to the item is gone, and the looks have to go with it; a flag still
        // false would mean a leaked reference.
        EXPECT_TRUE(destroyed[0] && destroyed[1] && destroyed[2]);
    }
}

}  // namespace
