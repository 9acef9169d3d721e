/*
 * Turns a list of EventParameter values into the named values of one report. eventParameters
 * fetches the level's record once if a parameter needs it, then looks up each entry, first in the
 * built-in switch and then among the definitions that defineEventParameter has stored. Many values
 * come from the live special event state, so a report has to be made while that state still
 * describes the event.
 */
#include "game/services/analytics/event_parameters.hpp"

#include "game/data/analytics_labels.hpp"
#include "game/data/saved_garage.hpp"
#include "game/data/saved_tuning.hpp"
#include "game/data/score_manager.hpp"
#include "game/data/special_event_state.hpp"
#include "game/services/analytics/analytics_event.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <stdexcept>
#include <vector>

namespace kb {
namespace {

using namespace ZivGameConstants;
using enum EventParameter;

struct OwnParameter {
    EventParameter which;
    std::string name;
    KindParameter read;
};

// A static inside a function is created on first use, so a definition can be stored even while the
// globals of other source files are still being set up.
std::vector<OwnParameter>& kindParameters() {
    static std::vector<OwnParameter> all;
    return all;
}

// RecordTime is not among them: a list with it alone reads the record but does not count as
// needing one in namesRecord.
bool isRecordField(EventParameter parameter) {
    return parameter == RecordNumber || parameter == RecordName || parameter == RecordDestination ||
           parameter == RecordPassengerType;
}

std::pair<std::string, AnalyticsValue> parameter(EventParameter which, const EventReport& report,
                                                 const links::EventLevel& record) {
    // The switch goes first, so a definition stored for one of these cases would never be read.
    // Several cases share a name, such as "level_no" for RideLevel, RecordNumber and SchoolTripId;
    // a list with two of them would carry that name twice.
    switch (which) {
    case LevelType: return {"event_level_type", std::string(report.levelType)};
    case SceneName: return {"level_name", specialEventState().sceneToLoadForSpecialPassengerLevel};
    case Destination: return {"destination", specialEventState().destinationForSpecialPassengerLevel};
    case PassengerType: return {"passenger_type", specialEventState().passengerType};
    case PassengersCount: return {"passengers_count", specialEventState().passengersCount};
    case PassengerCount: return {"passenger_count", specialEventState().passengersCount};
    case Stops: return {"stops", specialEventState().stopsCount};
    case ParkingSpot: return {"parking_spot", links::schoolTrip().checkPointsVisited};
    case RideLevel: return {"level_no", specialEventState().passengerMissionLevelNo};
    case RideName: return {"level_name", specialEventState().passengerMissionLevelName};
    case BonusType: return {"bonus_type", specialEventState().SpecialEventType};
    case BonusLevel: return {"bonus_level", specialEventState().SpecialEventIndex};
    case CollectItem: return {"collect_item", snakeCase(specialEventState().CollectibleName)};
    case RecordNumber: return {"level_no", record.number};
    case RecordName: return {"level_name", record.name};
    case RecordTime: return {"time", record.seconds};
    case RecordDestination: return {"destination", record.firstDestination};
    case RecordPassengerType: return {"passenger_type", record.passengerType};
    case Gameplay: return {"gameplay", "event"};
    case CarCategory: return {"item_category", CurrentCarCategory.get()};
    case ClosingCoins: return {"closing_coin_balance", ScoreManager::GetCoinBalance()};
    // The same balance as text; which of the two cases a list names decides the type that is
    // logged.
    case ClosingCoinsText: return {"closing_coin_balance", std::to_string(ScoreManager::GetCoinBalance())};
    case ClosingBlueprints: return {"closing_bps_balance", ScoreManager::GetRBPBalance()};
    case ContentName: return {"content_name", currentContentName()};
    case RideCar:
        // An empty CarToLoad means the current car.
        return {"item_name", specialEventState().CarToLoad.empty() ? CurrentCar.get() : specialEventState().CarToLoad};
    case CurrentCarName: return {"item_name", CurrentCar.get()};
    case Won: return {"end_reason", "win"};
    case NoButton: return {"button_name", "none"};
    case CharacterId: return {"charcter_id", specialEventState().passengerId};
    case VideoClaim: return {"video_button_type", "claim"};
    case Placement: return {"type", std::string(report.placement)};
    case SchoolTripId: return {"level_no", specialEventState().SchoolTripEventId};
    case EarnedCoins: return {"count_earn_coins", report.earnedCoins};
    case BusCategory: return {"item_category", "bus"};
    default: break;
    }
    const auto own = std::ranges::find(kindParameters(), which, &OwnParameter::which);
    // An undefined parameter yields an empty name and a default value, and still takes its place
    // in the list.
    if (own == kindParameters().end()) return {};
    return {own->name, own->read(report)};
}

} // namespace

std::optional<links::EventLevel> levelRecordOf(const LevelKind& kind, int academyEvent) {
    const auto [eventId, levelNo] = kind.own().recordedLevel(academyEvent);
    return links::eventLevel(kind.name, eventId, levelNo);
}

AnalyticsParameters eventParameters(const EventReport& report, EventParameterList parameters) {
    const bool readsRecord =
        std::ranges::any_of(parameters, [](EventParameter each) { return isRecordField(each) || each == RecordTime; });
    // A record that cannot be found is replaced by a default one, so the list still has all its
    // entries; a caller that must not report without a record can ask namesRecord and
    // levelRecordOf first.
    const links::EventLevel record = readsRecord
                                         ? levelRecordOf(report.kind, report.academyEvent).value_or(links::EventLevel{})
                                         : links::EventLevel{};
    AnalyticsParameters list;
    for (const EventParameter each : parameters) list.push_back(parameter(each, report, record));
    return list;
}

void defineEventParameter(EventParameter which, std::string name, KindParameter read) {
    auto& all = kindParameters();
    const auto held = std::ranges::find(all, which, &OwnParameter::which);
    if (held == all.end()) {
        all.push_back({which, std::move(name), read});
        return;
    }
    // The reading is compared as a function pointer, so a repeated definition must pass the very
    // same function, not another one that returns the same value.
    if (held->name != name || held->read != read)
        throw std::logic_error(fmt::format("the event parameter numbered {} is defined as \"{}\" and again as \"{}\"",
                                           static_cast<int>(which), held->name, name));
}

bool namesRecord(EventParameterList parameters) { return std::ranges::any_of(parameters, isRecordField); }

void addClosingBalances(AnalyticsEvent& event) {
    // Matches ClosingCoinsText and ClosingBlueprints in names and values, so a change to either
    // pair belongs in both.
    event.add("closing_coin_balance", std::to_string(ScoreManager::GetCoinBalance()))
        .add("closing_bps_balance", ScoreManager::GetRBPBalance());
}

} // namespace kb
