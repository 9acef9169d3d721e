/*
 * Checks what the player reads: the profile panel, worded amounts and chapter texts, and an
 * animated counter. Localisation is started by the fixture before any text is asked for.
 */
#include "engine/ui/ui.hpp"
#include "game/data/chapter_config.hpp"
#include "game/data/formatting.hpp"
#include "game/data/profile.hpp"
#include "game/data/profile_ui.hpp"
#include "game/data/score_manager.hpp"
#include "kits/localisation/localisation.hpp"
#include "scenes/data/profile_panel.hpp"
#include "support/fingers.hpp"
#include "support/game_data_test.hpp"

namespace kb {
namespace {

using namespace ZivGameConstants;

class ShownData : public GameDataTest {
protected:
    ShownData() { Localisation::start(); }
};

TEST_F(ShownData, TheProfilePanelShowsTheStatisticsAndSavesANewName) {
    Profile::TimeSpent = 3725;
    Profile::WinCount = 3;
    Profile::LoseCount = 1;
    for (const char* key : {"islevelunlocked_Level_1_75", "islevelunlocked_Level_2_1"}) Saved<bool>{key} = true;
    Object& panel = Object::create("Profile");
    scenes::buildProfilePanel(panel);
    runSeconds(1);
    // 3725 seconds are 3600 + 120 + 5, shown as 1h:2m:5s, and 3 wins out of 4 games give 75%.
    EXPECT_THAT(shownTexts(), testing::IsSupersetOf({"Player", "0miles", "75%", "1h:2m:5s", "2%", "1/25"}));
    photographScreen("profile");

    tapWidget("Name");
    // Typing changes only the field. The name is saved by Close, which also hides the panel.
    panel.require<ProfileUI>().usernameInput->setText("Robin");
    EXPECT_EQ(Profile::UserName.get(), "Player");
    tapWidget("Close");
    EXPECT_EQ(Profile::UserName.get(), "Robin");
    EXPECT_FALSE(panel.activeSelf());
}

TEST_F(ShownData, AmountsAndChaptersHaveTheirWords) {
    EXPECT_EQ(GiveMeTheLocaliseCoinTextAccordingToPara(999'999), "999,999 Coins");
    // Below a million the digits are grouped; at 1,500,000 the amount is worded in millions. In
    // the video text the count picks singular or plural and the flag picks capitals.
    EXPECT_EQ(GiveMeTheLocaliseCoinTextAccordingToPara(1'500'000), "1.5 Million Coins");
    EXPECT_EQ(GetTheLocaliseTextOfRemainingVideoAds(1, true), "1 VIDEO");
    EXPECT_EQ(GetTheLocaliseTextOfRemainingVideoAds(2, false), "2 Videos");
    for (const ChapterConfig* chapter : ChapterConfig::all()) {
        for (const auto& key : {chapter->ChapterText, chapter->FirstDamageText, chapter->LastDamageText})
            EXPECT_TRUE(Localisation::has(key)) << key;
    }
}

TEST_F(ShownData, ACounterEndsOnItsValue) {
    Ref<ui::Text> counter;
    ui::screen(Object::create("Screen"), {ui::number().bind(counter)});
    // The counter reference is filled when the screen is built, so that comes first. One second
    // outlasts the half-second run, and the text must end on exactly 725.
    ScoreManager::CounterTextAnimation(500, 725, 0.5f, counter);
    runSeconds(1);
    EXPECT_EQ(counter->text(), "725");
}

} // namespace
} // namespace kb
