/*
 * On start the intro fills its texts, mutes the effects and shows the player's hand and
 * transmission choices. Leaving the first page puts the level into play, sound and controls
 * included, while the later pages are merely turned. After the last one, control passes to the
 * character's animation or straight to the level's start, except in tutorials and free drive. The
 * choices live in saved or shared settings, and the buttons are redrawn from those.
 */
#include "game/hud/in_game_hud.hpp"

#include "engine/core/scene.hpp"
#include "engine/core/strings.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/text.hpp"
#include "game/data/chapter_config.hpp"
#include "game/data/special_event_state.hpp"
#include "game/data/ziv_game_constants.hpp"
#include "game/hud/intro_analytics.hpp"
#include "game/level/characters/character_manager.hpp"
#include "game/level/game_manager.hpp"
#include "game/level/level_flow.hpp"
#include "game/level/loading/loading_scene.hpp"
#include "game/level_ui/ui_manager.hpp"
#include "game/shell/audio/audio_manager.hpp"
#include "game/shell/audio/music_playlist.hpp"
#include "game/shell/startup/save_migrations.hpp"
#include "game/vehicle/vehicle_control.hpp"
#include "kits/localisation/localisation.hpp"

namespace kb {
namespace {

using namespace ZivGameConstants;

constexpr int kLeftHandSide = 1;
constexpr int kRightHandSide = 2;

GameManager& level() { return *GameManager::gameManager; }

} // namespace

void linkHud() {
    // The in-level UI asks through this hook, which answers false without an intro, with a
    // disabled one, or once its pages are all put away.
    UIManager::isIntroPageUp = [] {
        const InGameHUD* intro = InGameHUD::instance.get();
        return intro && intro->activeAndEnabled() && intro->isAnyPageActive();
    };
}

void InGameHUD::onAwake() {
    // The first intro keeps its place: a later one removes its own object and leaves the shared
    // instance as it is.
    if (instance) {
        setEnabled(false);
        return object().destroy();
    }
    instance = this;
    // Just the first page starts visible. With no pages the loop body doesn't run, so front()
    // isn't called on an empty list.
    for (const Ref<Object>& page : allPages) page->setActive(page == allPages.front());
    if (isTutorial && tutorialCompleted) object().setActive(false);
}

void InGameHUD::onStart() {
    SetupIntro();
    showChoices();
    if (gameMode == GameMode::School || runningKind().own().introHoldsOrbitalView()) run(DisableOrbitalInput());
}

Routine InGameHUD::DisableOrbitalInput() {
    while (LoadingScene::IsActive) co_await nextFrame();
    // The wait for loading may outlast the first page. By then startLevel() has turned the orbital
    // controls on, and switching them off here would take them from a player already in the level.
    if (UIManager::ui && pageCounter == 0) UIManager::ui->ActivateOrbitalControls(false);
}

void InGameHUD::SetupIntro() {
    level().flow().intro();
    const int levelNumber = level().thisLevelNumber;
    if (!runningKind().hud.intro) object().setActive(false);
    presetHandForNewPlayer(levelNumber);
    IntroAnalytics::firstIntro(toLower(GetCurrentChapterName()));
    // An event with pages of its own, played in the open world's mode, has them filled too.
    if (!level().isFreeMode || runningKind().hud.intro) showIntroTexts(levelNumber);
    // showIntroTexts() is what looks up the configuration, so this has to follow it. Where that
    // call was skipped or found nothing, the pointer can be null and the animation number stays
    // untouched.
    if (ChapterConfigData && CharacterManager::instance)
        CharacterManager::instance->IntroAnimationNumber = ChapterConfigData->GetIntroAnimNo(levelNumber);
    // The effects stay muted until startLevel(), or until the player leaves by the later button.
    if (AudioManager::instance) AudioManager::instance->MuteSfx(true);
}

void InGameHUD::showIntroTexts(int levelNumber) {
    constexpr float kJapaneseSize = 28;
    // With neither a configuration nor an event text, the intro text keeps what it had.
    ChapterConfigData = ChapterConfig::find(gameMode);
    if (ChapterConfigData)
        levelIntroText->setKey(ChapterConfigData->GetIntroTexts(levelNumber));
    else if (!specialEventState().SpecialEventIntroLocalisation.empty())
        levelIntroText->setKey(
            specialEventState().SpecialEventIntroLocalisation); // an event's level says what it is about
    levelNumberText->setKey("Loading.LevelNumber.Text", {std::to_string(levelNumber)});
    IntroAnalytics::shown(levelNumber);
    if (Localisation::language() != "Japanese") return;
    levelIntroText->restyle().bestFit = false;
    levelIntroText->setFontSize(kJapaneseSize);
}

void InGameHUD::presetHandForNewPlayer(int levelNumber) {
    // Goes through the same path as a tap on the button, so it also enables the OK button and
    // refreshes the drive controls.
    if (levelNumber == 1 && !isReplay && !hasPlayedBefore()) SelectLHC();
}

bool InGameHUD::isAnyPageActive() const {
    return std::ranges::any_of(allPages, [](const Ref<Object>& page) { return page->activeSelf(); });
}

void InGameHUD::NextPage() {
    // The counter is still 0 only while the first page is being left, so the start and its reports
    // happen once, however many pages follow.
    if (pageCounter == 0) {
        startLevel();
        IntroAnalytics::tapped("continue", level().thisLevelNumber);
        IntroAnalytics::levelStarted(level().thisLevelNumber);
    }
    if (!turnPage())
        leaveLastPage();
    else if (UIManager::ui)
        UIManager::ui->ToggleOnScreenUIPanel(true);
    if (AudioManager::instance) AudioManager::instance->AudioStartLevelValuesSetForFadeInSFX();
}

void InGameHUD::startLevel() {
    level().currentGameState = GameManager::AllGameStates::INGAME;
    if (isTutorial) tutorialCompleted = true;
    if (UIManager::ui) {
        UIManager::ui->ActivateOrbitalControls(true);
        UIManager::ui->isLevelStarted = true;
    }

    AudioManager* audio = AudioManager::instance.get();
    // Without an audio manager the method ends here, which also skips the vehicle's sound below.
    if (!audio) return;
    run(audio->changeToInGameMixer());
    audio->audioMaster.setLevel(MixerLevel::kGameMusic, settingToDecibels(musicSettingInEffect()));
    audio->audioMaster.setLevel(MixerLevel::kMaster, MasterVolume);
    audio->MuteSfx(false);
    if (gameMode.get() != GameMode::Safari && GameplayAudioLoopManager::instance)
        GameplayAudioLoopManager::instance->StartLoopMusic();
    if (level().myCar) level().myCar->ToggleVehicleAudio(true);
}

/// False when there is no further page to show.
bool InGameHUD::turnPage() {
    // Every page goes off before the search, so none is left showing when there is no next one.
    for (const Ref<Object>& page : allPages) page->setActive(false);
    // The counter moves on before each look and keeps its place between calls. With an intro and a
    // controls page already seen, it goes to 1, skips that page, reaches 2 and answers false. Had
    // the controls not been seen, page 1 would be shown and marked as seen.
    while (++pageCounter < std::ssize(allPages)) {
        Object& page = *allPages[pageCounter];
        const bool isControlsPage = contains(page.name(), "Controls");
        if (isControlsPage && controlsSelected) continue;
        if (isControlsPage) controlsSelected = true;
        page.setActive(true);
        return true;
    }
    return false;
}

void InGameHUD::leaveLastPage() {
    // Free drive starts by itself; an event played in the open world's mode, as the academy is, starts here.
    if (isTutorial || runningKind().play == LevelKind::Play::FreeDrive) return;
    // The controls were only on show behind a page: boarding brings them back when the car may go.
    if (UIManager::ui) UIManager::ui->HideOnScreenUI();
    // With a character manager the start is left to the character's animation; otherwise the level
    // starts at once.
    if (CharacterManager::instance)
        CharacterManager::instance->CheckForCharacterAnimation();
    else
        level().StartLevel();
    IntroAnalytics::lastPagePassed();
    // Cleared last, because lastPagePassed() still reads it to report a replay.
    isReplay = false;
}

void InGameHUD::LaterButtonClicked() {
    // The level's flow has the first say. If it doesn't take over, the button acts as the next
    // button, except in the school chapter, where it returns to level selection.
    if (level().flow().leaveIntro()) return;
    if (gameMode.get() != GameMode::School) return NextPage();
    IntroAnalytics::tapped("Later", level().thisLevelNumber);
    ResetSpecialEventType();
    ResetSpecialEventSubType();
    gameState = GameStates::LEVEL_SELECT;
    IsOpenedSchoolChapter = true;
    // Lifts the mute set by SetupIntro(), since leaving from the first page bypasses startLevel().
    if (AudioManager::instance) AudioManager::instance->MuteSfx(false);
    SceneManager::load("LevelSelect");
}

void InGameHUD::selectHand(bool left) {
    kDriveSide = left ? kLeftHandSide : kRightHandSide;
    // The OK button is opened up by choosing a side, whichever it is.
    if (okButton) okButton->interactable = true;
    applyChoices();
}

void InGameHUD::MaultransmissionBtn() {
    IsManualTransmission = !IsManualTransmission;
    applyChoices();
}

void InGameHUD::applyChoices() {
    // The buttons alone are refreshed on start; a change by the player must also reach the
    // controls on screen.
    showChoices();
    if (UIManager::ui) UIManager::ui->UpdateDrive();
}

void InGameHUD::showChoices() {
    const bool right = kDriveSide == kRightHandSide;
    // The chosen side's button is the one that can't be pressed: side 2 disables RHC and enables
    // LHC. Any other value counts as left.
    if (LHC) LHC->interactable = right;
    if (RHC) RHC->interactable = !right;
    setActiveIfAny(Manual_on, IsManualTransmission);
    setActiveIfAny(Manual_off, !IsManualTransmission);
}

void InGameHUD::StartGame() {
    // Saved, so that onAwake() hides the tutorial panel the next time it is created.
    tutorialCompleted = true;
    object().setActive(false);
    object().destroy();
}

void InGameHUD::ShowTutorial() {
    if (!allPages.empty()) allPages.front()->setActive(true);
}

} // namespace kb
