/*
 * Tests how safari animals take up their states and speeds, and how zones switch whole herds on
 * and off. Animals are built asleep, configured and then woken, and a brain is pushed into a state
 * through a real transition, so the settings get to swap in a state with their own pause. Those
 * swapped states and the state configuration are static and shared between animals, so the fixture
 * clears them after each test. The zone tests add physics visitors, and a registry of animals that
 * a running mission hides.
 */
#include "engine/core/object.hpp"
#include "engine/core/resources.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/rigid_body.hpp"
#include "game/data/special_event_state.hpp"
#include "game/events/core/event_kinds.hpp"
#include "game/events/safari/animals/animal_settings.hpp"
#include "game/events/safari/animals/animal_zone.hpp"
#include "game/events/safari/safari_kinds.hpp"
#include "game/level/safari/safari_objects_manager.hpp"
#include "kits/animals/animal_brain.hpp"
#include "kits/animals/animal_controller.hpp"
#include "kits/animals/animal_movement.hpp"
#include "kits/animals/herd_behaviour.hpp"
#include "support/engine_test.hpp"

#include <gmock/gmock.h>

namespace kb {
namespace {

using namespace herd_states;
constexpr int kHerdLayer = 12;

class SafariAnimals : public EngineTest {
protected:
    // The configuration points at states of the same behaviour that the animals' brains use, so a
    // configured start state is one the brain knows. The loader captures this fixture, whose
    // behaviour member is already set when the constructor body runs.
    SafariAnimals() {
        Resources::define<const AnimalStateConfig>(AnimalStateConfig::kResource, [this] {
            return std::make_shared<const AnimalStateConfig>(
                AnimalStateConfig{behaviour->find(kIdle), behaviour->find(kRest), behaviour->find(kRoam)});
        });
        manager = Object::create("Animal Manager").add<AnimalManager>();
    }
    // All of this is static or global and would outlive the fixture. Pause states left in the
    // factory's maps would upset the size checks of a later test, and a running event could hide
    // its animals.
    ~SafariAnimals() override {
        AnimalAIFactory::Reset();
        AnimalManager::stateConfig.reset();
        ZivGameConstants::ResetSpecialEventSubType();
        defineLevelKinds({});
    }

    /// An animal as the park places one, set up by `setUp` before it wakes, with its brain in `editorState`.
    AnimalSettings& addAnimal(Object* group, const std::function<void(AnimalSettings&)>& setUp = {},
                              int editorState = kGraze, std::string name = "Zebra") {
        // The animal wakes only when this scope ends on return, after setUp has run, so the start
        // state, pause times and forceState are in place when the settings first read them.
        const BuildScope asleep;
        Object& root = group ? group->addChild(std::move(name)) : Object::create(std::move(name));
        root.add<AnimalController>().speeds = {1, 2, 3, 8};
        auto& brain = root.addChild("Brain").add<AnimalBrain>();
        brain.behaviour = behaviour;
        brain.setCurrentState(behaviour->find(editorState));
        root.addChild("Movement").add<AnimalMovementControl>();
        auto& settings = root.add<AnimalSettings>();
        if (setUp) setUp(settings);
        return settings;
    }

    /// Enters `id` from wherever the brain is, as a transition would.
    static void enter(AnimalSettings& animal, int id) {
        // A passing state whose one transition has an AllOfCondition with no parts. That holds at
        // once, so a single think() moves the brain on to `id`, even if it was in that state
        // already.
        auto state = std::make_shared<AiState>();
        state->id = 99;
        state->transitions = {{std::make_shared<AllOfCondition>(), id}};
        animal.brain->setCurrentState(state);
        animal.brain->think();
    }

