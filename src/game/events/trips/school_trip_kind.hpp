#pragma once

#include "game/events/trips/trip_kind.hpp"

namespace kb {

/// A school trip: back from the garage into its level, its repair by video and its own report of a level given
/// up. Its passengers are a school party, and the end of its level reports what its clock earned.
class SchoolTripKind final : public TripKind {
public:
    static constexpr const char* name = "school_trip";
    SchoolTripKind();
    bool reportPauseEnd(const std::string& endReason) const override;
    std::optional<LevelKind::LevelLook> levelLook(int eventId, int levelNo) const override;
    bool holdsLevel(int eventId, int levelNo) const override;
    bool runStartsAnyLevel() const override { return true; }
    EventParameterList endOfLevel() const override;
    bool returnsFromGarageToMap() const override { return true; }
    bool schoolParty() const override { return true; }
};

} // namespace kb
