/*
 * Presses buttons that leave a level, from the results screen, the revive popup, the pause menu
 * and the drive itself, and checks what is reported and where the player ends up. A row of kCases
 * supplies the press and the expectations. The test opens the row's screen, writes known values
 * over the shared source and ad globals, presses, and compares. The event service holds its newest
 * event back, so the log is flushed once before the starting index is taken and once more before
 * the reports are read. The order of the reports is part of what is compared.
 */
#include "game/data/special_event_state.hpp"
#include "game/hud/pause.hpp"
#include "game/results/interim_screen.hpp"
#include "game/results/revive_popup.hpp"
#include "game/services/ads/ziv_ad_helper.hpp"
#include "scenes/results/results.hpp"
#include "support/hud_test.hpp"

namespace kb {
namespace {

using namespace ZivGameConstants;

/// The screen that a case leaves from.
enum class From { Results, Revive, Pause, Driving };

// One way out as plain data, so that the test body needs no branch on the screen or the button.
// Rows are filled by position: a new field belongs at the end with a default, or the values in
// existing rows shift into the wrong fields.
struct Case {
    const char* name;
    From from;
    // Runs only after open() has brought the screen up. It can therefore use the live instance of
    // that screen, and change globals such as gameMode without affecting how the screen was
    // opened.
    std::function<void()> press;
    /// The events that leaving logs, each with the parameters that tell the ways apart.
    std::vector<std::string> reports;
    /// Where it leads; null when the screen stays.
    const char* scene;
    // The test writes "before" ahead of the press, so this default says that the press leaves
    // startLevelSource alone. A row that expects an ad has to spell it out, since `ad` comes after
    // it.
    const char* startSource = "before";
    /// The interstitial's button name, and the placement that later reports of ads name.
    std::pair<const char*, const char*> ad = {"none", "none"};
};

// GoogleTest finds this by argument-dependent lookup when it describes a row. Without it a failure
// would show the struct's raw bytes, as Case has no stream operator.
void PrintTo(const Case& way, std::ostream* out) { *out << way.name; }

class WayOutTest : public HudTest, public testing::WithParamInterface<Case> {
protected:
    WayOutTest() {
        scenes::registerResults();
        scenes::addLevelServices(SceneManager::active());
        // These destinations get empty builders: a press only has to arrive there for isLoaded to
        // hold, and none of their contents are needed.
        for (const char* scene : {"LevelSelect", "Garage", "GameOver"}) SceneManager::define(scene, [](Scene&) {});
        links::analyticsReady.open();
    }

    // School mode is set before anything opens, because the expected scene and placement names
    // depend on the mode: a revive row expects int_schoolduty_revive, but int_ow_revive once its
    // press has switched to free drive. Each case then lets time run, so that the press meets a
    // screen that has had time to start.
    void open(From from) {
        gameMode = GameMode::School;
        switch (from) {
        case From::Results:
            // The finished level's record and currentLevelNo both become 1, the level=1 of the
            // reports. With level 2 as the next one and unlocked, the Next row can expect
            // School_Level_2 while Replay goes back to School_Level_1.
            GameManager::lastLevel().thisLevelNumber = currentLevelNo = 1;
            GameManager::lastLevel().nextLevelNumber = 2;
            keys::levelUnlocked(GameMode::School, 2) = true;
            currentStarCount = 3;
            SceneManager::load(InterimScreen::kSceneName);
            runSeconds(3.5);
            break;
        case From::Revive:
            startDriving();
            // The offer is made by the level that startDriving() has just set up, so these two
            // calls cannot change places.
            level().offerRevive();
            runSeconds(1);
            break;
        case From::Pause:
            // The 2 shows in the restart rows, which expect School_Level_2, whereas a revive
            // replay after startDriving() without an argument expects School_Level_1. The reports
            // of both still say level=1.
            startDriving(2);
            hud()._Pause();
            runSeconds(1);
            break;
        case From::Driving: startDriving(); break;
        }
    }

