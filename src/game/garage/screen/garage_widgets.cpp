/*
 * Drives the doors that lead into the garage and a few small pieces of its display. A door's tap
 * starts a coroutine that closes crate popups, waits for the frame to end and then calls
 * OpenGarage. That method turns GarageFrom into the shared origin flags, sends the analytics
 * events and ends by loading the garage or handing over to the pause screen. The flags, the source
 * name and gameState are globals, so they are written before the scene changes. The other
 * components set up their own picture, label, bars or colour.
 */
#include "game/garage/screen/garage_widgets.hpp"

#include "engine/core/random.hpp"
#include "engine/core/resources.hpp"
#include "engine/core/scene.hpp"
#include "engine/input/input.hpp"
#include "engine/render/material.hpp"
#include "engine/render/texture.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "game/data/car_dynamic_data.hpp"
#include "game/data/level_kind.hpp"
#include "game/data/links.hpp"
#include "game/data/run_state.hpp"
#include "game/data/saved_garage.hpp"
#include "game/data/saved_progress.hpp"
#include "game/data/saved_settings.hpp"
#include "game/data/score_manager.hpp"
#include "game/data/screens.hpp"
#include "game/data/special_event_state.hpp"
#include "game/garage/screen/base_garage.hpp"
#include "game/hud/pause.hpp"
#include "game/level/game_manager.hpp"
#include "game/level_ui/ui_manager.hpp"
#include "game/rewards/crates/crate_flow.hpp"
#include "game/services/analytics/analytics_event.hpp"
#include "game/services/analytics/ga_helper.hpp"
#include "kits/localisation/localisation.hpp"

