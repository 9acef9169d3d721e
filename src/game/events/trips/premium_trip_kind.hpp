#pragma once

#include "game/data/level_kind.hpp"

namespace kb {

/// A premium ride: back from the garage into its level, its own repairs and its own report of a level given up.
class PremiumTripKind final : public EventKind {
public:
    bool returnFromGarage(const std::string& source) const override;
    bool ownRepairByVideo() const override { return true; }
    bool ownRepairWithPass() const override { return true; }
    void repairByVideo() const override;
    void repairWithPass() const override;
    void reportGarageTap(const std::string& buttonName) const override;
    void addStarsInfo(AnalyticsEvent& event) const override;
    void reportWayBack(const std::string& buttonName) const override;
    bool reportPauseEnd(const std::string& endReason) const override;
    std::optional<LevelKind::LevelLook> levelLook(int eventId, int levelNo) const override;
};

} // namespace kb