    /// The reports since `first`, each as its name and the parameters that `shown` lists for it.
    std::vector<std::string> reportsSince(std::size_t first) const {
        // Works as a filter in two stages. An event whose name is missing here is dropped whole;
        // one that is listed keeps only the parameters in its set. An empty set, as for
        // breakable_object, keeps the bare name, so the event's place in the order is still
        // checked.
        static const std::map<std::string, std::set<std::string>> shown = {
            {"tap_screen_button", {"source", "source_type", "button_name", "level", "end_reason"}},
            {"get_end_level_controls", {"end_reason"}},
            {"get_end_level_controls_bonus_level", {"end_reason"}},
            {"breakable_object", {}},
            {"end_level", {"source", "button_name", "end_reason"}},
            {"open_garage", {"source"}},
            {"interim_and_win_screen", {"tap"}},
            {"display_revive_popup", {"tap"}},
        };
        std::vector<std::string> reports;
        const std::vector<std::string> events = loggedEvents();
        for (std::size_t i = first; i < events.size(); ++i) {
            // An event reads as words parted by blanks: its name, then key=value pairs. A value
            // with a blank inside would be cut, and its later words lost unless they matched a
            // listed key themselves.
            std::istringstream words(events[i]);
            std::string name, word;
            words >> name;
            const auto kept = shown.find(name);
            if (kept == shown.end()) continue;
            // This reference is good only until the vector grows again, which happens no sooner
            // than the next pass of the loop.
            std::string& line = reports.emplace_back(name);
            // The key is what stands before '=': "source=interim" is looked up as "source" and
            // kept with its value. Words stay in logged order and repeats are not merged, which is
            // why DrivingHomeFromAFunLevel expects source twice in one report.
            while (words >> word)
                if (kept->second.contains(word.substr(0, word.find('=')))) line += " " + word;
        }
        return reports;
    }

