#pragma once

#include "game/events/trips/trip_kind.hpp"

namespace kb {

/// A premium ride: back from the garage into its level, its own repairs and its own report of a level given up.
class PremiumTripKind final : public TripKind {
public:
    static constexpr const char* name = "premium_trip";
    PremiumTripKind();
    bool reportPauseEnd(const std::string& endReason) const override;
    std::optional<LevelKind::LevelLook> levelLook(int eventId, int levelNo) const override;
    bool holdsLevel(int eventId, int levelNo) const override;
    bool runStartsAnyLevel() const override { return true; }
};

} // namespace kb
