#pragma once

#include "game/events/core/own_way_kind.hpp"

namespace kb {

/// The driving academy: it starts its own levels and mends the car its own way. Its broken rules are counted and
/// judged; its intro is a School lesson's, and its passengers stand by until the intro's pages close. Its win
/// screen has no garage's door, its taps carry its event block, and its reports name the academy's event.
class DrivingRulesKind final : public OwnWayKind {
public:
    static constexpr const char* name = "driving_rules";
    DrivingRulesKind();
    EventParameterList tapBlock() const override;
    EventParameterList tapDetails() const override;
    std::pair<int, int> recordedLevel(int academyEvent) const override { return {academyEvent, 0}; }
    bool wayBackGarage() const override { return false; }
    bool driveNowWaits() const override { return true; }
    bool winOfferReportsGameOver() const override { return true; }
    bool introLater() const override { return true; }
    bool introHoldsOrbitalView() const override { return true; }
    const char* pauseTitle() const override { return "driving.academy"; }
    bool countsRules() const override { return true; }
    void unlockAllLevels() const override;
    bool assistRestartsEveryTime() const override { return true; }
    bool ridersGetIn() const override { return false; }
    bool cameraWatchesRiders() const override { return false; }
    bool ridersWaitForPages() const override { return true; }
};

} // namespace kb
