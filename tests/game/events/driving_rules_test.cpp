/*
 * Checks the driving rules event's scoring, its saved progress, the one-time removal of old stunt
 * keys, a game-over report and the reading of its level document. The progress tests read and
 * write raw store keys beside a LevelsProgression, so they also fix the key names and the
 * comma-separated form of the star list. A record is built with a name and then told its number of
 * levels through TryLoadingProgression before it is asked anything. The document test uses no
 * fixture and reads JSON text built in place.
 */
#include "engine/core/json.hpp"
#include "game/data/links.hpp"
#include "game/data/saved.hpp"
#include "game/data/saved_tuning.hpp"
#include "game/events/core/levels_progression.hpp"
#include "game/events/core/menus/event_panels.hpp"
#include "game/events/driving_rules/driving_rules_data.hpp"
#include "game/events/driving_rules/driving_rules_loader.hpp"
#include "support/game_data_test.hpp"

#include <fmt/format.h>

namespace kb {
namespace {

using namespace ZivGameConstants;
using Academy = GameDataTest;
using Outcome = DrivingRulesEventResult::Outcome;

TEST_F(Academy, StarsAndCoinsFollowTheLivesLostAndTheRulesBroken) {
    struct Case {
        Outcome drive;
        int stars, coins;
    };
    // The rows agree with 250, 175 and 100 coins for three, two and one stars, less 25 for a lost
    // life and 10 for a broken rule: the third row gives 175 - 25 - 10 = 140. The stars follow the
    // worse of the two counts, not their sum, as one life and one rule still leave two stars. In
    // the last row 100 - 50 - 60 would be -10, which is held at 0.
    for (const Case& run : {Case{{3, 3, 0}, 3, 250},
                            {{3, 3, 1}, 2, 165},
                            {{2, 3, 1}, 2, 140},
                            {{3, 3, 2}, 1, 80},
                            {{1, 3, 0}, 1, 50},
                            // Never below nothing.
                            {{1, 3, 6}, 1, 0}}) {
        const int stars = DrivingRulesEventResult::stars(run.drive);
        EXPECT_EQ(stars, run.stars) << run.drive.health << " of " << run.drive.fullHealth << ", "
                                    << run.drive.rulesBroken;
        EXPECT_EQ(DrivingRulesEventResult::total(stars, run.drive), run.coins) << run.drive.rulesBroken << " broken";
    }
    // A tuned penalty below nothing takes its default.
    store::write<int>(Driving_Rules_Penalty.key(), -40, Flush::Now);
    EXPECT_EQ(DrivingRulesEventResult::total(2, {3, 3, 1}), 165);
}

TEST_F(Academy, TheRecordKeepsTheBestStarsAndOpensTheNextLevelOnce) {
    LevelsProgression record("Academy", "welcomPopupShown");
    record.TryLoadingProgression(30);
    std::string zeros = "0";
    // The string already holds level 1's zero, so the loop adds the other 29.
    for (int level = 2; level <= 30; ++level) zeros += ",0";
    EXPECT_EQ(record.GetStarsEarnedStringValue(), zeros);
    // Level n is open once n - 1 levels count as played, so an empty record opens level 1 alone.
    EXPECT_TRUE(record.IsLevelUnlocked(1));
    EXPECT_FALSE(record.IsLevelUnlocked(2));

    record.AddStarsForLevel(1, 3);
    // Both keys are the record's name with a fixed ending. Cutting the first character off zeros
    // puts the 3 in place of level 1's 0 and leaves the other 29 entries as they were.
    EXPECT_EQ(store::read<std::string>("AcademystarsEarned", ""), "3" + zeros.substr(1));
    EXPECT_EQ(store::read<int>("AcademylevelsPlayed", -1), 1);
    // A worse replay keeps the stars, and counts nothing again.
    record.AddStarsForLevel(1, 1);
    EXPECT_EQ(record.GetStarsEarnedForLevel(1), 3);
    EXPECT_EQ(record.GetLevelsPlayed(), 1);
    EXPECT_TRUE(record.IsLevelUnlocked(2));
    EXPECT_FALSE(record.IsLevelUnlocked(3));
    // Only the combo's own record speaks for the combo.
    EXPECT_FALSE(store::has("ComboEventScore"));

    // A second record of the same name shares the first one's keys, so it must find the win
    // without any explicit save.
    LevelsProgression again("Academy", "welcomPopupShown");
    again.TryLoadingProgression(30);
    EXPECT_EQ(again.GetStarsEarnedForLevel(1), 3);
    EXPECT_EQ(again.GetLevelsPlayed(), 1);
    EXPECT_FALSE(again.IsWelcomPopupShown());
    // The flag goes under the constructor's second argument as it stands, without the record's
    // name in front.
    again.WelcomPopupShown();
    EXPECT_EQ(store::read<int>("welcomPopupShown", 0), 1);

    // Level 2 skipped from the revive, level 3 won: winning level 2 later opens no level not yet reached.
    again.IncreaseLevelsPlayed();
    // The skip has raised the count from 1 to 2, and this win makes it 3. Level 2 then earns its
    // first stars, but lies below the count, so the count stays 3 and level 5 stays shut.
    again.AddStarsForLevel(3, 2);
    again.AddStarsForLevel(2, 3);
    EXPECT_EQ(again.GetLevelsPlayed(), 3);
    EXPECT_EQ(again.GetStarsEarnedForLevel(2), 3);
    EXPECT_FALSE(again.IsLevelUnlocked(5));
}

TEST_F(Academy, ASavedRecordOutsideItsLimitsIsHeldToThem) {
    struct Case {
        const char* stars;
        int played;
        std::vector<int> starsRead;
        int playedRead;
    };
    // In the first row x, 7 and -1 each read as 0 while their neighbours keep their places, and 9
    // played is cut to the three levels there are. In the second the missing third entry is filled
    // with 0 and a negative count becomes 0.
    for (const Case& saved : {Case{"3,x,7,-1,2", 9, {3, 0, 0, 0, 2}, 3},
                              {"1,2", -4, {1, 2, 0}, 0},
                              // A longer list keeps its extra entries, but opens no level past the last.
                              {"1,1,1,1", 2, {1, 1, 1, 1}, 2}}) {
        store::write<std::string>("SchoolTripstarsEarned", saved.stars, Flush::Now);
        store::write<int>("SchoolTriplevelsPlayed", saved.played, Flush::Now);
        LevelsProgression record("SchoolTrip");
        record.TryLoadingProgression(3);
        EXPECT_EQ(record.StarsEarned(), saved.starsRead) << saved.stars;
        EXPECT_EQ(record.GetLevelsPlayed(), saved.playedRead) << saved.stars;
        // Unlocking sets the count to the number of levels whatever was loaded, and a further
        // increase must not pass it.
        record.UnlockAllLevels();
        EXPECT_EQ(record.GetLevelsPlayed(), 3);
        record.IncreaseLevelsPlayed();
        EXPECT_EQ(record.GetLevelsPlayed(), 3);
        // Two commas mean three entries: the text form covers just the record's levels, even where
        // StarsEarned holds four or five.
        EXPECT_EQ(std::ranges::count(record.GetStarsEarnedStringValue(), ','), 2) << saved.stars;
    }
}

TEST_F(Academy, TheOldStuntLevelsKeysGoOnceAnInstall) {
    store::write<int>("PreviousSportsLevel", 4, Flush::Now);
    store::write<int>("PreviousRampLevel", 2, Flush::Now);
    DrivingRulesEventRegisterManager::migrateStuntKeys();
    EXPECT_FALSE(store::has("PreviousSportsLevel"));
    EXPECT_FALSE(store::has("PreviousRampLevel"));
    // This key marks the removal as done; the second call below finds it and leaves the stunt keys
    // alone.
    EXPECT_EQ(store::read<int>("NewRefactoredStundSpecialEvent", 0), 1);
    // A key written since belongs to whatever wrote it.
    store::write<int>("PreviousSportsLevel", 1, Flush::Now);
    DrivingRulesEventRegisterManager::migrateStuntKeys();
    EXPECT_TRUE(store::has("PreviousSportsLevel"));
}

// Of the event panel's win offers only the academy's reports the game-over screen, and only as an offer.
TEST_F(Academy, ItsWinOfferOnTheEventPanelReportsTheGameOverScreenShown) {
    links::analyticsReady.open();
    auto& panel = SceneManager::active().add("Panel").add<HudFullScreenUiManager>();
    // Neither half is enough: first the right event without the offer flag, then the offer flag
    // for another event.
    panel.DisplayRequiredUis("driving_rules", WIN);
    panel.DisplayRequiredUis("school_trip", WINUPSELL);
    EXPECT_THAT(loggedEvents("gameover_level_screen"), ::testing::IsEmpty());
    panel.DisplayRequiredUis("driving_rules", WIN | WINUPSELL);
    EXPECT_THAT(loggedEvents("gameover_level_screen"),
                ::testing::ElementsAre(::testing::MatchesRegex("gameover_level_screen content_name=.* action=shown")));
}

TEST(DrivingRulesData, AWrongDocumentNamesItsField) {
    // Returns the error's text, or "accepted" when the document reads cleanly. Doubled braces are
    // fmt's escape for literal ones; the single pair takes the events, already joined by commas.
    const auto failureOf = [](std::string_view events) {
        try {
            DrivingRulesEventDataCollection::read(
                Json::parse(fmt::format(R"({{"_levelsData": [{}]}})", events), "Driving_Rules_Event_Data.json"));
        } catch (const std::exception& error) {
            return std::string(error.what());
        }
        return std::string("accepted");
    };
    // The id also goes into levelType, so the two agree and a bad id is the one thing wrong with
    // its document. The defaults make a valid event, letting each case spoil a single field.
    const auto event = [](int id, std::string_view icon = "stop", std::string_view pupils = "Pupils") {
        return fmt::format(R"({{"eventId": {0}, "levelType": "Driving_Rules_lvl_{0}", "levels": [{{"levelNo": 1,
            "totalRulesInLevel": 2, "mapConfig": "City1", "lightMode": "Day", "levelToLoad": "L",
            "introTextLocalisationKey": "I", "rulesInfoIntroTitle": "T", "ruleIcon": "{1}", "passengers": "{2}"}}]}})",
                           id, icon, pupils);
    };
    EXPECT_EQ(failureOf(event(1) + "," + event(2)), "accepted");
    // Ids must run from 1 without gaps: 1 then 3 is refused, and so is a list that starts at 2.
    EXPECT_THAT(failureOf(event(1) + "," + event(3)), ::testing::HasSubstr("eventId"));
    EXPECT_THAT(failureOf(event(2)), ::testing::HasSubstr("eventId"));
    EXPECT_THAT(failureOf(event(1, "moon")), ::testing::HasSubstr("ruleIcon"));
    EXPECT_THAT(failureOf(event(1, "stop", "")), ::testing::HasSubstr("passengers"));
    EXPECT_THAT(failureOf(R"({"eventId": 1, "levelType": "Driving_Rules_lvl_1", "levels": []})"),
                ::testing::HasSubstr("levels"));
}

} // namespace
} // namespace kb
