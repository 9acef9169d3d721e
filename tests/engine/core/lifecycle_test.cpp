/*
 * Follows objects, components and scenes from creation to destruction and checks the order of
 * their callbacks. Recorder writes each callback with its object's name into one shared list,
 * which takeCalls() empties, so an expectation covers only what happened since the last one.
 * Updater runs a test's own code once a frame. Many operations wait for a frame, so the tests look
 * both before and after runFrames().
 */
#include "engine/core/application.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/template.hpp"
#include "engine/core/update_timing.hpp"
#include "support/engine_test.hpp"

#include <fmt/format.h>
#include <gmock/gmock.h>

#include <thread>

namespace kb {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

std::vector<std::string> calls;
std::vector<std::string> takeCalls() { return std::exchange(calls, {}); }

struct Recorder : Component {
    void note(const char* what) { calls.push_back(object().name() + ' ' + what); }
    void onAwake() override { note("awake"); }
    void onEnable() override { note("enable"); }
    void onStart() override { note("start"); }
    void onDisable() override { note("disable"); }
    void onDestroy() override { note("destroy"); }
    void onApplicationFocus(bool) override { note("focus"); }
};

struct Updater : Component {
    explicit Updater(std::function<void()> action) : each(std::move(action)) {}
    void onUpdate() override { each(); }
    std::function<void()> each;
};

struct LifecycleTest : EngineTest {
    // The list is shared by the whole program, so notes left by an earlier test must go.
    LifecycleTest() { calls.clear(); }
};

TEST_F(LifecycleTest, WakesInsideTheCallAndIsDestroyedAtTheEndOfTheFrame) {
    const Ref<Object> object = Object::create("a");
    const Ref<Recorder> recorder = object->add<Recorder>();
    EXPECT_THAT(takeCalls(), ElementsAre("a awake", "a enable"));
    Application::setFocused(false);
    object->destroy();
    EXPECT_TRUE(recorder);
    runFrames();
    // Focus is reported at once, before the first frame. Though already marked for destruction,
    // the object still starts in that frame and goes at its end.
    EXPECT_THAT(takeCalls(), ElementsAre("a focus", "a start", "a disable", "a destroy"));

    Object::create("takes the freed slot");
    // Reusing the slot must not bring old references back to life: they stay empty, and using one
    // throws.
    EXPECT_FALSE(object);
    EXPECT_THROW(recorder->enabled(), EmptyReference);
    EXPECT_EQ(Object::liveCount(), 1u);
}

TEST_F(LifecycleTest, AnInactiveObjectWakesWhenFirstActivated) {
    Object& parent = Object::create("parent");
    parent.setActive(false);
    Object& child = parent.addChild("child");
    child.add<Recorder>();
    Object& never = parent.addChild("never");
    // Switched off itself as well as through its parent, this one stays asleep when the parent
    // wakes, and so gives no disable or destroy call either.
    never.setActive(false);
    never.add<Recorder>();
    runFrames();
    EXPECT_TRUE(child.activeSelf() && !child.activeInHierarchy());
    EXPECT_EQ(findObject("child"), nullptr);
    EXPECT_THAT(takeCalls(), IsEmpty());

    parent.setActive(true);
    EXPECT_EQ(findObject("parent/child"), &child);
    parent.destroyNow();
    // No frame ran between waking and destroying, so there is no start.
    EXPECT_THAT(takeCalls(), ElementsAre("child awake", "child enable", "child disable", "child destroy"));
}

TEST_F(LifecycleTest, ASceneWakesWholeBeforeFirstFramesInItsOwnOrder) {
    SceneManager::define("Yard", [](Scene& scene) {
        // The order can still be set after add() because callbacks wait until the whole scene is
        // built. "late" is added first yet comes second, and each kind of callback finishes for
        // both before the next begins.
        scene.add("late").add<Recorder>().executionOrder = 1;
        Template("early", [](Object& root) { root.add<Recorder>(); }).instantiate();
    });
    SceneManager::load("yard");
    runFrames();
    EXPECT_THAT(takeCalls(), ElementsAre("early(Clone) awake", "late awake", "early(Clone) enable", "late enable",
                                         "early(Clone) start", "late start"));
}

TEST_F(LifecycleTest, UpdatesFollowTheEnabledSwitchAndSurviveSelfDestruction) {
    int frames = 0;
    auto& counter = Object::create("counter").add<Updater>([&] { ++frames; });
    Object& suicidal = Object::create("suicidal");
    suicidal.add<Updater>([&] {
        // The object is destroyed in the middle of its own update, yet its memory must last until
        // the callback returns.
        suicidal.destroyNow();
        suicidal.setName("memory is still valid");
    });
    for (const bool enabled : {true, false, true, true}) {
        // Switching there and back each round checks that a component enabled again is not updated
        // twice in a frame. Three of the four rounds end enabled, hence 3.
        counter.setEnabled(!enabled);
        counter.setEnabled(enabled);
        runFrames();
    }
    EXPECT_EQ(frames, 3);
}

TEST_F(LifecycleTest, AnExceptionEndsOneCallbackAndNamesItsObject) {
    bool nextRan = false;
    Object::create("bus").addChild("door").add<Updater>([] { throw std::runtime_error("jammed"); });
    Object::create("next").add<Updater>([&] { nextRan = true; });
    runFrames();
    EXPECT_TRUE(nextRan);
    const auto faults = Faults::take();
    ASSERT_EQ(faults.size(), 1u);
    // The fault carries both the exception's text and the object's full path.
    EXPECT_THAT(faults[0].message, AllOf(HasSubstr("jammed"), HasSubstr("bus/door")));
}

struct Sleeper : Component {
    void onUpdate() override { std::this_thread::sleep_for(std::chrono::milliseconds(20)); }
};

TEST_F(LifecycleTest, TimedUpdatesStillRunAndThrowAsUsualAndAddUpByKind) {
    updateTiming::setEnabled(true);
    int frames = 0;
    Object::create("counter").add<Updater>([&] { ++frames; });
    Object& bus = Object::create("bus");
    bus.addChild("door").add<Updater>([] { throw std::runtime_error("jammed"); });
    Object::create("sleeper").add<Sleeper>();
    runFrames(3);
    const std::map<std::string, double> spent = updateTiming::take();
    updateTiming::setEnabled(false);
    EXPECT_EQ(frames, 3);
    EXPECT_EQ(Faults::take().size(), 3u);
    ASSERT_TRUE(spent.contains("kb::(anonymous namespace)::Sleeper"));
    // Three sleeps of at least 20 milliseconds each.
    EXPECT_GE(spent.at("kb::(anonymous namespace)::Sleeper"), 60);
    // The sleeper's time is charged to its own kind, not to the quick updaters beside it: compared with each other
    // rather than with a fixed figure, which a busy machine could pass over. The sleep is long beside
    // a thrown exception, which a checked build makes slow.
    ASSERT_TRUE(spent.contains("kb::(anonymous namespace)::Updater"));
    EXPECT_LT(spent.at("kb::(anonymous namespace)::Updater"), spent.at("kb::(anonymous namespace)::Sleeper"));

    bus.destroyNow();
    runFrames();
    // With timing off nothing is collected, though the counter still gets its fourth update.
    EXPECT_THAT(updateTiming::take(), IsEmpty());
    EXPECT_EQ(frames, 4);
}

TEST_F(LifecycleTest, LoadsAreDeferredOrderedAndSpareKeptObjects) {
    // The name is captured by value because each builder runs later, after the loop variable is
    // gone. What it creates lands in the scene being built.
    for (const char* name : {"Map", "HUD", "Level"}) SceneManager::define(name, [=](Scene&) { Object::create(name); });
    const Ref<Object> old = Object::create("old");
    const Ref<Object> kept = old->addChild("kept");
    SceneManager::keepAcrossLoads(*kept);

    SceneManager::load("Map");
    SceneManager::loadAdditive("HUD");
    const auto level = SceneManager::loadAdditive("Level");
    // The level is held back, and since requests are carried out in order, the unload of "HUD"
    // waits behind it.
    level->allowActivation = false;
    SceneManager::unload("HUD");
    EXPECT_TRUE(old);
    runFrames(2);
    // The single load destroyed the old object but spared its child, which had been marked to be
    // kept.
    EXPECT_TRUE(!old && kept && !level->isDone);
    EXPECT_EQ(findObject("HUD")->scene().name(), "HUD");

    level->allowActivation = true;
    runFrames();
    EXPECT_TRUE(SceneManager::isLoaded("Level") && !findObject("HUD"));
    EXPECT_EQ(SceneManager::active().name(), "Map");

    const auto missing = SceneManager::load("Nowhere");
    runFrames();
    // A load that fails leaves the current scene in place and reports a fault.
    EXPECT_TRUE(missing->failed && SceneManager::isLoaded("Map"));
    EXPECT_EQ(Faults::take().at(0).kind, Fault::Kind::MissingResource);

    // A kept object that moves into a scene goes when that scene does.
    kept->setPosition({3, 0, 0});
    SceneManager::find("Level")->adopt(*kept);
    EXPECT_EQ(kept->scene().name(), "Level");
    EXPECT_EQ(kept->position(), Vec3(3, 0, 0));
    SceneManager::unload("Level");
    runFrames();
    EXPECT_TRUE(!kept && SceneManager::isLoaded("Map"));
}

TEST_F(LifecycleTest, ASingleLoadFreesTheScenesBeforeItBeforeBuildingTheNext) {
    struct Holder : Component {
        std::shared_ptr<int> held = std::make_shared<int>(1);
    };
    std::weak_ptr<int> held;
    // A weak pointer watches the component's data without keeping it alive, so it expires just
    // when the scene is really freed.
    SceneManager::define("Before", [&](Scene&) { held = Object::create("holder").add<Holder>().held; });
    std::vector<std::string> seen;
    SceneManager::define("After", [&](Scene&) { seen.push_back(held.expired() ? "built, freed" : "built, held"); });
    SceneManager::define("Beside", [&](Scene&) { seen.push_back(held.expired() ? "beside, freed" : "beside, held"); });
    SceneManager::load("Before");
    runFrames();
    ASSERT_FALSE(held.expired());
    const SubscriptionId listening = SceneManager::scenesLeftFor.subscribeUnowned([&](std::string_view next) {
        seen.push_back(fmt::format("left for {}, {}", next, held.expired() ? "freed" : "held"));
    });
    SceneManager::loadAdditive("Beside");
    runFrames();
    SceneManager::load("After");
    runFrames();
    // The listener refers to locals of this test, so it must be gone before they are.
    SceneManager::scenesLeftFor.unsubscribe(listening);
    // The additive load raises no event and frees nothing. The single load frees the old scene
    // first, then tells the listener, then builds the new one.
    EXPECT_THAT(seen, ElementsAre("beside, held", "left for After, freed", "built, freed"));
}

TEST_F(LifecycleTest, ASceneBuiltAsideWakesNothingAndLeavesNothing) {
    const bool* failing = nullptr;
    SceneManager::define("Trial", [&](Scene& scene) {
        scene.add("root").add<Recorder>();
        Object::create("made while building").addChild("child").add<Recorder>();
        // Thrown only after both kinds of object exist, so the failing round has something to
        // clean up.
        if (*failing) throw std::runtime_error("wrong");
    });
    Object::create("already there");
    const std::size_t before = Object::liveCount();
    for (const bool fails : {false, true}) {
        // The builder was defined once and reads this flag through the pointer, which is good only
        // within this round.
        failing = &fails;
        if (fails)
            EXPECT_THROW(SceneManager::buildAside("Trial"), std::runtime_error);
        else
            SceneManager::buildAside("Trial");
        // Only "already there" may remain, whether the build succeeded or threw.
        EXPECT_EQ(rootObjects().size(), 1u);
    }
    runFrames();
    EXPECT_EQ(Object::liveCount(), before);
    EXPECT_THAT(takeCalls(), IsEmpty());
    EXPECT_FALSE(SceneManager::isLoaded("Trial"));
    // An unknown name throws here, whereas load() marks its operation as failed.
    EXPECT_THROW(SceneManager::buildAside("Nowhere"), std::invalid_argument);
}

TEST_F(LifecycleTest, EventsUseASnapshotAndForgetDeadOwners) {
    Event<int> event;
    Object& first = Object::create("first");
    Object& second = Object::create("second");
    int sum = 0;
    event.subscribe(first, [&](int) {
        second.destroyNow();
        event.clear();
        event.subscribeUnowned([&](int value) { sum += 100 * value; });
    });
    event.subscribe(second, [&](int value) { sum += 10 * value; });
    event.subscribe(first, [&](int value) { sum += value; });
    // The first handler destroys the owner of the second, which is skipped. The third still runs
    // from the snapshot although the list was cleared, adding 1, and the new handler waits for the
    // next raise, adding 100 * 2. Together that is 201.
    event.raise(1);
    event.raise(2);
    EXPECT_EQ(sum, 201);
}

TEST_F(LifecycleTest, TransformsComposeAndSurviveReparenting) {
    Object& bus = Object::create("bus");
    Object& seat = bus.addChild("seat", {0, 0, 2});
    EXPECT_EQ(seat.position(), Vec3(0, 0, 2));
    bus.setPose({{10, 0, 0}, euler(0, 90, 0)});
    bus.setLocalScale(Vec3{2});
    // The seat's offset of 2 is doubled by the scale and turned from z to x: 10 + 4 = 14. It was
    // read once before the bus moved, so a stale position would show here.
    EXPECT_LT(glm::distance(seat.position(), {14, 0, 0}), 1e-4f);
    seat.setParent(nullptr);
    // Leaving the parent keeps the place in the world, so the local position becomes the world
    // one.
    EXPECT_LT(glm::distance(seat.localPosition(), {14, 0, 0}), 1e-4f);
    EXPECT_LT(glm::distance(seat.forward(), kRight), 1e-4f);
    seat.setEulerAngles({-10, -20, 30});
    // Angles are read back between 0 and 360, so -10 comes out as 350.
    EXPECT_LT(glm::distance(seat.eulerAngles(), {350, 340, 30}), 1e-2f);
}

} // namespace
} // namespace kb
