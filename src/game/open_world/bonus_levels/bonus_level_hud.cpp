/*
 * Fills and shows the intro of a bonus level, with a copy of its vehicle on display, and starts
 * the level when the player presses play. The texts are filled at start from the handler's current
 * level, and the flow later calls ShowIntro. A vehicle in a pack loads asynchronously, so its
 * arrival is checked against the display area still being open. Play removes the copy before it
 * starts the level and the opening camera shot.
 */
#include "game/open_world/bonus_levels/bonus_level_hud.hpp"

#include "engine/core/log.hpp"
#include "engine/core/strings.hpp"
#include "engine/physics/rigid_body.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/model_view.hpp"
#include "engine/ui/text.hpp"
#include "game/content/asset_bundle_download_manager.hpp"
#include "game/data/car_dynamic_data.hpp"
#include "game/data/run_state.hpp"
#include "game/data/saved_progress.hpp"
#include "game/hud/in_game_hud.hpp"
#include "game/hud/intro_analytics.hpp"
#include "game/open_world/bonus_levels/bonus_level_car.hpp"
#include "game/open_world/bonus_levels/bonus_level_flow.hpp"
#include "game/open_world/bonus_levels/bonus_level_handler.hpp"
#include "game/vehicle/vehicle_control.hpp"
#include "kits/localisation/localisation.hpp"
#include "kits/tween/tween.hpp"

#include <array>

