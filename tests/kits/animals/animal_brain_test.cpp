/*
 * Runs animals through simulated seconds and checks which state each brain ends in, what its body
 * shows and where its root stands. Small hand-built behaviours with fixed waits try the transition
 * rules one at a time, while herdBehaviour supplies the whole set for fleeing, grazing and
 * swimming. The tests subscribe to onStateChanged, or set the threat, before the first runSeconds,
 * so no decision goes unheard. Frames pass only inside runSeconds and runUntil, which makes every
 * wait here simulated time.
 */
#include "engine/core/engine.hpp"
#include "engine/core/object.hpp"
#include "engine/physics/collider.hpp"
#include "kits/animals/animal_brain.hpp"
#include "kits/animals/animal_controller.hpp"
#include "kits/animals/animal_movement.hpp"
#include "kits/animals/herd_behaviour.hpp"
#include "kits/animals/wild_random.hpp"
#include "support/engine_test.hpp"

#include <gmock/gmock.h>

namespace kb {
namespace {

using namespace herd_states;

/// An animal as the safari places one: its body on the root, its brain and its movement on children.
struct Animal {
    // Plain pointers into the object tree, good only while the root lives. Nothing here deletes
    // what they point at.
    Object* root = nullptr;
    AnimalController* body = nullptr;
    AnimalBrain* brain = nullptr;
    AnimalMovementControl* movement = nullptr;
};

Animal makeAnimal(std::shared_ptr<const AnimalBehaviour> behaviour, int startIn, Vec3 at = {}) {
    // Held until the return, so behaviour, starting state and home size are all set before the
    // parts wake.
    const BuildScope asleep;
    Animal animal;
    animal.root = &Object::create("Zebra");
    animal.root->setPosition(at);
    animal.body = &animal.root->add<AnimalController>();
    animal.brain = &animal.root->addChild("Brain").add<AnimalBrain>();
    animal.brain->behaviour = behaviour;
    // Looked up by id in the very behaviour that the brain follows, so startIn must be the id of
    // one of its states.
    animal.brain->setCurrentState(behaviour->find(startIn));
    animal.movement = &animal.root->addChild("Movement").add<AnimalMovementControl>();
    // Half sizes: the ground is 80 m by 80 m, and the limits of 40 in the fleeing test rest on it.
    animal.movement->homeHalfSize = {40, 40};
    return animal;
}

// Each transition pairs a condition with the id of the state it leads to. An empty list makes a
// state that the brain can't leave by itself.
AiStatePtr stateWith(int id, std::vector<AiTransition> transitions) {
    auto state = std::make_shared<AiState>();
    state->id = id;
    state->name = "State" + std::to_string(id);
    state->transitions = std::move(transitions);
    return state;
}

class AnimalBrains : public EngineTest {
protected:
    std::vector<int> changes;
};

TEST_F(AnimalBrains, TakeTheFirstTransitionThatHoldsAndSayWhichStateTheyEntered) {
    auto behaviour = std::make_shared<AnimalBehaviour>();
    // Equal bounds leave nothing to chance. After 1 s the second and third transitions both hold,
    // and the second wins by its place in the list; the first would need 5 s.
    behaviour->states = {stateWith(0, {{std::make_shared<WaitCondition>(5, 5), 1},
                                       {std::make_shared<WaitCondition>(1, 1), 2},
                                       {std::make_shared<WaitCondition>(1, 1), 3}}),
                         stateWith(1, {}), stateWith(2, {}), stateWith(3, {})};
    Animal animal = makeAnimal(behaviour, 0);
    animal.brain->onStateChanged.subscribe(animal.brain, [&](int id) { changes.push_back(id); });
    runSeconds(0.9);
    EXPECT_THAT(changes, testing::IsEmpty());
    // Brings the total to 1.1 s, just past the wait of 1 s.
    runSeconds(0.2);
    EXPECT_THAT(changes, testing::ElementsAre(2));
    EXPECT_EQ(animal.brain->currentState()->id, 2);
}

TEST_F(AnimalBrains, AStateReplacedAsItIsAnnouncedIsKeptAndNotAnnouncedAgain) {
    auto behaviour = std::make_shared<AnimalBehaviour>();
    behaviour->states = {stateWith(0, {{std::make_shared<WaitCondition>(0.5f, 0.5f), 1}}), stateWith(1, {})};
    // The copy has the same id, 1, but is another object, so the comparison of pointers at the end
    // tells the two apart.
    const AiStatePtr replacement = behaviour->find(1)->copy();
    Animal animal = makeAnimal(behaviour, 0);
    animal.brain->onStateChanged.subscribe(animal.brain, [&](int id) {
        changes.push_back(id);
        // Sets the state from inside its own announcement. Were that announced too, this listener
        // would call itself again and changes would hold more than one entry.
        animal.brain->setCurrentState(replacement);
    });
    runSeconds(2);
    EXPECT_THAT(changes, testing::ElementsAre(1));
    EXPECT_EQ(animal.brain->currentState(), replacement);
}

TEST_F(AnimalBrains, SwitchedOffKeepTheirStateAndDecideNothing) {
    auto behaviour = std::make_shared<AnimalBehaviour>();
    behaviour->states = {stateWith(0, {{std::make_shared<WaitCondition>(0.1f, 0.1f), 1}}), stateWith(1, {})};
    Animal animal = makeAnimal(behaviour, 0);
    animal.brain->setEnabled(false);
    // Ten times the wait, so an enabled brain would long since have moved to state 1.
    runSeconds(1);
    EXPECT_EQ(animal.brain->currentState()->id, 0);
}

TEST_F(AnimalBrains, ACopiedStateSharesItsConditionsUntilOneIsReplaced) {
    const auto behaviour = herdBehaviour(false);
    const AiStatePtr idle = behaviour->find(kIdle);
    auto copy = idle->copy();
    // Compares pointers: the copy has a transition list of its own, whose entries still point at
    // the shared conditions.
    EXPECT_EQ(copy->transitions[1].condition, idle->transitions[1].condition);

    // Copies level by level, first the outer condition and then the wait inside it, putting each
    // copy where the shared one stood. Writing through the shared pointers would change idle as
    // well.
    auto allOf = copy->transitions[1].condition->copy();
    auto& conditions = static_cast<AllOfCondition&>(*allOf).conditions;
    auto wait = conditions[1]->copy();
    // The cast is unchecked: it relies on idle's second transition holding an AllOfCondition whose
    // second part is a WaitCondition.
    static_cast<WaitCondition&>(*wait).minWaitTime = 30;
    conditions[1] = wait;
    copy->transitions[1].condition = allOf;

    const auto& original = static_cast<const AllOfCondition&>(*idle->transitions[1].condition);
    EXPECT_NE(static_cast<const WaitCondition&>(*original.conditions[1]).minWaitTime, 30);
    EXPECT_EQ(original.conditions[0], conditions[0]);
}

TEST_F(AnimalBrains, AHerdAnimalRunsFromItsThreatOnItsOwnGroundAndSettlesOnceClear) {
    Animal animal = makeAnimal(herdBehaviour(false), kIdle);
    Object& car = Object::create("Car");
    // The car stands 8 m behind on z, so fleeing means running towards positive z.
    car.setPosition({0, 0, -8});
    animal.brain->threat = car;
    runSeconds(0.5);
    EXPECT_EQ(animal.brain->currentState()->id, kFlee);
    runSeconds(1.5);
    EXPECT_EQ(animal.body->shownClip(), animal_clips::kRun);
    EXPECT_GT(animal.root->position().z, 4);

    // Driven on after it, it never leaves its ground, and it settles once the car is far.
    for (int i = 0; i < 20; ++i) {
        // Put 6 m behind again on each of 20 rounds, 5 s in all, which presses the animal towards
        // the far edge of its ground.
        car.setPosition(animal.root->position() - 6.0f * kForward);
        runSeconds(0.25);
        EXPECT_LE(std::abs(animal.root->position().z), 40);
        EXPECT_LE(std::abs(animal.root->position().x), 40);
    }
    car.setPosition({0, 0, -500});
    EXPECT_TRUE(runUntil([&] { return animal.brain->currentState()->id != kFlee; }, 6));
    EXPECT_EQ(animal.brain->currentState()->id, kIdle);
}

TEST_F(AnimalBrains, HerdAnimalsLeftAloneWalkGrazeAndRestInTurn) {
    std::vector<Animal> herd;
    for (int i = 0; i < 6; ++i) herd.push_back(makeAnimal(herdBehaviour(false), kIdle, {3.0f * i, 0, 0}));
    std::set<int> seen;
    // One set gathers the states of all six, so the herd must pass through the four between them,
    // not each animal alone.
    for (const Animal& animal : herd)
        animal.brain->onStateChanged.subscribe(animal.brain, [&](int id) { seen.insert(id); });
    runSeconds(120);
    EXPECT_THAT(seen, testing::IsSupersetOf({kIdle, kRest, kGraze, kRoam}));
    EXPECT_FALSE(seen.contains(kFlee));
}

TEST_F(AnimalBrains, ASwimmerKeepsToTheWaterAndSwimsWhereOthersWalk) {
    Animal animal = makeAnimal(herdBehaviour(true), kSwim, {0, 0, 0});
    animal.body->swims = true;
    animal.movement->waterLevel = -0.5f;
    runSeconds(1);
    EXPECT_EQ(animal.body->shownClip(), animal_clips::kSwim);
    // It was placed at y = 0, so it must have sunk by 0.5 plus its swimDepth.
    EXPECT_NEAR(animal.root->position().y, -0.5f - animal.movement->swimDepth, 1e-3);
}

// A herd's wanderings in one run are its own: what an earlier run in the process drew leaves them be.
TEST(WildRandom, StartsAfreshWithEachRun) {
    const auto draws = [] {
        // Each call builds an engine and destroys it on return, so the second call starts after a
        // whole run has already drawn numbers.
        Engine run;
        std::vector<float> drawn;
        for (int i = 0; i < 4; ++i) drawn.push_back(wildRandom().value());
        return drawn;
    };
    EXPECT_EQ(draws(), draws());
}

} // namespace
} // namespace kb
