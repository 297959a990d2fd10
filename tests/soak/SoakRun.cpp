/*
 * Plays the game on simulated time for a set number of rendered frames and gathers event counts,
 * memory samples and the bot's results. In each pass of runSoak's loop HostChaos decides what the
 * host does, PlayBot adds its touches unless it is held, and all of it is delivered before the
 * director runs the frame. EventWatch listens on the engine's event sink throughout and writes
 * into the same SoakResult as the loop, so it is set up before the game starts.
 */
#include "tests/soak/SoakRun.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <memory>

#include "Classes/services/QXGameCenter.h"
#include "Classes/services/QXSettingsController.h"
#include "engine/core/Events.h"
#include "engine/files/UserDefault.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Director.h"
#include "hosts/common/HostInput.h"
#include "hosts/desktop/bot/PlayBot.h"
#include "jni/NativeEntry.h"
#include "tests/support/EngineReset.h"

namespace brinefall {

namespace {

constexpr float kFrameSeconds = 1.0f / 60.0f;
// The saved coin balance, as the game keeps it in the settings store.
constexpr const char* kSavedCoinsKey = "QXP_Coins";

// A save that arrives with coins in it, as a restored backup would.
void giveCoinsToStore(const std::string& userDataDir, int coins) {
    engine::UserDefault store(userDataDir + "/" + engine::UserDefault::kStoreFileName);
    store.setFloatForKey(kSavedCoinsKey, static_cast<float>(coins));
    // Written out here, while this separate store object still exists, so that the game finds the
    // coins in the file.
    store.flush();
}

std::string fieldValue(const std::vector<engine::EventField>& fields, const char* key) {
    for (const engine::EventField& field : fields)
        if (field.key == key) return field.value;
    // A missing key and an empty value look the same to the caller.
    return {};
}

// Watches the game's events: tallies them, notes a rating step to answer, writes the log.
class EventWatch {
public:
    EventWatch(SoakResult& tallies, const std::string& logPath) : result(tallies) {
        if (!logPath.empty()) log = std::make_unique<std::ofstream>(logPath);
        // The sink holds a pointer to this object. That is why the destructor clears the sink and
        // copying is ruled out: an event after the object's end would otherwise reach freed
        // memory.
        engine::setEventSink(
            [this](const std::string& event, const std::vector<engine::EventField>& fields) {
                take(event, fields);
            });
    }
    ~EventWatch() { engine::setEventSink(nullptr); }
    EventWatch(const EventWatch&) = delete;
    EventWatch& operator=(const EventWatch&) = delete;

    void setFrame(long current) { frame = current; }
    // The desktop host ends the rating step at the frame after it was asked for.
    bool takeRateRequest() {
        const bool asked = rateAsked;
        // Reading clears the flag, so several requests before one read get a single answer.
        rateAsked = false;
        return asked;
    }

private:
    void take(const std::string& event, const std::vector<engine::EventField>& fields) {
        const bool scene = event.rfind("scene_", 0) == 0;
        // Scene events are counted per layer: an event scene_x with layer Y is tallied under
        // "scene_x Y", other events under their bare name.
        ++result.gameEvents[scene ? event + " " + fieldValue(fields, "layer") : event];
        // Only noted here, because the sink runs inside the game's own call; the loop answers
        // later, outside it.
        if (event == "host_call" && fieldValue(fields, "method") == "rateApp") rateAsked = true;
        if (!log) return;
        *log << frame << ' ' << event;
        for (const engine::EventField& field : fields)
            *log << ' ' << field.key << '=' << field.value;
        *log << '\n';
    }

