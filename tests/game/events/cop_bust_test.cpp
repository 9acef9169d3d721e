/*
 * Checks the cop bust chase and the police pull-over, two features that share little but the
 * police. For the chase it follows the order of levels and suspects, the blows that wear a suspect
 * down, the first end that stands, and the stars, coins and screen that come from that end. For
 * the pull-over it checks when one is due, that it comes once a run, how it slows the game and
 * what a replay starts. The physical cases load a level and let seconds run, while others need
 * only saved values. The time scale, the chase's end type and the session flags are shared, so
 * cases set what they rely on.
 */
#include "engine/core/template.hpp"
#include "engine/core/time.hpp"
#include "engine/physics/rigid_body.hpp"
#include "game/data/constants.hpp"
#include "game/data/links.hpp"
#include "game/data/run_state.hpp"
#include "game/data/saved_tuning.hpp"
#include "game/data/special_event_state.hpp"
#include "game/events/cop_bust/cop_bust_event.hpp"
#include "game/events/cop_bust/cop_bust_level.hpp"
#include "game/events/cop_bust/cop_bust_screens.hpp"
#include "game/level/cop_busting/cop_busting.hpp"
#include "game/level_ui/ways_out.hpp"
#include "game/open_world/bonus_levels/bonus_level_handler.hpp"
#include "support/level_test.hpp"

#include <fmt/format.h>

namespace kb {
namespace {

using namespace ZivGameConstants;
using CopBust::AIController;
using CopBust::CoPBustEndType;
using CopBust::CopBustLevelManager;

// Within this unnamed namespace the class hides the namespace of the same name. The chase's types
// are therefore brought in by the using lines above, and a type not listed there has to be spelt
// out from kb::.
class CopBust : public LevelTest {
protected:
    /// A suspect's car on the plain, 20 m ahead, with that much health.
    AIController& suspectAhead(int health) {
        Object& car = Template::load("CopBustSuspect/hm_hbk_003").instantiate(Pose{{0, 0.5f, 20}, {}});
        AIController& suspect = car.require<AIController>();
        suspect.Init(health);
        // The car is made half a metre up, so it gets a second to settle before its place is
        // measured or it is hit.
        runSeconds(1);
        return suspect;
    }

    /// A heavy box that slides into the suspect from 8 m behind at 10 m/s; it is the player's car if it has its
    /// tag and layer.
    void ram(const AIController& suspect, const char* tag, int layer, float x = 0) {
        Object& rammer = Object::create("Rammer");
        // At 10 m/s the 8 m to the suspect's centre take 0.8 s, so the waits of 1.5 s and more in
        // the test leave time for the blow. The box has no gravity, which keeps it level on its
        // way.
        rammer.setPosition(suspect.object().position() + Vec3{x, 0.3f, -8});
        auto& body = rammer.add<RigidBody>();
        body.mass = 1800;
        body.useGravity = false;
        Object& hull = rammer.addChild("Collider");
        // The tag and layer go on the child that holds the collider, not on the body above it.
        hull.setTag(tag);
        hull.setLayer(layer);
        hull.add<BoxCollider>(Vec3{1.8f, 1.2f, 4.4f});
        body.setVelocity({0, 0, 10});
        rammers.emplace_back(rammer);
    }

    // Takes the old boxes away before the next ram, so they cannot strike again and be counted
    // with it. A box that is already gone is skipped, which is why Refs are kept.
    void clearRammers() {
        for (const Ref<Object>& rammer : rammers)
            if (rammer) rammer->destroyNow();
        rammers.clear();
    }

