/*
 * Plays the pause screen, the settings scene and a few HUD widgets through taps and simulated
 * time, then reads what they leave behind in the time scale, the audio, the level state and the
 * saved values. Tests of the pause start a drive first and open the pause through the HUD; tests
 * of the settings load that scene on top of the current one. Much of what is checked is global and
 * outlives a scene, which is why a test that sets a running event resets it before it ends.
 */
#include "engine/audio/audio.hpp"
#include "engine/ui/ui.hpp"
#include "game/data/car_dynamic_data.hpp"
#include "game/data/saved_settings.hpp"
#include "game/data/screens.hpp"
#include "game/data/special_event_state.hpp"
#include "game/hud/option_widgets.hpp"
#include "game/hud/pause.hpp"
#include "game/hud/settings.hpp"
#include "game/services/service_links.hpp"
#include "game/shell/audio/audio_manager.hpp"
#include "support/hud_test.hpp"
#include "support/make_component.hpp"

namespace kb {
namespace {

using namespace ZivGameConstants;

class OptionsTest : public HudTest {
protected:
    // The seconds pass even though the pause holds the time scale at 0, so a wait here measures
    // real time and not game time.
    void pauseFor(double seconds) {
        hud()._Pause();
        runSeconds(seconds);
    }

    // A new canvas is made on each call, so a loop can show several nodes without one landing
    // inside another.
    static Object& onScreen(const ui::Node& node) {
        ui::screen(Object::create("Canvas"), {node});
        return node.object();
    }
};

TEST_F(OptionsTest, HoweverSoonThePauseEndsTheSoundComesBack) {
    startDriving();
    // The pause silences the sound with a delay: at 0.25 seconds it is still on, at 1.0 it is off.
    // The two rounds therefore resume before and after the silencing.
    for (const double seconds : {0.25, 1.0}) {
        pauseFor(seconds);
        EXPECT_EQ(Time::scale(), 0);
        EXPECT_EQ(Audio::paused(), seconds > 0.5);
        tapWidget("Resume");
        // Long enough for a silencing still pending from the short pause to strike. If resuming
        // did not cancel it, the sound would be paused at the checks below.
        runSeconds(1);
        EXPECT_EQ(level().currentGameState, State::INGAME);
        EXPECT_FALSE(Audio::paused());
        EXPECT_EQ(Audio::volume(), 1);
    }
}

// A video closing gives the sound back and resumes from the pause; under the store the level stays as the pause left
// it, until the store has gone.
TEST_F(OptionsTest, WhatEndsUnderTheStoreLeavesTheLevelPausedAndSilent) {
    startDriving();
    pauseFor(1);
    // Stands in for the store by registering itself under the store's screen when it wakes;
    // nothing else of a store is needed here.
    struct StoreScreen : Component {
        void onAwake() override { registerScreen(GameScreen::Store, *this); }
    };
    Object& store = make<StoreScreen>().object();
    runFrames();
    // Both halves of a closing video, done by hand. As the sound is really switched on here, the
    // check for silence below passes only if it is switched off again.
    Audio::setPaused(false);
    links::resumeFromPause();
    runFrames(2);
    EXPECT_TRUE(Pause::pause);
    EXPECT_EQ(Time::scale(), 0);
    EXPECT_TRUE(Audio::paused());
    EXPECT_EQ(level().currentGameState, State::PAUSED);

    // The store has to be gone before the next call, since that same call was held back while it
    // stood.
    store.destroyNow();
    links::resumeFromPause();
    runFrames(2);
    EXPECT_FALSE(Pause::pause);
    EXPECT_EQ(Time::scale(), 1);
    EXPECT_FALSE(Audio::paused());
}

TEST_F(OptionsTest, ResumingKeepsAStateThatChangedBehindThePause) {
    startDriving();
    pauseFor(1);
    // Resuming turns PAUSED back into INGAME, but a state set after the pause opened belongs to
    // someone else and must survive.
    level().currentGameState = State::OTHER;
    tapWidget("Resume");
    EXPECT_EQ(level().currentGameState, State::OTHER);
}

TEST_F(OptionsTest, QuittingABonusLevelToTheGarageEndsItWithTimeAndSoundRunning) {
    // An empty scene is enough, as the test just needs something under that name to load.
    SceneManager::define("Garage", [](Scene&) {});
    startDriving();
    isPlayingBonusLevel = true;
    pauseFor(1);
    tapWidget("Home");
    // Declining Home must leave nothing behind: the later Yes has to answer the Garage question
    // and lead there.
    tapWidget("No");
    tapWidget("Garage");
    tapWidget("Yes");
    runFrames(2);
    EXPECT_TRUE(SceneManager::isLoaded("Garage"));
    EXPECT_FALSE(isPlayingBonusLevel);
    // Time scale and audio are global, so leaving the level does not restart them by itself; the
    // way out has to.
    EXPECT_EQ(Time::scale(), 1);
    EXPECT_FALSE(Audio::paused());
}

TEST_F(OptionsTest, ABonusLevelChosenAtHomeLeavesForHomeWithItsEventKept) {
    startDriving();
    isPlayingBonusLevel = isBonusLevelSelectedFromChapterUI = true;
    SetRunningEvent(levelKind(SPECIAL_EVENT_SUB_TYPE::STUNT));
    pauseFor(1);
    tapWidget("Levels");
    tapWidget("Yes");
    runFrames(2);
    EXPECT_TRUE(SceneManager::isLoaded("ChapterSelect"));
    // Both bonus flags must be down, while the event type checked next stays, as the map still
    // needs to know it.
    EXPECT_FALSE(isPlayingBonusLevel || isBonusLevelSelectedFromChapterUI);
    EXPECT_EQ(specialEventState().sPECIAL_EVENT_SUB_TYPE, SPECIAL_EVENT_SUB_TYPE::STUNT);
    ResetSpecialEventSubType();
}

// The events that the pause screen leaves for the map each report their own entry, and record the type of event
// given up as the way back reads it.
TEST_F(OptionsTest, AnEventLeftForTheMapFromThePauseRecordsItsWayOut) {
    struct Leave {
        SPECIAL_EVENT_SUB_TYPE event;
        const char* entry;
    };
    for (const Leave& leave : {Leave{SPECIAL_EVENT_SUB_TYPE::PREMIUM_TRIP, "pause_back_to_ow_premium_trip"},
                               Leave{SPECIAL_EVENT_SUB_TYPE::STUNT, "pause_back_to_ow_fun_level"},
                               Leave{SPECIAL_EVENT_SUB_TYPE::COPBUST, "pause_back_to_ow_cop_bust"}}) {
        startDriving();
        // Planted so that finding "busparking" afterwards proves that the switch wrote it. The
        // three event types differ in their entry but record this same word.
        specialEventState().RejectedSpecialEventType = "stunt";
        SetRunningEvent(levelKind(leave.event));
        pauseFor(1);
        Pause::pause->ConfirmOpenWorldSwitch();
        EXPECT_EQ(startLevelSource, leave.entry);
        EXPECT_EQ(specialEventState().RejectedSpecialEventType, "busparking") << leave.entry;
        ResetSpecialEventSubType();
    }
}

TEST_F(OptionsTest, OfflineOnlyTheFirstLessonsRestart) {
    startDriving();
    services.device().setOnline(false);
    pauseFor(1);
    // The limit lies between lessons 3 and 4. For 3 the question opens and is declined; for 4 the
    // notice about the connection takes its place. The number can change under an open pause
    // because it is read at the tap.
    currentLevelNo = 3;
    tapWidget("Restart");
    tapWidget("No");
    currentLevelNo = 4;
    tapWidget("Restart");
    EXPECT_TRUE(Pause::pause->noInternetPanel->activeSelf());
    EXPECT_FALSE(Pause::pause->reallyWantToRestartPanel->activeSelf());
}

TEST_F(OptionsTest, TheVolumesReachTheMixerAtOnce) {
    const AudioMixer& mixer = Object::create("Audio").add<AudioManager>().audioMaster;
    SceneManager::loadAdditive(Settings::kSceneName);
    runFrames(2);
    tapWidget("Sound");
    runSeconds(1);
    tapWidget("MusicVolume");
    tapWidget("EffectsVolume");
    // Two sliders were tapped and three mixer levels are read, with no saving or closing in
    // between.
    for (const std::string_view level : {MixerLevel::kGameMusic, MixerLevel::kMenuMusic, MixerLevel::kSfx})
        EXPECT_NEAR(*mixer.level(level), -6, 0.1) << level;
    EXPECT_NEAR(musicSettingInEffect(), 3, 0.01);
    // The read below falls back to 1, so a switch that saved nothing would not pass for one that
    // saved 0.
    tapWidget("MusicSwitch");
    EXPECT_EQ(store::read("MUSIC_STATE", 1), 0);
}

TEST_F(OptionsTest, TheSoundButtonMutesOrRestoresEverythingAndTheSliderSetsTheWholeVolume) {
    SceneManager::loadAdditive(Settings::kSceneName);
    runFrames(2);
    Settings& settings = *Settings::settings;
    Audio::setVolume(1);
    // Whatever its name says, this call toggles the sound: from volume 1 it goes to 0 and saves 0
    // under both keys, and a second call brings all three back to 1. The fallback of -1 in the
    // reads tells a saved 0 from a missing entry.
    settings.ShowAudioPanel();
    EXPECT_EQ(Audio::volume(), 0);
    EXPECT_EQ(store::read<int>("Volume", -1), 0);
    EXPECT_EQ(store::read<int>("MUSIC_STATE", -1), 0);
    settings.ShowAudioPanel();
    EXPECT_EQ(Audio::volume(), 1);
    EXPECT_EQ(store::read<int>("Volume", -1), 1);
    EXPECT_EQ(store::read<int>("MUSIC_STATE", -1), 1);

    settings.ChangeAudioVolume(0.4f);
    EXPECT_FLOAT_EQ(Audio::volume(), 0.4f);
    EXPECT_FLOAT_EQ(store::read<float>("Volume", 0), 0.4f);
    // The volume belongs to the engine and not to the scene, so it is put back by hand.
    Audio::setVolume(1);

    // The right-hand buttons choose the buttons, as the left-hand one does, but report nothing.
    const std::size_t taps = loggedEvents("tap_screen_button").size();
    settings.SelectButtonsRight();
    EXPECT_EQ(CurrentControl.get(), 1);
    EXPECT_EQ(loggedEvents("tap_screen_button").size(), taps);
}

TEST_F(OptionsTest, TheFirstTimeChoiceStartsEmptyAndWaitsForAPick) {
    // The hook sets the first-time mode and supplies the Ok button as the scene loads, before the
    // settings have run their frames.
    const auto asFirstTime = SceneManager::sceneLoaded.subscribeUnowned([](Scene&, LoadMode) {
        Settings::settings->isTutorial = true;
        onScreen(ui::primaryButton("Ok", ui::plain("OK")).at(ui::Anchor::TopRight).bind(Settings::settings->okButton));
    });
    SceneManager::loadAdditive(Settings::kSceneName);
    runSeconds(1);
    EXPECT_THAT(shownTexts(), testing::Not(testing::Contains("Selected")));
    EXPECT_FALSE(Settings::settings->okButton->interactable);
    tapWidget("SchemeTilt");
    tapWidget("Back");
    EXPECT_TRUE(Settings::settings->okButton->interactable);
    // The subscription has no owner whose end would remove it; left in place it would turn later
    // loads of a scene into first-time ones too.
    SceneManager::sceneLoaded.unsubscribe(asFirstTime);
}

TEST_F(OptionsTest, AnInverseDragSliderStartsWhereItsValueIsAndSwitchesAbsOffAtTheTop) {
    startDriving();
    const ui::Node node = ui::slider("Drag").with<ABSDragSlider>([](ABSDragSlider& made) { made.Inverse = true; });
    auto& slider = onScreen(node).require<ui::Slider>();
    runFrames();
    EXPECT_FLOAT_EQ(slider.value(), 0.55f);
    // Inverse means that the drag is 1 minus the slider: 0.01 gives 0.99, and the start at 0.55
    // answers to a drag of 0.45. ABS is off at 0.99 and on again at 0.97, so its limit lies
    // between them.
    slider.setValue(0.01f);
    EXPECT_FLOAT_EQ(CarDynamicData::carDynamicData->dragfactor, 0.99f);
    EXPECT_FALSE(ABSOn);
    slider.setValue(0.03f);
    EXPECT_TRUE(ABSOn);
}

TEST_F(OptionsTest, AnOlderLevelButtonShowsItsLockOrItsStars) {
    // The saved number is one more than the stars: 3 shows two stars. The test saves nothing for
    // levels 1 and 5, yet 1 is open and 5 is locked.
    Saved<int>{"Level2"} = 3;
    for (const auto& [name, open, stars] : {std::tuple{"1", true, 0}, {"2", true, 2}, {"5", false, 0}}) {
        const ui::Node tile = ui::tile(name).with<SelectLevelButtons>();
        auto& button = tile.get<SelectLevelButtons>();
        tile.add({ui::icon(Icon::Lock).bind(button.locksprite), ui::number().bind(button.text)});
        // The three stars are bound to one collection, which the count below walks. They and the
        // lock must be in place before the tile goes on screen and its frames run.
        for (int i = 0; i < 3; ++i) tile.add({ui::star().bind(button.stars)});
        onScreen(tile);
        runFrames();
        EXPECT_EQ(tile.get<ui::Button>().interactable, open) << name;
        EXPECT_EQ(button.locksprite->activeSelf(), !open) << name;
        EXPECT_EQ(std::ranges::count_if(button.stars, [](const auto& star) { return star->earned(); }), stars) << name;
    }
}

} // namespace
} // namespace kb
