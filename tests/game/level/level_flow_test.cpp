/*
 * Checks that a level plays the flow registered for its kind, and that the way onward is left to
 * the kind that is running. NotingFlow is registered in place of a kind's own flow and writes the
 * steps into a static list, which the tests read back. The Flows fixture empties that list before
 * a test and restores the registrations after it, because they outlive a single test.
 */
#include "game/level/level_flow.hpp"
#include "support/level_test.hpp"

namespace kb {
namespace {

using namespace ZivGameConstants;

/// A lesson's flow that notes the steps it is asked to take, and takes them.
class NotingFlow : public LevelFlow {
public:
    using LevelFlow::LevelFlow;
    // Static because the factory gives the flow away as a unique_ptr: a test holds no instance to
    // ask, and entries pile up over several levels until something clears them.
    inline static std::vector<std::string> steps;

    void start() override {
        steps.emplace_back("start");
        LevelFlow::start();
    }
    // The base is deliberately not called, so no results scene takes the level's place and Plain
    // is still loaded after the win.
    void showResults() override { steps.emplace_back("results"); }
    OnwardBy goOnward(Onward way) override {
        steps.emplace_back(way == Onward::Replay ? "replay" : "other way on");
        return OnwardBy::Taken;
    }
};

/// Gives lessons and bus parking their own flows back afterwards, for the tests that follow in this process.
class Flows : public LevelTest {
protected:
    Flows() { NotingFlow::steps.clear(); }
    ~Flows() override {
        LevelFlow::define("lesson", {});
        registerLevelKinds();
    }
};

TEST_F(Flows, AKindPlaysTheFlowDefinedForItAndNoOther) {
    const auto noting = [](GameManager& level) { return std::make_unique<NotingFlow>(level); };
    // Replacing another kind's flow first shows that a lesson does not pick up whatever was
    // defined last.
    LevelFlow::define("bus_parking", noting);
    loadLevel();
    EXPECT_EQ(dynamic_cast<NotingFlow*>(&level().flow()), nullptr);

    LevelFlow::define("lesson", noting);
    startLevel();
    ASSERT_NE(dynamic_cast<NotingFlow*>(&level().flow()), nullptr);
    EXPECT_TRUE(car().activeControl);
    level().Winthegame();
    EXPECT_EQ(NotingFlow::steps, (std::vector<std::string>{"start", "results"}));
    EXPECT_TRUE(SceneManager::isLoaded("Plain")) << "the flow shows the results in its own way";
}

TEST_F(Flows, TheWaysOnFromALevelAreTheRunningKindsToTake) {
    using enum LevelFlow::OnwardBy;
    EXPECT_EQ(goOnwardFromLevel(LevelFlow::Onward::Replay), Lesson) << "with no level running";
    startLevel();
    EXPECT_EQ(goOnwardFromLevel(LevelFlow::Onward::Next), Lesson) << "a chapter's lesson goes on as a lesson";
    gameMode = GameMode::FREE_DRIVE;
    EXPECT_EQ(goOnwardFromLevel(LevelFlow::Onward::Replay), Stay) << "a kind with no way of its own yet stays";

    NotingFlow::steps.clear();
    LevelFlow::define("lesson", [](GameManager& level) { return std::make_unique<NotingFlow>(level); });
    gameMode = GameMode::School;
    startLevel();
    EXPECT_EQ(goOnwardFromLevel(LevelFlow::Onward::Replay), Taken);
    EXPECT_EQ(NotingFlow::steps.back(), "replay");
}

} // namespace
} // namespace kb
