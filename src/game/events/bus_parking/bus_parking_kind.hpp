#pragma once

#include "game/data/level_kind.hpp"

namespace kb {

/// Parking a bus in the city against the clock: it starts its own levels and mends the bus its own way.
class BusParkingKind final : public EventKind {
public:
    std::optional<bool> replayOrNext(bool next) const override;
    bool returnFromGarage(const std::string& source) const override;
    bool ownRepairByVideo() const override { return true; }
    bool ownRepairWithPass() const override { return true; }
    void repairByVideo() const override;
    void repairWithPass() const override;
    void reportGarageTap(const std::string& buttonName) const override;
    void addStarsInfo(AnalyticsEvent& event) const override;
    void reportWayBack(const std::string& buttonName) const override;
    std::optional<LevelKind::LevelLook> levelLook(int eventId, int levelNo) const override;
};

} // namespace kb
