#include "game/events/driving_rules/driving_rules_flow.hpp"

#include "engine/core/scene.hpp"
#include "game/data/links.hpp"
#include "game/data/run_state.hpp"
#include "game/data/special_event_state.hpp"
#include "game/data/ziv_game_constants.hpp"
#include "game/events/driving_rules.hpp"
#include "game/events/driving_rules/driving_rules_loader.hpp"
#include "game/level/game_manager.hpp"
#include "game/level/hud_link.hpp"
#include "game/vehicle/vehicle_control.hpp"

#include <utility>

namespace kb {

using namespace ZivGameConstants;

void DrivingRulesFlow::prepare() {
    LevelFlow::prepare();
    level_.thisLevelNumber = eventIdToLoadForDrivingRulesEventId;
}

/// Booked once, as the bus comes to rest at the drop-off.
void DrivingRulesFlow::whileWon() {
    constexpr float kToTheScreen = 1;
    if (std::exchange(won_, true)) return;
    level_.currentGameState = GameManager::AllGameStates::OTHER;
    if (level_.myCar) level_.myCar->activeControl = false;
    const int stars = DrivingRulesEventResult::CalculateStars();
    currentStarCount = stars;
    rewardedCoinsEarned = DrivingRulesEventResult::CalculateTotalReward(stars);
    DrivingRulesEventRegisterManager::Instance().AddStarsForLevel(eventIdToLoadForDrivingRulesEventId, stars);
    Level_win_lose = true;
    HudLink::showWin();
    // TODO(events): the academy's win panel over the level, with its rules followed, its fare and its penalties
    level_.run(showWinAfter(kToTheScreen));
}

Routine DrivingRulesFlow::showWinAfter(float delay) {
    co_await seconds(delay);
    showResults();
}

LevelFlow::OnwardBy DrivingRulesFlow::goOnward(Onward way) {
    if (way == Onward::LevelList) {
        LoadDrivingRulesScene(drivingRulesLevelSelectSource);
        return OnwardBy::Taken;
    }
    return DrivingRulesEventLoader::replayOrNext(way == Onward::Next) ? OnwardBy::Taken : OnwardBy::Stay;
}

std::optional<links::EventLevel> academyEventLevel(int eventId) {
    const DrivingRulesEventData* event =
        DrivingRulesEventRegisterManager::Instance().DrivingRuleEventData().GetData(eventId);
    if (!event) return std::nullopt;
    return links::EventLevel{.number = 1, .name = event->levelType};
}

void registerDrivingRules() {
    // The record is read from the profile of this run.
    DrivingRulesEventRegisterManager::Instance().reload();
    LevelFlow::define({LevelKind::Play::Event, SPECIAL_EVENT_SUB_TYPE::DRIVING_RULES},
                      [](GameManager& level) { return std::make_unique<DrivingRulesFlow>(level); });
}

} // namespace kb