    std::shared_ptr<const AnimalBehaviour> behaviour = herdBehaviour(false);
    Ref<AnimalManager> manager;
};

TEST_F(SafariAnimals, AnimalsThatPauseAlikeShareOneStateAndAnotherLengthGetsItsOwn) {
    struct Case {
        int state;
        float first, second, third;
    };
    for (const Case& pause : {Case{kRest, 8, 8, 8.5f}, Case{kIdle, 4, 4, 4.5f}}) {
        // The returned function outlives this call, so `seconds` is captured by value; by
        // reference it would dangle.
        const auto timed = [&](float seconds) {
            return [&, seconds](AnimalSettings& animal) {
                animal.setRestTime = animal.setIdleTime = true;
                animal.restTime = animal.idleTime = seconds;
            };
        };
        AnimalSettings& first = addAnimal(nullptr, timed(pause.first));
        AnimalSettings& second = addAnimal(nullptr, timed(pause.second));
        AnimalSettings& third = addAnimal(nullptr, timed(pause.third));
        for (AnimalSettings* animal : {&first, &second, &third}) enter(*animal, pause.state);

        const AiStatePtr base = behaviour->find(pause.state);
        EXPECT_EQ(first.brain->currentState(), second.brain->currentState());
        EXPECT_NE(first.brain->currentState(), third.brain->currentState());
        // The animal gets a copy and not the template, since the template is shared by all brains
        // on this behaviour. The copy keeps the id, so transitions that name it by id still work.
        EXPECT_NE(first.brain->currentState(), base);
        EXPECT_EQ(first.brain->currentState()->id, pause.state);
        // Two lengths make two entries, not three, because the first two animals share one. Both
        // times are set on each animal, but only the state it enters is made: 2 after the rest
        // pass, and 2 more from the idle pass make 4.
        EXPECT_EQ(AnimalAIFactory::restStateMaps.size() + AnimalAIFactory::idleStateMaps.size(),
                  pause.state == kRest ? 2u : 4u);
    }
    // The template itself still waits as it did.
    const auto& rest = static_cast<const WaitCondition&>(*behaviour->find(kRest)->transitions[0].condition);
    EXPECT_EQ(rest.minWaitTime, HerdPauses{}.rest);
}

TEST_F(SafariAnimals, ALengthenedRestLastsItsTimeExactly) {
    AnimalSettings& animal = addAnimal(nullptr, [](AnimalSettings& settings) {
        settings.setRestTime = true;
        settings.restTime = 3;
    });
    enter(animal, kRest);
    // Checks 0.1 s either side of the 3 s rest: still resting at 2.9 s, idle by 3.1 s.
    runSeconds(2.9);
    EXPECT_EQ(animal.brain->currentState()->id, kRest);
    runSeconds(0.2);
    EXPECT_EQ(animal.brain->currentState()->id, kIdle);
}

TEST_F(SafariAnimals, StartInTheConfiguredStateOrKeepTheOneTheyWerePlacedIn) {
    // The configuration holds only idle, rest and roam. Eat and Swim have no entry there, so those
    // animals stay in kGraze, the state addAnimal placed them in.
    const std::pair<AnimalState, int> cases[] = {{AnimalState::Idle, kIdle},
                                                 {AnimalState::Rest, kRest},
                                                 {AnimalState::Locomotion, kRoam},
                                                 {AnimalState::Eat, kGraze},
                                                 {AnimalState::Swim, kGraze}};
    for (const auto& [start, expected] : cases) {
        AnimalSettings& animal = addAnimal(nullptr, [start](AnimalSettings& settings) { settings.startState = start; });
        EXPECT_EQ(animal.brain->currentState()->id, expected) << nameOf(start);
    }
}

TEST_F(SafariAnimals, AForcedStateFreezesTheBrainAndOnlyAWalkerKeepsMoving) {
    for (const auto& [start, moves] : {std::pair{AnimalState::Locomotion, true}, std::pair{AnimalState::Idle, false}}) {
        AnimalSettings& animal = addAnimal(nullptr, [start](AnimalSettings& settings) {
            settings.startState = start;
            settings.forceState = true;
        });
        auto& movement = *animal.object().getInChildren<AnimalMovementControl>();
        // The freeze does not come on waking: the brain still runs after 0.1 s and is off by 0.2
        // s. Movement stays on only for the Locomotion start, as that animal has to go on walking
        // without its brain.
        runSeconds(0.1);
        EXPECT_TRUE(animal.brain->enabled());
        runSeconds(0.1);
        EXPECT_FALSE(animal.brain->enabled()) << nameOf(start);
        EXPECT_EQ(movement.enabled(), moves) << nameOf(start);
    }
}

TEST_F(SafariAnimals, TakeUpASpeedPointsSpeedAtTheirNextChangeOfState) {
    AnimalSettings& animal = addAnimal(nullptr);
    animal.object().add<BoxCollider>(Vec3{1, 1, 2});
    // Kinematic, so that physics does not push or drop the animal out of the speed point, which
    // lies at the same place.
    animal.object().add<RigidBody>().setKinematic(true);
    Object& point = Object::create("Speed Point");
    point.add<BoxCollider>(Vec3{6, 4, 6}).setTrigger(true);
    point.add<SpeedPoint>().speed = 3;
    runFrames(3);
    // The trigger only notes the index in the settings. The controller stays at index 0 until a
    // state is entered and then uses entry 3 of the speeds {1, 2, 3, 8}, which is 8.
    EXPECT_EQ(animal.speedIndex, 3);
    auto& body = animal.object().require<AnimalController>();
    EXPECT_EQ(body.currentSpeedIndex(), 0);
    enter(animal, kRoam);
    EXPECT_EQ(body.currentSpeedIndex(), 3);
    EXPECT_EQ(body.currentSpeed(), 8);

    animal.SetSpeedIndex(1);
    EXPECT_EQ(body.currentSpeedIndex(), 3) << "a set speed too waits for the next change of state";
    enter(animal, kRoam);
    EXPECT_EQ(body.currentSpeedIndex(), 1);
}

TEST_F(SafariAnimals, TheMapsGoingTakesTheSharedStatesAndTheConfigurationWithIt) {
    AnimalSettings& animal = addAnimal(nullptr, [](AnimalSettings& settings) { settings.setRestTime = true; });
    enter(animal, kRest);
    ASSERT_EQ(AnimalAIFactory::restStateMaps.size(), 1u);
    manager->object().destroyNow();
    EXPECT_THAT(AnimalAIFactory::restStateMaps, testing::IsEmpty());
    EXPECT_EQ(AnimalManager::stateConfig, nullptr);
    // The accessor loads the configuration again when the static pointer is empty, so the next map
    // gets one without further setup.
    EXPECT_NE(AnimalManager::StateConfig(), nullptr);
}

class AnimalZones : public SafariAnimals {
protected:
    /// A herd of `names` in a zone of 20 m about the origin, switched by colliders on the herd layer.
    AnimalZone& addZone(const std::vector<std::string>& names) {
        // The zone too sleeps until its fields are set, so on waking it can list the animals of
        // animalGroup. The herd is a separate object and not a child of the zone, so hiding it
        // leaves the trigger working.
        const BuildScope asleep;
        Object& group = Object::create("Herd");
        for (const std::string& name : names) addAnimal(&group, {}, kGraze, name);
        Object& area = Object::create("Zone");
        area.add<BoxCollider>(Vec3{20, 10, 20}).setTrigger(true);
        auto& zone = area.add<AnimalZone>();
        zone.animalGroup = group;
        zone.enabledOnlyByPlayerVehicle = false;
        zone.triggerLayer = layerBit(kHerdLayer);
        return zone;
    }