    std::vector<Ref<Object>> rammers;
};

TEST_F(CopBust, TheEndGivesTheStarsAndCoinsWhateverTheResultIsTold) {
    struct Row {
        CoPBustEndType end;
        int stars;
        int coins;
    };
    // A chase with no recorded end pays the same as an escape.
    for (const Row& row : {Row{CoPBustEndType::BUSTED, 3, 300}, Row{CoPBustEndType::ESCAPED, 1, 150},
                           Row{CoPBustEndType::NONE, 1, 150}}) {
        CopBustLevelManager::coPBustEndType = row.end;
        EXPECT_EQ(CopBustEventResult::CalculateStars(), row.stars);
        // The argument makes no difference: 3 and 1 give the same coins, because the recorded end
        // alone decides.
        EXPECT_EQ(CopBustEventResult::CalculateTotalReward(3), row.coins);
        EXPECT_EQ(CopBustEventResult::CalculateTotalReward(1), row.coins);
    }
    EXPECT_EQ(CopBustEventResult::CalculateBaseReward(2), 0);
    EXPECT_EQ(CopBustEventResult::CalculateBaseReward(9), 0);
}

TEST_F(CopBust, TheResultsReplayAndNextStartTheChaseSayingHowTheLastEnded) {
    // The results screen serves several events, so the running kind has to be set for the chase's
    // own replay and next to be chosen.
    SetRunningEvent(levelKind(SPECIAL_EVENT_SUB_TYPE::COPBUST));
    const std::tuple<const char*, Way, const char*> cases[] = {{"lose", Way::Replay, "interim_replay_lose"},
                                                               {"win", Way::Replay, "interim_replay_win"},
                                                               {"lose", Way::Next, "interim_next_lose"},
                                                               {"win", Way::Next, "interim_next_win"}};
    for (const auto& [reason, way, source] : cases) {
        // The route does nothing, so each way out records its source without starting a level.
        ExitContext context{.tapSource = "interim", .endReason = reason, .route = [] {}};
        WaysOut::take(WaysOut::row(ExitScreen::EventResults, way), context);
        EXPECT_EQ(startLevelSource, source);
    }
    ResetSpecialEventSubType();
}

TEST_F(CopBust, TheChasesComeRoundInOrderAndASavedLevelOutsideThemReadsAsTheFirst) {
    EXPECT_EQ(NextCopBustLevel.get(), 1);
    for (int level = 2; level <= 5; ++level) {
        // Stepping past the fifth chase reads as the first again, so callers may add one without a
        // check of their own.
        NextCopBustLevel = NextCopBustLevel + 1;
        EXPECT_EQ(NextCopBustLevel.get(), level);
    }
    NextCopBustLevel = NextCopBustLevel + 1;
    EXPECT_EQ(NextCopBustLevel.get(), 1);
    // Both 0 and 40 read as 1: a value outside the range goes back to the start, not to the nearer
    // end.
    for (const int stored : {0, -3, 6, 40}) {
        store::write<int>("nextCopBustLevel", stored, Flush::Now);
        EXPECT_EQ(NextCopBustLevel.get(), 1) << stored;
    }
}

TEST_F(CopBust, EachChaseTakesItsSuspectsInTurnFromWhereItWasLeft) {
    CopBustEventData three;
    three.eventId = 4;
    three.aiVehicles = {"a", "b", "c"};
    // The calls stand in a braced list, which C++ evaluates from left to right, so the four names
    // come out in the order they were drawn.
    EXPECT_EQ((std::vector{three.GetNextAIVehicle(), three.GetNextAIVehicle(), three.GetNextAIVehicle(),
                           three.GetNextAIVehicle()}),
              (std::vector<std::string>{"a", "b", "c", "a"}));
    // An index past the list starts again at the first suspect. Taking 7 modulo 3 would give 1 and
    // so "b", but "a" is wanted, with 1 saved for the next turn.
    store::write<int>("CB_AIVehicleIndex_4", 7, Flush::Now);
    EXPECT_EQ(three.GetNextAIVehicle(), "a");
    EXPECT_EQ(store::read<int>("CB_AIVehicleIndex_4", -1), 1);
    CopBustEventData one;
    one.eventId = 2;
    one.aiVehicles = {"only"};
    EXPECT_EQ(one.GetNextAIVehicle(), "only");
    EXPECT_EQ(one.GetNextAIVehicle(), "only");
    // With a single suspect the next index wraps straight back to 0.
    EXPECT_EQ(store::read<int>("CB_AIVehicleIndex_2", -1), 0);
    EXPECT_EQ(CopBustEventData{}.GetNextAIVehicle(), "");
}

TEST_F(CopBust, OnlyThePlayersRamsCountAndEachNeedsItsOwnMomentApart) {
    loadLevel();
    AIController& suspect = suspectAhead(2);
    int busts = 0;
    AIController::OnAIDeath.subscribe(Ref<const Referable>(suspect), [&busts] { ++busts; });
    const Vec3 at = suspect.object().position();

    // One box has the right tag and the wrong layer, the other the reverse, so both are needed for
    // a blow to count. The boxes are 1.8 m wide with centres 2.4 m apart, so they do not touch
    // each other.
    ram(suspect, "Car", 0, -1.2f);
    ram(suspect, "Obstacles", PLAYER_LAYER, 1.2f);
    runSeconds(2);
    EXPECT_EQ(suspect.CurrentHealth(), 2) << "neither is the player's car";
    // Proves that the boxes arrived. Without it, full health could simply mean that they had
    // missed.
    EXPECT_GT(glm::distance(suspect.object().position(), at), 1) << "a ram pushes the suspect";
    clearRammers();

    ram(suspect, "Car", PLAYER_LAYER);
    runSeconds(1.5);
    EXPECT_EQ(suspect.CurrentHealth(), 1);
    EXPECT_EQ(busts, 0);
    clearRammers();
    // Two blows a moment apart count once.
    suspect.object().get<RigidBody>()->setVelocity({});
    ram(suspect, "Car", PLAYER_LAYER, -0.4f);
    ram(suspect, "Car", PLAYER_LAYER, 0.4f);
    runSeconds(1.5);
    EXPECT_EQ(suspect.CurrentHealth(), 0);
    EXPECT_EQ(busts, 1);
}

TEST_F(CopBust, TheFirstEndStandsAndMovesTheOrderOnOnce) {
    loadLevel();
    auto& chase = Object::create("Chase").add<CopBustLevelManager>();
    runFrames();
    // The end type is static and may hold the result of an earlier case, so it is cleared before
    // the first end is reported.
    CopBustLevelManager::coPBustEndType = CoPBustEndType::NONE;
    chase.CopBustLevelEnd(CoPBustEndType::BUSTED);
    // This second end must change nothing: the result stays busted with its 300 coins, and the
    // next level moves from 1 to 2 and not to 3.
    chase.CopBustLevelEnd(CoPBustEndType::ESCAPED);
    EXPECT_TRUE(chase.isCopBustEnded());
    EXPECT_EQ(CopBustLevelManager::coPBustEndType, CoPBustEndType::BUSTED);
    EXPECT_EQ(CopBustEventResult::CalculateTotalReward(3), 300);
    EXPECT_EQ(NextCopBustLevel.get(), 2);
    EXPECT_EQ(level().currentGameState, State::OTHER);
}

/// Either end slows the game to a tenth, shows its own screen after half a second of real time for two more, then
/// gives the game its pace back before the results.
TEST_F(CopBust, TheEndScreenPlaysInSlowMotionForItsRealTimeThenRestoresThePace) {
    loadLevel();
    for (const CoPBustEndType end : {CoPBustEndType::BUSTED, CoPBustEndType::ESCAPED}) {
        auto& handler = Object::create("EndScreen").add<kb::CopBust::CopBustEndScreenHandler>();
        handler.bustedScreenUI.screenRoot = Object::create("Busted");
        handler.escapedScreenUI.screenRoot = Object::create("Escaped");
        runFrames();
        const Object& shown =
            *(end == CoPBustEndType::BUSTED ? handler.bustedScreenUI : handler.escapedScreenUI).screenRoot;
        const Object& other =
            *(end == CoPBustEndType::BUSTED ? handler.escapedScreenUI : handler.bustedScreenUI).screenRoot;
        int calls = 0;
        // The callback is what leads on to the results. It is counted because it must come once,
        // after the pace is back.
        handler.TriggerEndScreen(end, [&calls] { ++calls; });
        runFrames();
        EXPECT_FLOAT_EQ(Time::scale(), 0.1f);
        EXPECT_FALSE(shown.activeSelf());
        // These seconds must be real ones. Counted in game time at a tenth of the pace, the half
        // second before the screen would last five.
        runSeconds(0.6);
        EXPECT_TRUE(shown.activeSelf());
        EXPECT_FALSE(other.activeSelf());
        EXPECT_FLOAT_EQ(Time::scale(), 0.1f) << "still slowed while the screen shows";
        // Makes 2.6 s in all, just past the 2.5 s that the wait and the screen take together.
        runSeconds(2);
        EXPECT_FLOAT_EQ(Time::scale(), 1);
        EXPECT_FALSE(shown.activeSelf());
        EXPECT_EQ(calls, 1);
        // Removed before the other end is tried, so that only one handler is at work in each
        // round.
        handler.object().destroyNow();
    }
}

/// The police come once enough red lights have been run, at least one, and only in a lesson or free drive with no
/// event running.
TEST_F(CopBust, APullOverIsDueOnlyOutsideEventsOnceEnoughRedLightsHaveBeenRun) {
    struct Row {
        int count;
        int threshold;
        SPECIAL_EVENT_SUB_TYPE event;
        GameMode mode;
        bool due;
        bool bonusLevel = false;
    };
    using Sub = SPECIAL_EVENT_SUB_TYPE;
    // The two rows with threshold 0 show that it counts as one: a single red light is enough, but
    // none is not. In the rows with an event, another mode or a bonus level the count is high
    // enough, so only the place can rule the pull-over out.
    const Row rows[] = {
        {9, 10, Sub::NONE, GameMode::School, false},
        {10, 10, Sub::NONE, GameMode::School, true},
        {12, 10, Sub::NONE, GameMode::FREE_DRIVE, true},
        {1, 0, Sub::NONE, GameMode::FREE_DRIVE, true},
        {0, 0, Sub::NONE, GameMode::FREE_DRIVE, false},
        {10, 10, Sub::COPBUST, GameMode::FREE_DRIVE, false},
        {10, 10, Sub::BUS_PARKING, GameMode::FREE_DRIVE, false},
        {10, 10, Sub::NONE, GameMode::Safari, false},
        {10, 10, Sub::CHRISTMAS, GameMode::FREE_DRIVE, false},
        {10, 10, Sub::SAFARI_JOB, GameMode::Safari, false},
        {10, 10, Sub::NONE, GameMode::FREE_DRIVE, false, true},
    };
    for (const Row& row : rows) {
        CurrentTrafficRulesBrokenCount = row.count;
        store::write<int>("TrafficRulesToBreakCountForCopBust", row.threshold, Flush::Now);
        // Cleared first so that no row inherits the event of the row before.
        ResetSpecialEventSubType();
        SetRunningEvent(levelKind(row.event));
        gameMode = row.mode;
        isPlayingBonusLevel = row.bonusLevel;
        EXPECT_EQ(PullOver::isDue(), row.due) << row.count << " of " << row.threshold << " in " << nameOf(row.mode);
    }
    isPlayingBonusLevel = false;
    // A negative count in the save reads as 0.
    store::write<int>("CurrentTrafficRulesBrokenCount", -4, Flush::Now);
    EXPECT_EQ(CurrentTrafficRulesBrokenCount.get(), 0);
}

/// The pull-over keeps the game's pace through the siren's rise and the controls going, slows it for the fade to the
/// police, and gives it back once the scene is up.
TEST_F(CopBust, APullOverSlowsTheGameOnlyForTheFadeToThePolice) {
    startLevel();
    // StartCopBusting does nothing if this is set, so it is cleared before the timing starts.
    specialEventState().isCopBustingDoneForSession = false;
    level().StartCopBusting();
    runSeconds(2.9);
    EXPECT_FLOAT_EQ(Time::scale(), 1) << "slowed before the siren has risen and the controls gone";
    // The slowing has to begin between 2.9 s and 3.4 s after the start. The test stops here if it
    // does not, as the checks after it would mean nothing.
    ASSERT_TRUE(runUntil([] { return Time::scale() < 1; }, 0.5));
    EXPECT_FLOAT_EQ(Time::scale(), 0.3f);
    runSeconds(0.6);
    EXPECT_FLOAT_EQ(Time::scale(), 1);
    specialEventState().isCopBustingStarted = false;
    specialEventState().isCopBustingDoneForSession = false;
}

/// Once a run: a pull-over that has happened, or one under way, starts no other.
TEST_F(CopBust, APullOverComesOnceARun) {
    startLevel();
    specialEventState().isCopBustingDoneForSession = true;
    level().StartCopBusting();
    runSeconds(1);
    EXPECT_FALSE(specialEventState().isCopBustingStarted);
    specialEventState().isCopBustingDoneForSession = false;
    // A count other than nought is planted so that its reset by the start can be seen.
    CurrentTrafficRulesBrokenCount = 4;
    level().StartCopBusting();
    // Checked before any frame runs: both flags are set within the call, so a second call in the
    // same frame is already turned away.
    EXPECT_TRUE(specialEventState().isCopBustingStarted);
    EXPECT_TRUE(specialEventState().isCopBustingDoneForSession);
    EXPECT_EQ(CurrentTrafficRulesBrokenCount.get(), 0);
    // Raised again as a trap, since a sequence that began afresh would set it back to 0.
    CurrentTrafficRulesBrokenCount = 2;
    level().StartCopBusting();
    runSeconds(8);
    EXPECT_EQ(CurrentTrafficRulesBrokenCount.get(), 2) << "a second start began the sequence again";
    specialEventState().isCopBustingStarted = false;
    specialEventState().isCopBustingDoneForSession = false;
    // The sequence slows the game on its way, so the pace is put back for the cases that follow.
    Time::setScale(1);
}

/// Trying again from the police in a bonus level plays that bonus level again at once, from its own map, and not
/// the drive or the lesson that its game mode names; it reports nothing further.
TEST_F(CopBust, APullOversReplayInABonusLevelPlaysTheBonusLevelAgain) {
    BonusLevelHandler::Instance().Init();
    // The replay needs to know which bonus level is being played, so one is loaded before the flag
    // is set and the level starts.
    BonusLevelHandler::Instance().LoadCurrentBonusData(2);
    ASSERT_TRUE(BonusLevelHandler::Instance().CurrentBonusLeveData());
    isPlayingBonusLevel = true;
    startLevel();
    links::analyticsReady.open();
    // All three restart flags are lowered, so the one found raised afterwards must come from
    // Replay.
    isFreeDriveRestart = isInstantReplay = isReplay = false;
    levelPlayFrom = "";
    Object::create("Pull-over").add<CopBustingUIHandler>().Replay();
    EXPECT_TRUE(isInstantReplay);
    EXPECT_FALSE(isFreeDriveRestart || isReplay);
    EXPECT_TRUE(isPlayingBonusLevel);
    EXPECT_EQ(gameState, GameStates::GAME_PLAY);
    runSeconds(0.5);
    // This was emptied above, so the text can only have been written by the replay on its way
    // through the map.
    EXPECT_EQ(levelPlayFrom, "Level Select") << "the bonus level's map was not asked for";
    // testing::Each also passes on an empty list, so this asks only that no logged entry mentions
    // a replay, not that there are entries.
    EXPECT_THAT(loggedEvents("display_cop_busting"), testing::Each(testing::Not(testing::HasSubstr("replay"))));
    EXPECT_THAT(loggedEvents("get_end_level_controls"), testing::IsEmpty());
    isPlayingBonusLevel = isInstantReplay = false;
}

} // namespace
} // namespace kb
