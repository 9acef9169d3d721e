/*
 * Keeps the one combo event alive across scenes and ties its data, its saved progression and the
 * rest of the game together. On awake it takes a copy of the shipped data, on start it lays the
 * saved rewards over it, and only then loads the progression, which is matched to the data by
 * event id. Won levels arrive through `LevelFlow::eventWon` and end in `AddStarsForLevel`, which
 * updates the stars and saves. `linkComboEvent` hangs the event into menus, reports and level flow
 * by callbacks, which look up `instance` when they need the manager, as there may be none.
 */
#include "game/events/combo/combo_event_manager.hpp"
#include "game/events/combo/combo_state.hpp"

#include "engine/core/assets.hpp"
#include "engine/core/log.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/strings.hpp"
#include "engine/core/template.hpp"
#include "game/data/car_rules.hpp"
#include "game/data/level_kind.hpp"
#include "game/data/links.hpp"
#include "game/data/run_state.hpp"
#include "game/data/saved_offers.hpp"
#include "game/data/special_event_state.hpp"
#include "game/data/text_values.hpp"
#include "game/events/combo/combo_level_select.hpp"
#include "game/events/core/markers/toast_manager.hpp"
#include "game/events/core/menus/event_selection.hpp"
#include "game/level/level_flow.hpp"
#include "game/services/analytics/events_manager.hpp"
#include "game/services/service_links.hpp"
#include "kits/localisation/localisation.hpp"

#include <algorithm>
#include <numeric>
#include <ranges>