namespace kb {

using namespace ZivGameConstants;

namespace {

struct Picture {
    std::string_view name;
    ui::Icon icon;
};

// Names are matched exactly, including case, against the level data. A new picture name needs an
// entry here, or it shows as a star.
constexpr std::array kPictures{
    Picture{"balloon", ui::Icon::Celebration},
    Picture{"medal", ui::Icon::Medal},
    Picture{"gift", ui::Icon::Gift},
    Picture{"star", ui::Icon::Star},
    Picture{"trophy", ui::Icon::Trophy},
    Picture{"flag", ui::Icon::Finish},
    Picture{"puzzle", ui::Icon::Crate},
    Picture{"diamond", ui::Icon::Diamond},
    Picture{"coin", ui::Icon::Coin},
    Picture{"bus", ui::Icon::Bus},
    Picture{"car", ui::Icon::Car},
    Picture{"sad", ui::Icon::HeartBroken},
};

// Indexed by the number of the vehicle type, so the order must follow BonusVehicleType, and a new
// type needs its key here.
constexpr const char* kVehicleKeys[] = {"Bonus.Intro.DriveBus", "Bonus.Intro.DriveCar", "Bonus.Intro.DriveAny"};

} // namespace

ui::Sprite bonusPicture(std::string_view name) {
    const auto found = std::ranges::find(kPictures, name, &Picture::name);
    if (found != kPictures.end()) return found->icon;
    // An empty name gets the star silently, so the warning is kept for names that were meant to
    // match.
    if (!name.empty()) Log::warn("there is no bonus picture named \"{}\"", name);
    return ui::Icon::Star;
}

void BonusLevelHud::onAwake() { instance = this; }

void BonusLevelHud::onStart() {
    const auto& level = BonusLevelHandler::Instance().CurrentBonusLeveData();
    // The handler has a current level even in ordinary play, since Init sets one, so the record
    // alone doesn't show that a bonus level is running.
    const bool isShown = isPlayingBonusLevel && level;
    setActiveIfAny(content, isShown);
    if (isShown) fill(*level);
}

// The name, the three other texts and the intro picture must be linked, as they are used without a
// check. The vehicle icon, counter icon and puzzle overlay may be absent.
void BonusLevelHud::fill(const BonusLevelData& level) {
    levelName->setText(toUpper(Localisation::text(level.levelNameLocalisarionKey)));
    // The number of collectibles is passed to the intro and target texts alike, so a level with 10
    // items can say 10 in both.
    introText->setText(Localisation::format(level.introTextLocalisationKey, level.totalCollectibles));
    // A puzzle's overlay says it in its place.
    introText->object().setActive(level.levelType != BonusLevelType::PUZZLE);
    targetText->setText(Localisation::format(level.targetTextLocalisationKey, level.totalCollectibles));
    vehicleText->setKey(kVehicleKeys[static_cast<int>(level.vehicleType)]);
    // Any type other than BUS shows the car, including one that leaves the choice open.
    if (vehicleIcon) vehicleIcon->sprite = level.vehicleType == BonusVehicleType::BUS ? ui::Icon::Bus : ui::Icon::Car;
    introPicture->sprite = bonusPicture(level.graphicToDisplayInLoading);
    if (counterIcon) counterIcon->sprite = bonusPicture(level.graphicToDisplayInLoadingTargetIcon);
    setActiveIfAny(puzzleOverlay, level.levelType == BonusLevelType::PUZZLE);
    IntroAnalytics::bonusIntro("shown", level.carNameToLoad, level.bonusLevelName, level.bonusLevelIndex);
}

void BonusLevelHud::ShowIntro() {
    if (!isPlayingBonusLevel) return;
    setActiveIfAny(introPanel, true);
    // The display area must be active before the vehicle is requested: OnVehicleAssetLoaded drops
    // a vehicle that arrives while it is hidden, and one from a template arrives within this very
    // call.
    setActiveIfAny(carDisplayArea, true);
    InstantiateCurrentCar();
}

void BonusLevelHud::InstantiateCurrentCar() {
    const _DynamicCarProperties vehicle = bonusLevelVehicle();
    if (!vehicle._IsAssetBundle) return OnVehicleAssetLoaded(Template::load("CarsPrefab/" + vehicle._CarName));
    // The load may finish after the HUD is gone, so the callback holds a Ref and tests it instead
    // of using a bare pointer. A failed load leaves the display empty, and the intro can still be
    // played.
    AssetBundleDownloadManager::LoadCarAsset(
        vehicle._CarName,
        [hud = Ref<BonusLevelHud>(this)](const Template& loaded) {
            if (hud) hud->OnVehicleAssetLoaded(loaded);
        },
        [name = vehicle._CarName] { Log::warn("the bonus level's car {} could not be loaded to show", name); });
}

void BonusLevelHud::OnVehicleAssetLoaded(const Template& vehicle) {
    // The player may have set off while a pack's car was on its way.
    if (!vehicle || !vehicleSpawnPoint || !carDisplayArea || !carDisplayArea->activeSelf()) return;
    // Clears the earlier copy first, so a repeated call doesn't leave two vehicles on show.
    DestroyDisplayVehicle();
    Object& copy = vehicle.instantiate();
    // It only stands on show: nothing drives it, and it is not the car of the level's opening shot.
    if (auto* body = copy.get<RigidBody>()) body->setKinematic(true);
    if (auto* control = copy.get<VehicleControl>()) {
        control->silence();
        control->SetAsDisplayVehicle();
    }
    if (auto* rig = copy.getInChildren<BonusLevelCar>(Search::IncludeInactive)) rig->isActualCar = false;
    vehicleSpawnPoint->show(copy);
    displayVehicle_ = copy;
}

// May be called with nothing on display; resetting the reference makes a second call harmless.
void BonusLevelHud::DestroyDisplayVehicle() {
    if (displayVehicle_) displayVehicle_->destroy();
    displayVehicle_ = nullptr;
}

void BonusLevelHud::Play() {
    // The active intro panel serves as the latch: the first press hides it, so a second one can't
    // start the level again.
    if (!introPanel || !introPanel->activeSelf()) return;
    DestroyDisplayVehicle();
    setActiveIfAny(introPanel, false);
    // Hiding the area also makes OnVehicleAssetLoaded ignore a pack that finishes loading from now
    // on.
    setActiveIfAny(carDisplayArea, false);
    if (const auto& level = BonusLevelHandler::Instance().CurrentBonusLeveData())
        IntroAnalytics::bonusIntro("tap", level->carNameToLoad, level->bonusLevelName, level->bonusLevelIndex);
    if (InGameHUD::instance) InGameHUD::instance->startLevel();
    if (BonusLevelCar* car = BonusLevelCar::find()) car->StartBonusCameraAnimation();
}

void BonusLevelHud::ShowBonusLevelHighlight() {
    // The highlight is optional; the instructions are shown with or without it.
    if (highlight) tween::punch(*highlight, 0.25f, 0.5f);
    setActiveIfAny(instructionPanel, true);
}

} // namespace kb