    /// Sends the event that the service holds back until the next one begins.
    static void flush() { links::logEventParameter("flush", "flush", 0, true); }
};

TEST_P(WayOutTest, ReportsInItsScreensOrderAndLeadsWhereItsRowSays) {
    const Case& way = GetParam();
    open(way.from);
    // An event from opening the screen may still be held back. Sending it now places it below
    // `first`; otherwise it would count as one of the press's reports.
    flush();
    const std::size_t first = loggedEvents().size();
    // These are written after open(), since opening may set them as well. Where a row expects
    // "before", "marker" or "none", the value came from here: DrivingHomeFromAFunLevel, for one,
    // reports source=marker.
    startLevelSource = "before";
    specialEventState().MarkerSource = "marker";
    ZivAdHelper::buttonNameForTHisInterestitial = intPlacementIDForGetAdStatus = "none";

    way.press();
    // Scene changes and reports may take several frames, so both are looked at only after this
    // wait.
    runSeconds(2);
    flush();
    EXPECT_EQ(reportsSince(first), way.reports);
    // A null scene means that the press keeps the player where he is, and the revive popup must
    // then still be up.
    if (way.scene)
        EXPECT_TRUE(SceneManager::isLoaded(way.scene)) << way.scene;
    else
        EXPECT_TRUE(RevivePopup::IsActive());
    // Checked for unchanged rows too: a press that starts to write one of these globals fails its
    // row even if its reports and its scene stay the same.
    EXPECT_EQ(startLevelSource, way.startSource);
    EXPECT_EQ(ZivAdHelper::buttonNameForTHisInterestitial, way.ad.first);
    EXPECT_EQ(intPlacementIDForGetAdStatus, way.ad.second);
}

// The class of the member pointer picks the overload. The instance is looked up when the row's
// lambda runs, not when the table is built, because kCases is filled before any screen exists.
void press(void (InterimScreen::*button)()) { ((*InterimScreen::instance).*button)(); }
void press(void (RevivePopup::*button)()) { ((*RevivePopup::instance).*button)(); }
// Leaving from the pause menu takes two steps: the button asks and Yes carries it out. The rows
// that use this therefore expect two taps, for example home and then home_yes.
void confirm(void (Pause::*button)()) {
    ((*Pause::pause).*button)();
    Pause::pause->Yes();
}

// Reports stand in the order they are logged, and their parameters in the order the game passes
// them. Similar buttons differ here: ResultsHome expects the tap first, ResultsGarage only after
// end_level. Bringing such rows into line with each other would make them fail.
const Case kCases[] = {
    {"ResultsHome",
     From::Results,
     [] { press(&InterimScreen::OnHomeButtonPressed); },
     {"tap_screen_button source=interim button_name=home level=1 end_reason=win",
      "get_end_level_controls end_reason=win", "end_level end_reason=win source=before button_name=home"},
     "ChapterSelect",
     "before",
     {"endscreen_home", "int_schoolduty_endscrn"}},
    {"ResultsGarage",
     From::Results,
     [] { press(&InterimScreen::OnGarageButtonPressed); },
     {"get_end_level_controls end_reason=win", "end_level end_reason=win source=before button_name=garage",
      "tap_screen_button source=interim button_name=garage level=1 end_reason=win", "open_garage source=end_screen",
      "tap_screen_button level=1 source=end_screen button_name=garage"},
     "Garage",
     "garage",
     {"endscreen_garage", "int_schoolduty_endscrn"}},
    {"ResultsLevels",
     From::Results,
     [] { press(&InterimScreen::OnLevelSelectButtonPressed); },
     {"tap_screen_button source=interim button_name=level_select level=1", "get_end_level_controls end_reason=win",
      "end_level end_reason=win source=before button_name=levelselect"},
     "LevelSelect",
     "before",
     {"endscreen_levelselect", "none"}},
    {"ResultsReplay",
     From::Results,
     [] { press(&InterimScreen::OnReplayButtonPressed); },
     {"interim_and_win_screen tap=replay", "tap_screen_button source=interim button_name=replay level=1",
      "get_end_level_controls end_reason=win", "end_level end_reason=win source=interim_replay button_name=replay"},
     "School_Level_1",
     "interim_replay",
     {"endscreen_replay", "none"}},
    {"ResultsNext",
     From::Results,
     [] { press(&InterimScreen::OnNextLevelButtonPressed); },
     {"tap_screen_button source=interim button_name=next level=1",
      "end_level end_reason=win source=before button_name=nextlevel"},
     "School_Level_2",
     "interim_next",
     {"endscreen_next", "none"}},

    {"ReviveHome",
     From::Revive,
     [] { press(&RevivePopup::OnHomeButtonPressed); },
     {"get_end_level_controls end_reason=revive_home",
      "end_level end_reason=lose_by_health source=revive button_name=revive_home",
      "tap_screen_button source=revive button_name=home level=1"},
     "ChapterSelect",
     "before",
     {"revive_home", "int_schoolduty_revive"}},
    {"ReviveGarage",
     From::Revive,
     [] { press(&RevivePopup::OnGarageButtonPressed); },
     {"get_end_level_controls end_reason=revive_garage",
      "end_level end_reason=lose_by_health source=revive button_name=revive_garage",
      "tap_screen_button source=revive button_name=garage level=1", "display_revive_popup",
      "open_garage source=revive_screen_safari",
      "tap_screen_button level=1 source=revive_screen_safari button_name=garage"},
     "Garage",
     "garage",
     {"revive_garage", "int_schoolduty_revive"}},
    {"ReviveLevels",
     From::Revive,
     [] { press(&RevivePopup::OnLevelSelectButtonPressed); },
     {"get_end_level_controls end_reason=revive_levelselect",
      "end_level end_reason=lose_by_health source=revive button_name=revive_levelselect",
      "tap_screen_button source=revive button_name=level_select level=1"},
     "LevelSelect",
     "before",
     {"revive_levelselect", "int_schoolduty_revive"}},
    {"ReviveReplay",
     From::Revive,
     [] { press(&RevivePopup::OnReplayButtonPressed); },
     {"get_end_level_controls end_reason=revive_replay",
      "end_level end_reason=lose_by_health source=revive button_name=revive_replay",
      "tap_screen_button source=revive button_name=replay level=1", "display_revive_popup tap=replay"},
     "School_Level_1",
     "revive_replay",
     {"revive_replay", "int_schoolduty_revive"}},
    {"ReviveNext",
     From::Revive,
     [] { press(&RevivePopup::OnNextLevelButtonPressed); },
     {"get_end_level_controls end_reason=revive_nextlevel",
      "end_level end_reason=lose_by_health source=revive button_name=revive_nextlevel",
      "tap_screen_button source=revive button_name=next level=1"},
     "School_Level_2",
     "revive_next",
     {"revive_next", "int_schoolduty_revive"}},
    // In free drive it is reported alike, and the drive is taken up again at the next spawn point.
    {"ReviveNextInFreeDrive",
     From::Revive,
     [] {
         // The drive was opened in school mode, and the switch comes just before the press. Only
         // the way out sees free drive, which changes the scene and the ad placement but none of
         // the three reports.
         gameMode = GameMode::FREE_DRIVE;
         press(&RevivePopup::OnNextLevelButtonPressed);
     },
     {"get_end_level_controls end_reason=revive_nextlevel",
      "end_level end_reason=lose_by_health source=revive button_name=revive_nextlevel",
      "tap_screen_button source=revive button_name=next level=1"},
     "FreeDrive_Day_S1",
     "revive_next",
     {"revive_next", "int_ow_revive"}},

    {"PauseHome",
     From::Pause,
     [] { confirm(&Pause::Home); },
     {"tap_screen_button level=1 source=pause_screen button_name=home",
      "tap_screen_button source=pause_screen button_name=home_yes level=1",
      "get_end_level_controls end_reason=abondon_pause_home", "breakable_object",
      "end_level end_reason=abondon_pause_home source=pause_screen"},
     "ChapterSelect"},
    {"PauseGarage",
     From::Pause,
     [] { confirm(&Pause::Garage); },
     {"tap_screen_button level=1 source=pause_screen button_name=garage",
      "tap_screen_button source=pause_screen button_name=garage_yes level=1",
      "get_end_level_controls end_reason=abondon_pause_garage", "breakable_object",
      "end_level end_reason=abondon_pause_garage source=pause_screen"},
     "Garage"},
    {"PauseLevels",
     From::Pause,
     [] { confirm(&Pause::LevelSelect); },
     {"tap_screen_button level=1 source=pause_screen button_name=level_select",
      "tap_screen_button source=pause_screen button_name=level_select level=1",
      "get_end_level_controls end_reason=abondon_pause_level_select", "breakable_object",
      "end_level end_reason=abondon_pause_level_select source=pause_screen"},
     "LevelSelect"},
    // The bonus level is over before the controls are reported.
    {"PauseLevelsFromABonusLevelChosenAtHome",
     From::Pause,
     [] {
         // Both flags are set once the menu is up. Together they send the player to ChapterSelect,
         // where the same button in the row above leads to LevelSelect; the reports are the same
         // in both rows.
         isPlayingBonusLevel = isBonusLevelSelectedFromChapterUI = true;
         confirm(&Pause::LevelSelect);
     },
     {"tap_screen_button level=1 source=pause_screen button_name=level_select",
      "tap_screen_button source=pause_screen button_name=level_select level=1",
      "get_end_level_controls end_reason=abondon_pause_level_select", "breakable_object",
      "end_level end_reason=abondon_pause_level_select source=pause_screen"},
     "ChapterSelect"},
    {"PauseRestart",
     From::Pause,
     [] {
         // Restart has a confirmation of its own, RestartYes, so confirm() with its Yes does not
         // fit here.
         Pause::pause->Restart();
         Pause::pause->RestartYes();
     },
     {"tap_screen_button level=1 source=pause_screen button_name=replay",
      "tap_screen_button level=1 source=pause_screen button_name=replay_yes",
      "get_end_level_controls end_reason=abondon_pause_restart", "breakable_object",
      "end_level end_reason=abondon_pause_replay source=pause_screen"},
     "School_Level_2",
     "replay_pause"},
    {"PauseRestartOfABonusLevel",
     From::Pause,
     [] {
         // With this flag set, no report of the end-level controls is expected, neither the plain
         // one nor the one for bonus levels. Both names are in the filter, so either would fail
         // the row if it were logged.
         isPlayingBonusLevel = true;
         Pause::pause->Restart();
         Pause::pause->RestartYes();
     },
     {"tap_screen_button level=1 source=pause_screen button_name=replay",
      "tap_screen_button level=1 source=pause_screen button_name=replay_yes", "breakable_object",
      "end_level end_reason=abondon_pause_replay source=pause_screen"},
     "School_Level_2",
     "replay_pause"},

    {"DrivingGarage",
     From::Driving,
     [] { UIManager::ui->OpenGarageFromGameplay(); },
     {"tap_screen_button source=ingame_screen button_name=garage level=1", "open_garage source=ingame_screen",
      "breakable_object", "get_end_level_controls end_reason=abandon_garage_ingame",
      "end_level end_reason=abandon_garage_ingame source=ingame_screen"},
     "Garage"},
    {"DrivingGarageFromTheEventList",
     From::Driving,
     [] {
         // With a stunt event running, the source "ow_event_list" is reported as
         // "ow_fun_level_event_icon", and that name runs through the tap, the garage and the end
         // of the level.
         SetRunningEvent(levelKind(SPECIAL_EVENT_SUB_TYPE::STUNT));
         UIManager::ui->OpenGarageFromGameplayWithSource("ow_event_list");
     },
     {"tap_screen_button button_name=garage source=ow_fun_level_event_icon",
      "open_garage source=ow_fun_level_event_icon", "breakable_object",
      "get_end_level_controls end_reason=abandon_garage_ingame",
      "end_level end_reason=abandon_garage_ingame source=ow_fun_level_event_icon"},
     "Garage"},
    {"DrivingHomeFromAFunLevel",
     From::Driving,
     [] { UIManager::ui->HOME_PRESSED_SOURCE("ow_fun_level"); },
     {"get_end_level_controls end_reason=ow_fun_level_home_button",
      "end_level end_reason=ow_fun_level_home_button source=marker",
      "tap_screen_button source=before source_type=marker source=ow_fun_level button_name=home"},
     "ChapterSelect"},
};

// The row's name becomes part of the test's name, so it has to be unique and made of letters and
// digits; GoogleTest refuses others.
INSTANTIATE_TEST_SUITE_P(Each, WayOutTest, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<Case>& info) { return info.param.name; });

} // namespace
} // namespace kb