namespace kb {

using namespace ZivGameConstants;

namespace {

// Doors test whether this key exists, not what it holds; OpenGarage writes it, which ends the
// "new" badge for doors started later.
constexpr Saved<bool> kGarageSeen{"newGarageTag"};
/// Of the five pictures, the doors choose among the first three.
constexpr int kDoorPictures = 3;

/// A door's look is chosen apart from the game's random source, which the traffic and the people draw on.
ui::Sprite randomCarPicture() {
    // The generator lives across calls, so doors and GarageButtonCarImageRandmiser draw from one
    // sequence. The upper bound is exclusive: range(1, 4) gives 1, 2 or 3.
    static Random pictures(0x6a7a6e);
    return Resources::load<Texture>(std::to_string(pictures.range(1, kDoorPictures + 1)));
}

struct ScreenSource {
    std::string_view screen;
    std::string_view source;
};

// Names are matched exactly, case and underscores included, which is why both spellings of the
// interim screen are listed. The revive screen is absent because sourceOf answers it before
// searching here.
constexpr ScreenSource kSources[] = {
    {"Win Screen", "end_screen"},
    {"spl_win", "end_screen"},
    {"Lose Screen", "end_screen"},
    {"Chapter Select", "chapter_select"},
    {"Level Select", "level_select"},
    {"Pause", "pause_screen"},
    {"Store Screen", "store"},
    {"Store", "store"},
    {"Interim Screen", "interim_screen"},
    {"Interim_Screen", "interim_screen"},
    {"academy_level_select", "academy_level_select"},
};

} // namespace

void GarageButton::onAwake() {
    if (!_garageButton) _garageButton = object().get<ui::Button>();
    if (Blip) Blip->setEnabled(false);
}

// Runs at each enabling, so a door that is shown again ignores taps for another quarter of a
// second.
void GarageButton::onEnable() {
    if (!_garageButton) return;
    _garageButton->interactable = false;
    run(becomeInteractable());
}

Routine GarageButton::becomeInteractable() {
    // In real time: the pause screen's door opens while the game's clock stands still.
    co_await realSeconds(0.25);
    if (_garageButton) _garageButton->interactable = true;
}

void GarageButton::onStart() {
    setActiveIfAny(newTag, !kGarageSeen.exists());
    if (CarImage) CarImage->sprite = randomCarPicture();
    showBlip();
    // showBlip only copies CarUnlockBlip to the blip; it works nothing out from the new balance.
    ScoreManager::coins.changed.subscribe(this, &GarageButton::showBlip);
    ScoreManager::blueprints.changed.subscribe(this, &GarageButton::showBlip);
    // GarageFrom has to be tested before the next statement can overwrite it: a pause door in a
    // bonus level would otherwise count as CHAPTER_SELECT and open on a tap.
    if (_garageButton && opensOnTap && GarageFrom != GameStates::GAME_PAUSE)
        _garageButton->onTap.subscribe(this, [this] { run(DelayedOpenGarage()); });
    // Inside a level reached as a bonus from the chapter screen, the door counts as the chapter
    // screen's, so OpenGarage raises GarageFromChapterSelect and not a level-end flag.
    if (GameManager::gameManager && isBonusLevelSelectedFromChapterUI) GarageFrom = GameStates::CHAPTER_SELECT;
}

void GarageButton::showBlip() {
    if (Blip) Blip->object().setActive(CarUnlockBlip);
}

Routine GarageButton::DelayedOpenGarage() {
    if (CrateSystemPopupManager::Exists()) co_await CrateSystemPopupManager::Instance().DelayedCloseAllPopups();
    co_await endOfFrame();
    // Read after both waits, so a change to canOpenGarage while the popups close still counts.
    if (canOpenGarage) OpenGarage();
}

std::string GarageButton::sourceOf(const std::string& sourceForGA) {
    if (sourceForGA == "revive_screen") return getSourceForGarageFromReviveScreen();
    const auto found = std::ranges::find(kSources, sourceForGA, &ScreenSource::screen);
    // An unlisted name gives an empty source; the opening is still reported with it.
    return found == std::end(kSources) ? std::string() : std::string(found->source);
}

std::string GarageButton::getSourceForGarageFromReviveScreen() {
    return "revive_screen" + std::string(runningKind().analytics.garageSuffix);
}

void GarageButton::OpenGarage() {
    if (GarageFrom == GameStates::GAME_END && UIManager::ui)
        UIManager::ui->GarageButtonDisplayWinScreenFirebaseTrigger();
    // All six flags are assigned at each opening, so none survives from an earlier visit. STORE
    // leaves only GarageFromStore true; GAME_PAUSE leaves all six false.
    GarageFromChapterSelect = GarageFrom == GameStates::CHAPTER_SELECT;
    GarageFromAcademyLevelSelect = GarageFrom == GameStates::ACADEMY_LEVEL_SELECT;
    GarageFromStore = GarageFrom == GameStates::STORE;
    GarageFromLevelSelect = GarageFrom == GameStates::LEVEL_SELECT;
    GarageFromLevelEnd = GarageFrom == GameStates::GAME_END;
    GarageFromGameLose = GarageFrom == GameStates::GAME_LOSE;
    kGarageSeen = true;
    // Replaces whatever name the door was given, and must precede sourceOf. Both names map to
    // "end_screen", while the LogEvent call below still tells a win from a loss.
    if (GarageFromLevelEnd) SourceForGA = Level_win_lose ? "Win Screen" : "Lose Screen";
    const std::string source = sourceOf(SourceForGA);
    garageFromSource = source;

    if (ftue_open_garage == 0) {
        ftue_open_garage = 1;
        AnalyticsEvent("ftue_open_garage").add("tap", "tap").send();
        AnalyticsEvent("open_garage").add("ftue", "tap").leavePending();
    }
    AnalyticsEvent("open_garage").eventBlock().comboTag().source(source).send();
    AnalyticsEvent("tap_screen_button")
        .comboTag()
        .eventBlock()
        .chapter()
        .levelOrOne()
        .source(source)
        .button("garage")
        .send();
    GAHelper::LogEvent("open_garage", "source", SourceForGA);

    // These resets follow sourceOf, which may need the running kind for the revive screen's
    // suffix.
    ResetSpecialEventSubType();
    if (GarageFromGameLose) ResetSpecialEventType();
    gameState = GameStates::GARAGE;
    // The exchange reads and clears the flag in one step, so one bonus selection marks one
    // opening.
    if (std::exchange(isBonusLevelSelectedFromChapterUI, false)) GarageFromBonusLevelChapterSelect = true;
    if (isScreenUp(GameScreen::DrivingRulesLevelSelect)) links::academyListTapped("garage");
    if (Pause::pause)
        Pause::pause->Garage();
    else
        SceneManager::load(BaseGarage::kSceneName);
}

void GarageButtonCarImageRandmiser::onStart() {
    if (CarImage) CarImage->sprite = randomCarPicture();
}

void DynamicCarLabel::onStart() {
    auto* label = object().get<ui::Text>();
    if (!label || !CarDynamicData::isAvailable()) return;
    label->setText(Localisation::format("Garage.AllCars", CarDynamicData::carDynamicData->SortedDynamicCars.size()));
}

void DestroyCarImage::onAwake() {
    // Missing car data counts as lacking the car, so the picture shows. This is settled once, on
    // waking.
    const bool lacking = !CarDynamicData::isAvailable() || !CarDynamicData::carDynamicData->IsCarUnlocked(carName);
    setActiveIfAny(freeTag, lacking);
    object().setActive(lacking);
}

void BackButton::onAwake() {
    auto* button = object().get<ui::Button>();
    if (!button || !BaseGarage::_inst) return;
    button->onTap.subscribe(this, [] {
        // Tested again at the tap, since the instance found on waking may have gone by then.
        if (BaseGarage::_inst) BaseGarage::_inst->BackButtonPressed();
    });
}

void BarPanel::onAwake() {
    // Bars assigned beforehand are kept. Otherwise they are collected from the panel, inactive
    // ones included, leaving out an image on the panel object itself.
    if (BarsPanel && Bars.empty())
        for (ui::Image* bar : BarsPanel->getAllInChildren<ui::Image>(Search::IncludeInactive))
            if (&bar->object() != BarsPanel.get()) Bars.emplace_back(bar);
}

void BarPanel::SetBars(int value) {
    // With five bars, 3 lights the first three and darkens two, 0 darkens all, and 6 leaves the
    // row as it was.
    if (Bars.empty() || std::ssize(Bars) < value) return;
    for (int i = 0; i < std::ssize(Bars); ++i)
        if (const Ref<ui::Image>& bar = Bars[static_cast<std::size_t>(i)]) bar->sprite = i < value ? BarOn : BarOff;
}

void ColorChanger::onUpdate() {
    constexpr int kFingers = 4;
    // The latch is released only when no finger is left, so holding four fingers, or lifting one
    // and putting it back, gives no second step.
    if (Input::touchCount() == 0) colorChanged = false;
    if (Input::touchCount() < kFingers || colorChanged || !myMaterial || myColors.empty()) return;
    colorChanged = true;
    myMaterial->color = myColors[static_cast<std::size_t>(curColor)];
    // curColor is the index of the colour to apply next, so it must start within myColors. With
    // three colours it runs 0, 1, 2, 0.
    curColor = (curColor + 1) % static_cast<int>(myColors.size());
}

} // namespace kb