namespace kb {
namespace {

using Sub = SPECIAL_EVENT_SUB_TYPE;

// Limits stars read from the store as well as stars just won, and keeps a gain within the 0 to 3
// that `ComboEventScore` accepts.
constexpr int kMostStars = 3;

/// The city kinds are shipped; the safari's come with its pack, and are checked here once it is installed.
bool eventExists(Sub kind, int eventId, int levelNo) { return levelKind(kind).own().holdsLevel(eventId, levelNo); }

// A car counts as known when a template of its name is found under `CarsPrefab/`.
bool isCatalogueCar(const std::string& car) { return static_cast<bool>(Template::find("CarsPrefab/" + car)); }

} // namespace

// Expects `data` with the served rewards already applied, since they may change the id. A run
// under another id is first written as zeros and then loaded like any other, so both ways end in
// the same state.
void ComboEventProgression::TryLoadingProgression(const ComboEventData& data) {
    const MegaRewardCar megaCar = data.rewardData.megaRewardCar();
    const int levels = static_cast<int>(data.levelData.size());
    if (savedEventId() != data.eventId) {
        reset(data.eventId, megaCar);
        SavedAt<int>{key("levelsPlayed")}.setUnsaved(0);
        SavedAt<std::string>{key("starsEarned")}.setUnsaved(zeroStars(levels));
        store::save();
    }
    load(megaCar);
    // With five levels a saved 7 becomes 5.
    levelsPlayed = std::clamp(SavedAt<int>{key("levelsPlayed"), 0}.get(), 0, levels);
    // Filling with zeros first covers a saved list that is too short: the places it doesn't reach
    // stay 0.
    starsEarned.assign(static_cast<std::size_t>(levels), 0);
    const std::string saved = SavedAt<std::string>{key("starsEarned"), zeroStars(levels)};
    int place = 0;
    // For four levels a saved "3,x,9" gives 3, 0, 3, 0: the unreadable piece counts as 0, the 9 is
    // cut to 3 and the last place keeps its zero.
    for (const auto piece : std::views::split(saved, ',')) {
        // Stops a list saved for more levels from writing past the end.
        if (place == levels) break;
        const std::optional<int> stars = parseInt(std::string(piece.begin(), piece.end()));
        starsEarned[static_cast<std::size_t>(place++)] = std::clamp(stars.value_or(0), 0, kMostStars);
    }
    // Writes the fitted values back, so that the store holds what is in memory.
    SaveProgression();
}

// The milestone part and the two values of the combo are all set first and flushed by the single
// `store::save`.
void ComboEventProgression::SaveProgression() const {
    write();
    SavedAt<int>{key("levelsPlayed")}.setUnsaved(levelsPlayed);
    SavedAt<std::string>{key("starsEarned")}.setUnsaved(joinNumbers(starsEarned));
    store::save();
}

// A negative count would turn into a huge size in the cast, hence the lower bound of 0.
std::string ComboEventProgression::zeroStars(int levels) {
    return joinNumbers(std::vector<int>(static_cast<std::size_t>(std::max(levels, 0)), 0));
}

// Stops at the number of levels and doesn't save; the caller has to.
void ComboEventProgression::IncreaseLevelsPlayed() {
    if (levelsPlayed < static_cast<int>(starsEarned.size())) ++levelsPlayed;
}

// Needs a loaded progression, as the count comes from the star list. The stars themselves stay as
// they are.
void ComboEventProgression::UnlockAllLevels() {
    levelsPlayed = static_cast<int>(starsEarned.size());
    SaveProgression();
}

// Read on the first call and kept until exit. If the read throws, nothing is kept and the next
// call tries again.
const ComboEventData& ComboEventManager::shipped() {
    static const ComboEventData data =
        ComboEventData::read(Assets::json(ComboEventData::kAssetName), eventExists, isCatalogueCar);
    return data;
}

void ComboEventManager::onAwake() {
    // A second manager leaves before it subscribes; otherwise each win would be counted by both.
    if (!claimPersistentInstance(instance, this)) return;
    // A copy, because served rewards change the running data while the shipped data stays as read.
    comboEventData = shipped();
    // As set up: the shipped run, so that a first start resets nothing.
    progression.eventId = comboEventData.eventId;
    progression.car = comboEventData.rewardData.megaRewardCar();
    LevelFlow::eventWon.subscribe(this, &ComboEventManager::levelWon);
}

// The event carries only the stars, so `levelNumberBeingPlayed` must be set by the time the level
// is won; at 0 `GetLevel` logs it and nothing is recorded.
void ComboEventManager::levelWon(int stars) {
    if (specialEventState().sPECIAL_EVENT_TYPE == ComboEventType()) AddStarsForLevel(levelNumberBeingPlayed, stars);
}

void ComboEventManager::onStart() {
    // A second manager still has empty data with id 0; loading with that could start the saved run
    // again.
    if (instance.get() != this) return;
    // The rewards go first because they may carry their own event id. Loaded before them, a
    // progression saved under that id would be compared with the shipped one and reset.
    appliedRewards_.applySaved(
        [this](const std::string& json) { return comboEventData.SetRewardsJson(json, isCatalogueCar); });
    progression.TryLoadingProgression(comboEventData);
}

void ComboEventManager::onDestroy() {
    // A second manager that goes away must not clear the reference to the one in use.
    if (instance.get() == this) instance = {};
}

// Level n is entry n - 1. Don't keep the pointer: applying served rewards replaces the whole data,
// the level list included.
const ComboLevelData* ComboEventManager::GetLevel(int levelNumber) const {
    if (levelNumber < 1 || levelNumber > GetMaxLevels()) {
        Log::warn("The combo event has no level {}", levelNumber);
        return nullptr;
    }
    return &comboEventData.levelData[static_cast<std::size_t>(levelNumber - 1)];
}

// Checks against the star list and not the levels, so it answers 0, without a log line, even
// before the progression is loaded.
int ComboEventManager::GetStarsEarnedForLevel(int levelNumber) const {
    const bool inRun = levelNumber >= 1 && levelNumber <= static_cast<int>(progression.starsEarned.size());
    return inRun ? progression.starsEarned[static_cast<std::size_t>(levelNumber - 1)] : 0;
}

std::string ComboEventManager::GetLevelIcon(int levelNumber) const {
    const ComboLevelData* level = GetLevel(levelNumber);
    return level ? level->levelIcon : "";
}

// The kind's name in lower case is the text key, so BUS_PARKING would be looked up as bus_parking;
// with no such text the name itself is shown.
std::string ComboEventManager::GetLevelTypeText(int levelNumber) const {
    const ComboLevelData* level = GetLevel(levelNumber);
    if (!level) return "";
    const std::string name = nameOf(level->subEventType);
    const std::string key = toLower(name);
    return Localisation::has(key) ? Localisation::text(key) : name;
}

// The list holds each level's best result, so playing a level again adds only what it improves: 3,
// 1, 0 gives 4.
int ComboEventManager::GetTotalStarsEarned() const {
    return std::accumulate(progression.starsEarned.begin(), progression.starsEarned.end(), 0);
}

bool ComboEventManager::IsActualMegaRewardClaimed() const {
    return progression.isClaimed(comboEventData.rewardData.getMegaRewardCrateType());
}

void ComboEventManager::RewardPopupShown(RewardCrateType type) {
    // The type is listed once, however often its popup is shown.
    if (!progression.isShown(type)) progression.rewardsPopupShownForRewardType.push_back(type);
    progression.SaveProgression();
}

void ComboEventManager::RewardClaimed(RewardCrateType type) {
    progression.rewardsClaimedForRewardType.push_back(type);
    progression.SaveProgression();
}

bool ComboEventManager::isMegaRewardVehicleIsOwned() const {
    const MegaRewardCar car = megaRewardCar();
    // An empty name means that the mega reward has no car, which counts as not owned.
    return !car.car.empty() && ZivGameConstants::isCarUnlocked(car.car);
}

// With 1 star stored, a result of 3 stores 3 and leaves a gain of 2 for the bar; a later result of
// 2 changes neither.
void ComboEventManager::AddStarsForLevel(int levelNumber, int starsEarned) {
    // Also guards the index below: `TryLoadingProgression` gives the star list one place for each
    // level, so it must have run before.
    if (!GetLevel(levelNumber)) return;
    int& stored = progression.starsEarned[static_cast<std::size_t>(levelNumber - 1)];
    // Has to come before the new stars are stored: afterwards a first result of 2 would no longer
    // look new, and the next level would stay shut.
    if (stored == 0) progression.IncreaseLevelsPlayed();
    const int stars = std::clamp(starsEarned, 0, kMostStars);
    if (stars > stored) {
        // The gain is taken while `stored` still has the old best, and reaches the store with the
        // save at the end.
        ComboEventScore.setUnsaved(stars - stored);
        stored = stars;
    }
    progression.SaveProgression();
}

void ComboEventManager::UnlockAllLevels() { progression.UnlockAllLevels(); }

void ComboEventManager::SetFtueShown() {
    progression.isFtueShown = true;
    progression.SaveProgression();
}

std::string ComboEventManager::GetComboEventName(bool considerFrom) const {
    using namespace ZivGameConstants;
    // The scene's name covers the list itself, which can be open while no level runs under the
    // combo's type.
    const bool applies = (considerFrom && specialEventState().IsBackToOpenWEorldFromOpenWorldEvent) ||
                         specialEventState().sPECIAL_EVENT_TYPE == comboEventData.comboEventType ||
                         SceneManager::active().name() == "ComboEventLevelSelect";
    return applies ? comboEventData.eventName : "";
}

// Changes the data only. The progression stays as loaded, and a new event id is compared with the
// saved one when `TryLoadingProgression` next runs.
void ComboEventManager::applyRewards(const std::string& json) {
    appliedRewards_.applyServed(
        json, [this](const std::string& served) { return comboEventData.SetRewardsJson(served, isCatalogueCar); });
}

void linkComboEvent() {
    // A combo level's next and level list lead back to the run's list, whatever its kind, as it was opened: its
    // back still returns where the player came in from.
    LevelFlow::runTakesWayOn = [](LevelFlow::Onward) {
        // Answers false for a level outside the run, before anything is changed.
        if (!isRunOfLevelsLevel()) return false;
        ZivGameConstants::lastModePlayedLocal = GameMode::School;
        ComboEventManager::LoadComboEventLevelSelect(comboState().source, LoadMode::Single);
        return true;
    };
    LevelFlow::isRunsLevel = [] {
        const ComboEventManager* combo = ComboEventManager::instance.get();
        return combo && specialEventState().sPECIAL_EVENT_TYPE == combo->ComboEventType();
    };
    linkComboLevelSelect();
    linkComboMilestonePopups();
    // The reports read the list's source while a combo level runs.
    addEventMenusReport([](links::EventMenus& menus) {
        if (const ComboEventManager* combo = ComboEventManager::instance.get();
            combo && specialEventState().sPECIAL_EVENT_TYPE == combo->ComboEventType())
            menus.comboSource = comboState().source;
    });
    links::comboRewardCar = [] {
        return ComboEventManager::instance ? ComboEventManager::instance->megaRewardCar().car : std::string();
    };
    links::applyComboRewards = [](const std::string& json) {
        if (ComboEventManager::instance) ComboEventManager::instance->applyRewards(json);
    };
    links::comboStarsCollected = []() -> links::Parameters {
        const ComboEventManager* combo = ComboEventManager::instance.get();
        // The empty name serves as the sign that neither a combo level nor its list is up; `false`
        // leaves out the open world just returned to.
        if (!combo || combo->GetComboEventName(false).empty()) return {};
        // The total is what the last milestone asks for, not three for each level: with five
        // levels and a mega reward at 12 stars it is 12, and the collected stars may pass it.
        return {{"stars_collected", combo->GetTotalStarsEarned()}, {"total_stars", combo->GetMaxStars()}};
    };
    SpecialEventSelectionScreen::openComboEvent = ComboEventManager::OpenFromEventSelection;
    // This is the source that the way back from a combo level hands to the list again.
    EventProgrammes::comboListFrom = [](const std::string& source) { comboState().source = source; };
    EventProgrammes::openComboList = [](const EventProgrammes::ComboListWay& way) {
        // The callback holds `way` by value, because it may run only after a download, when the
        // caller's object can be gone.
        ComboEventManager::LoadComboEventLevelSelect(
            way.source, LoadMode::Single,
            [way](bool downloaded) {
                // Asked first, so that a refusal keeps the list shut before a bus is given or
                // `opening` is called.
                if (!way.wanted(downloaded)) return false;
                ComboEventManager::giveSafariBus(downloaded);
                way.opening();
                return true;
            },
            way.downloadEnded);
        if (ComboEventManager::instance)
            ZivFireBaseHelper::SpecialEventSelectionScreen(ComboEventManager::instance->comboEventData.eventName);
    };
    // With the grand prize won, the park's round of toasts starts past its first.
    ToastManager::parkRoundSkipsFirst = [] {
        const ComboEventManager* combo = ComboEventManager::instance.get();
        return combo && combo->IsActualMegaRewardClaimed();
    };
    // After the seasonal event's name, which comes first while one runs.
    addRunningEventName(2, [](bool justReturned) -> std::string {
        return ComboEventManager::instance ? ComboEventManager::instance->GetComboEventName(justReturned) : "";
    });
}

} // namespace kb
