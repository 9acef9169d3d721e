#pragma once

#include <cstdint>
#include <span>

namespace kb {

/// One parameter of the analytics that describe a running event: its name, and where its value comes from, are
/// in game/services/analytics/event_parameters.cpp. A kind of level lists its blocks as these, in order.
enum class EventParameter : std::uint8_t {
    LevelType,           ///< "event_level_type": the report's name for the kind
    SceneName,           ///< "level_name": the scene of the event's level
    Destination,         ///< "destination": the passengers' destination
    PassengerType,       ///< "passenger_type"
    PassengersCount,     ///< "passengers_count"
    PassengerCount,      ///< "passenger_count", as the ad status names it
    Stops,               ///< "stops"
    ParkingSpot,         ///< "parking_spot": the trip's checkpoints visited
    RideLevel,           ///< "level_no": the passenger mission's level, as ads report it
    RideName,            ///< "level_name": the passenger mission's level, as ads report it
    BonusType,           ///< "bonus_type"
    BonusLevel,          ///< "bonus_level": the stunt's level
    CollectItem,         ///< "collect_item": what the stunt collects, in snake case
    RecordNumber,        ///< "level_no": the number in the level's record
    RecordName,          ///< "level_name": the name in the level's record
    RecordTime,          ///< "time": the record's time limit, 0 without a record
    RecordDestination,   ///< "destination": the record's first destination
    RecordPassengerType, ///< "passenger_type": the record's passengers
    TimeBonus,           ///< "time_bonus": the city bus parking's bonus
    Gameplay,            ///< "gameplay": "event"
    CarCategory,         ///< "item_category": the current car's category
    ClosingCoins,        ///< "closing_coin_balance"
    ClosingCoinsText,    ///< "closing_coin_balance", as text
    ClosingBlueprints,   ///< "closing_bps_balance"
    ContentName,         ///< "content_name": the chapter's name in lower case
    RideCar,             ///< "item_name": the event's car, or the current car when it names none
    CurrentCarName,      ///< "item_name": the current car
    Won,                 ///< "end_reason": "win"
    NoButton,            ///< "button_name": "none"
    CharacterId,         ///< "charcter_id": the passenger's id
    VideoClaim,          ///< "video_button_type": "claim"
    Placement,           ///< "type": the ad placement that the report is about
    SchoolTripId,        ///< "level_no": the school trip chosen to play
    EarnedCoins,         ///< "count_earn_coins": the coins of the results that the report is about
    BusCategory,         ///< "item_category": "bus"
    /// The first of the parameters that the kinds define for reports of their own (`kindEventParameter`).
    FirstOfAKind,
};
using EventParameterList = std::span<const EventParameter>;

/// A parameter that only one kind's reports carry, which that kind's folder names and values
/// (`defineEventParameter`); the kinds number theirs apart from 0.
constexpr EventParameter kindEventParameter(std::uint8_t number) {
    return static_cast<EventParameter>(static_cast<std::uint8_t>(EventParameter::FirstOfAKind) + number);
}

} // namespace kb
