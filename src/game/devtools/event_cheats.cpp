/*
 * Starts event and bonus levels from developer buttons and steps the car between event markers.
 * Event buttons go through the registered kinds; bonus buttons are built by a panel that fills
 * them from the chapter's level data, and pass their own copy to the loader. The HUD strip holds
 * no event logic: it toggles popups, passes marker steps to the skip component found at that
 * moment, and shows the running kind's cheats.
 */
#include "game/devtools/event_cheats.hpp"

#include "engine/core/object.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/template.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/text.hpp"
#include "game/data/run_state.hpp"
#include "game/data/saved_progress.hpp"
#include "game/data/special_event_state.hpp"
#include "game/events/core/event_kinds.hpp"
#include "game/events/core/markers/special_event_marker.hpp"
#include "game/level/game_manager.hpp"
#include "game/open_world/bonus_levels/bonus_level_handler.hpp"
#include "game/open_world/bonus_levels/bonus_level_start.hpp"
#include "game/vehicle/vehicle_control.hpp"
#include "kits/localisation/localisation.hpp"

#include <fmt/format.h>

namespace kb {

using namespace ZivGameConstants;

// SpecialEventCheat

void SpecialEventCheat::onEnable() {
    // Runs at every opening, ahead of the early return, so the kinds hear of the index again
    // though the tap is subscribed once.
    for (const EventKinds::Entry& each : EventKinds::all()) each.kind->developerButtonShown(specialEventIndex);
    if (listening_) return;
    if (auto* button = object().get<ui::Button>()) {
        button->onTap.subscribe(this, &SpecialEventCheat::start);
        listening_ = true;
    }
}

void SpecialEventCheat::start() {
    // A name that no kind is registered under starts nothing.
    if (const EventKinds::Entry* entry = EventKinds::find(kind))
        entry->kind->startForDeveloper(eventId, specialEventIndex);
}

void SpecialEventCheat::SetButtonText() {
    if (!buttonText) buttonText = object().getInChildren<ui::Text>();
    if (buttonText) buttonText->setText(fmt::format("LEVEL {}", eventId));
}

// SpecialeventSkipMarkerCheat

void SpecialeventSkipMarkerCheat::onStart() {
    specialEventMarkers.clear();
    for (SpecialEventMarkerIdentifier* marker : findAllOfType<SpecialEventMarkerIdentifier>())
        specialEventMarkers.emplace_back(marker);
}

void SpecialeventSkipMarkerCheat::NextMarker() {
    // The ends do not wrap: with three markers the index goes 0, 1, 2 and then stays. An empty
    // list returns here too, since 1 >= 0.
    if (currentMarker + 1 >= std::ssize(specialEventMarkers)) return;
    placeCarAt(++currentMarker);
}

void SpecialeventSkipMarkerCheat::PreviousMarker() {
    if (currentMarker <= 0) return;
    placeCarAt(--currentMarker);
}

void SpecialeventSkipMarkerCheat::placeCarAt(int index) const {
    // The index is not checked here: both callers settle the range first.
    const Ref<SpecialEventMarkerIdentifier>& marker = specialEventMarkers[static_cast<std::size_t>(index)];
    GameManager* level = GameManager::gameManager.get();
    if (!marker || !level || !level->myCar) return;
    // A marker that names no point on the road moves the index only.
    const Object* point = marker->roadside.get();
    if (!point) return;
    level->myCar->object().setPose({point->position() + kDropHeight * kUp, point->rotation()});
}

// Bonus levels

void CheatBonusButton::FillLevelData(MapConfig citySceneToLoad, LightMode lightSceneToLoad, const std::string& level,
                                     const std::string& levelName, const BonusLevelData& data) {
    // Stored before the text is looked at, so a button without a label can still load its level.
    mapConfig = citySceneToLoad;
    lightMode = lightSceneToLoad;
    levelToLoad = level;
    bonusLevelData = data;
    if (!levelNameText) return;
    // The level's own name where the texts have it, else its id.
    if (Localisation::has(data.levelNameLocalisarionKey))
        levelNameText->setKey(data.levelNameLocalisarionKey);
    else
        levelNameText->setText(levelName);
}

void CheatBonusButton::LoadBonusLevel() {
    // The handler gets the level's data before loading starts; the copy below takes the button's
    // map, light and level over those in the data.
    BonusLevelHandler::Instance().SetCheatBonusLevelData(bonusLevelData);
    BonusLevelData level = bonusLevelData;
    level.mapConfig = mapConfig;
    level.lightMode = lightMode;
    level.levelToLoad = levelToLoad;
    loadBonusLevel(*this, level);
}

void BonusLevelCheatPanel::onEnable() { ShowBonusLevelButtons(); }

void BonusLevelCheatPanel::ShowBonusLevelButtons() {
    if (gameMode == GameMode::FREE_DRIVE || !buttonContainer) return;
    // Destroyed from the last child down, so removing one does not shift those still to come.
    // Clearing first also keeps a second opening from doubling the list.
    for (int i = buttonContainer->childCount() - 1; i >= 0; --i) buttonContainer->child(i).destroyNow();
    const Template button = Template::load(levelCheatButtonPrefab);
    if (!button) return;
    for (const BonusLevelData& level : BonusLevelHandler::Instance().GetChapterBonusLevels().bonusLevelData) {
        Object& made = button.instantiate(buttonContainer.get());
        made.setLocalScale(Vec3{1});
        if (auto* cheat = made.getInChildren<CheatBonusButton>())
            cheat->FillLevelData(level.mapConfig, level.lightMode, level.levelToLoad, level.bonusLevelName, level);
    }
}

// The HUD's strip

void HudCheats::OpenSpecialLevelCheat() {
    if (specialEventCheatPopUp) specialEventCheatPopUp->setActive(!specialEventCheatPopUp->activeSelf());
}

void HudCheats::OpenSchoolTripeEevent() {
    if (schoolTripEventCheatPopup) schoolTripEventCheatPopup->setActive(!schoolTripEventCheatPopup->activeSelf());
}

void HudCheats::OpenPremiumTripeEevent() {
    if (premiumTripEventCheatPopup) premiumTripEventCheatPopup->setActive(!premiumTripEventCheatPopup->activeSelf());
}

void HudCheats::NextMarker() {
    // Looked up at each press; with no skip component in the scene the press does nothing.
    if (auto* skip = findOfType<SpecialeventSkipMarkerCheat>()) skip->NextMarker();
}

void HudCheats::PreviousMarker() {
    if (auto* skip = findOfType<SpecialeventSkipMarkerCheat>()) skip->PreviousMarker();
}

void HudCheats::enableCheatsForModes() {
    // The map's transparent comparison lets the name be looked up without building a string. A
    // kind with no entry shows nothing, and nothing is hidden here.
    if (const auto cheats = kindCheats.find(std::string_view(runningKind().name)); cheats != kindCheats.end())
        setActiveIfAny(cheats->second, true);
}

} // namespace kb