    SoakResult& result;
    std::unique_ptr<std::ofstream> log;
    long frame = 0;
    bool rateAsked = false;
};

int unlockedCharacters() {
    int unlocked = 0;
    for (int i = 0; i < QXSettingsController::kMaxCharacters; ++i)
        if (QXSettingsController::shared()->isPlayerUnlocked(i)) ++unlocked;
    return unlocked;
}

void dropCaches() {
    engine::Director::shared().reset();
    dropLoadedAssets();
    engine::Clock::setSource({});
}

// As the host's callback does, logged the same way.
void answerRateStep() {
    engine::emitEvent("host_callback", {engine::textField("method", "doneRateAction")});
    QX::GameCenter::doneRateAction();
}

// The phone's host reports a cancelled set as its own phase; logged like the other input.
void cancel(engine::TouchDispatcher& touches, const std::vector<engine::HostTouch>& set) {
    // Without this, every frame that has no cancels would still send the dispatcher an empty set.
    if (set.empty()) return;
    for (const engine::HostTouch& touch : set)
        engine::emitEvent(
            "input",
            {engine::textField("kind", "cancel"), engine::numberField("id", touch.id),
             engine::numberField("x", touch.pixels.x), engine::numberField("y", touch.pixels.y)});
    // Handled after the events are emitted, so the log shows the cancel ahead of whatever it sets
    // off.
    touches.handleTouchesCancel(set);
}

void summariseRuns(const PlayBot& bot, SoakResult& result) {
    result.runsFinished = static_cast<int>(bot.finishedRuns().size());
    for (const BotRun& run : bot.finishedRuns())
        result.bestDistance = std::max(result.bestDistance, run.distance);
}

}  // namespace

SoakResult runSoak(const SoakSettings& settings) {
    SoakResult result;
    EventWatch watch(result, settings.eventsPath);
    engine::Clock::useSimulatedTime(settings.seed);
    // The save has to be in place before the game is told its folders and starts up.
    giveCoinsToStore(settings.userDataDir, settings.coinsInStore);
    brinefallSetPaths(settings.assetsDir, settings.userDataDir);
    brinefallSurfaceCreated(settings.width, settings.height);
    // No running scene means the start failed: the loop is skipped and the result comes back with
    // started false and no characters counted.
    result.started = engine::Director::shared().getRunningScene() != nullptr;

    PlayBot bot;
    HostChaos chaos(
        settings.seed, settings.tempo,
        engine::Size(static_cast<float>(settings.width), static_cast<float>(settings.height)));
    engine::TouchDispatcher& touches = engine::Director::shared().touchDispatcher();
    // Only rendered frames count towards the goal, so sleeps lengthen the loop without shortening
    // the play.
    while (result.started && result.framesRendered < settings.frames) {
        watch.setFrame(result.framesRendered);
        ChaosFrame host = chaos.next();
        // While held, the bot is not even asked, so its time does not advance on those frames.
        std::vector<HostEvent> events =
            host.botHeld ? std::vector<HostEvent>{} : bot.touchesFor(kFrameSeconds);
        events.insert(events.end(), host.events.begin(), host.events.end());
        // Cancels go first, so in a frame that sends the app to sleep the touches have ended
        // before Background arrives.
        cancel(touches, host.cancelled);
        deliverHostEvents(events);
        // Comes after the Foreground event and before mainLoop, so the first frame after waking
        // already has the new surface.
        if (host.surfaceRecreated) {
            engine::emitEvent("input", {engine::textField("kind", "surface_created")});
            brinefallSurfaceCreated(settings.width, settings.height);
        }
        if (!host.rendered) {
            ++result.framesAsleep;
            continue;
        }
        // Sits below the sleep check, so a request still open when the app sleeps waits for the
        // next rendered frame.
        if (watch.takeRateRequest()) answerRateStep();
        engine::Director::shared().mainLoop(kFrameSeconds);
        // Frame 0 is sampled too: with sampleEvery at 600 the samples fall on 0, 600, 1200 and so
        // on. It must not be 0, whereas 0 for progressEvery turns the progress lines off.
        if (result.framesRendered % settings.sampleEvery == 0) {
            result.resident.push_back({result.framesRendered, residentKib()});
            result.heap.push_back({result.framesRendered, heapInUseKib()});
        }
        if (settings.progressEvery > 0 && result.framesRendered % settings.progressEvery == 0) {
            std::printf("\nsoak: frame %ld, resident %ld KiB, heap in use %ld KiB\n",
                        result.framesRendered, residentKib(), heapInUseKib());
            std::fflush(stdout);
        }
        ++result.framesRendered;
    }
    result.chaos = chaos.tally();
    // Read while the game's state is still loaded, ahead of dropCaches.
    result.charactersUnlocked = result.started ? unlockedCharacters() : 0;
    summariseRuns(bot, result);
    dropCaches();
    return result;
}

}  // namespace brinefall