    Object& addVisitor(Vec3 at, int layer = kHerdLayer) {
        Object& visitor = Object::create("Visitor");
        visitor.setPosition(at);
        visitor.setLayer(layer);
        visitor.add<SphereCollider>(1);
        visitor.add<RigidBody>().setKinematic(true);
        return visitor;
    }

    // Reads activeInHierarchy, so an animal counts as hidden both when it is switched off itself
    // and when its group is.
    static std::vector<bool> shown(const AnimalZone& zone) {
        std::vector<bool> active;
        for (const Ref<Object>& animal : zone.animals) active.push_back(animal->activeInHierarchy());
        return active;
    }
};

TEST_F(AnimalZones, ListTheGroupsAnimalsAndShowThemOnlyWhileAMatchingColliderIsInside) {
    AnimalZone& zone = addZone({"Zebra 1", "Zebra 2"});
    ASSERT_EQ(zone.animals.size(), 2u);
    EXPECT_EQ(zone.animals[1]->name(), "Zebra 2");
    zone.SetEnabled(false);

    // Stands in the middle of the zone but on layer 3, which is not in the zone's layer mask, so
    // the herd must stay hidden.
    addVisitor({0, 0, 0}, 3);
    runFrames(2);
    EXPECT_FALSE(zone.animalGroup->activeSelf());
    // The box reaches 10 m from the origin, so this visitor of radius 1 waits outside at 30. The
    // next one, at the origin, turns the herd on and stays there to the end, which leaves the
    // later exit to this visitor alone.
    Object& visitor = addVisitor({30, 0, 0});
    addVisitor({0, 0, 0});
    runFrames(2);
    EXPECT_TRUE(zone.animalGroup->activeSelf());
    visitor.setPosition({0, 0, 0});
    runFrames(2);
    // Any matching collider that leaves switches the herd off, even with another still inside.
    visitor.setPosition({50, 0, 0});
    runFrames(2);
    EXPECT_FALSE(zone.animalGroup->activeSelf());
}

TEST_F(AnimalZones, LeaveOutAnAnimalThatTheRunningMissionHidesAndOnlyThen) {
    static constexpr LevelKind kRows[] = {
        {.play = LevelKind::Play::Event, .event = SPECIAL_EVENT_SUB_TYPE::SAFARI_JOB, .name = SafariJobKind::name},
        {.play = LevelKind::Play::Event, .event = SPECIAL_EVENT_SUB_TYPE::SAFARI_TOURS, .name = SafariTourKind::name},
    };
    defineLevelKinds(kRows);
    EventKinds::add<SafariJobKind>();
    EventKinds::add<SafariTourKind>();
    struct Case {
        const char* running;
        std::vector<bool> shown;
    };
    const Case cases[] = {
        {SafariJobKind::name, {true, false, true}},
        {"lesson", {true, true, true}},
        {SafariTourKind::name, {true, true, true}},
    };
    for (const Case& c : cases) {
        auto& registry = Object::create("Safari").add<SafariObjectsManager>();
        // Hides Lion 2 for job 4 and Lion 3 for job 5. With event 4 running only Lion 2 goes, and
        // only under the job kind: the tour has the same event number but no entry, and "lesson"
        // is not a safari kind.
        registry.animalDisbaleData = {{ZooPassengerTypes::JOBS, {{4, {"Lion 2"}}, {5, {"Lion 3"}}}}};
        ZivGameConstants::SetRunningEvent(levelKind(c.running));
        specialEventState().currentZooPassngerEventId = 4;
        AnimalZone& zone = addZone({"Lion 1", "Lion 2", "Lion 3"});
        zone.SetEnabled(true);
        EXPECT_EQ(shown(zone), c.shown) << c.running;
        // The herd is a root object of its own, so it has to be destroyed apart from the zone. The
        // registry goes as well, so each case sees only its own.
        registry.object().destroyNow();
        zone.object().destroyNow();
        zone.animalGroup->destroyNow();
    }
    // With no registry on the map nothing is hidden.
    ZivGameConstants::SetRunningEvent(levelKind(SafariJobKind::name));
    // The job kind is running and the event number is still 4 from the loop, so a registry with
    // the same data would hide Lion 2 here.
    AnimalZone& zone = addZone({"Lion 1", "Lion 2"});
    zone.SetEnabled(true);
    EXPECT_EQ(shown(zone), (std::vector<bool>{true, true}));
}

TEST_F(AnimalZones, AnAnimalThatLeftItsGroupIsSwitchedWithTheHerd) {
    AnimalZone& zone = addZone({"Hippo 1", "Hippo 2"});
    // Out of the group, the animal no longer follows the group's switch, so the zone has to switch
    // each listed animal itself. The checks read activeSelf for that reason: it is the animal's
    // own switch.
    zone.animals[0]->setParent(nullptr);
    zone.SetEnabled(false);
    EXPECT_FALSE(zone.animals[0]->activeSelf());
    zone.SetEnabled(true);
    EXPECT_TRUE(zone.animals[0]->activeSelf());
}

} // namespace
} // namespace kb
