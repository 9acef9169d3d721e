#pragma once

#include "game/events/core/own_way_kind.hpp"

namespace kb {

/// The driving academy: it starts its own levels and mends the car its own way. Its broken rules are counted and
/// judged; its intro is a School lesson's, and its passengers stand by until the intro's pages close.
class DrivingRulesKind final : public OwnWayKind {
public:
    DrivingRulesKind();
    EventParameterList tapDetails() const override;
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
