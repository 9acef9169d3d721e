#pragma once

#include "game/events/core/parking/timed_parking_kind.hpp"

namespace kb {

/// Parking a bus in the city against the clock: it starts its own levels and mends the bus its own way; the
/// rear view's tap names the event it is played in, and its taps describe the level and its bus.
class BusParkingKind final : public TimedParkingKind {
public:
    static constexpr const char* name = "bus_parking";
    BusParkingKind();
    bool rearTapNamesEvent() const override { return true; }
    const char* modeMenu() const override { return "BUS_PARKING_CONTENT"; }
    bool modeMenuIntroStaysOver() const override { return true; }
    EventParameterList tapBlock() const override;
    std::optional<LevelKind::LevelLook> levelLook(int eventId, int levelNo) const override;
    bool holdsLevel(int eventId, int levelNo) const override;
    /// The event that its intro offered last, or that its level plays.
    std::pair<int, int> recordedLevel(int academyEvent) const override;
    void startForDeveloper(int eventId, int levelNo) const override;
    /// Every button of the developer's list names its level as the event that the intro offers: the last one
    /// shown stands once the list is open.
    void developerButtonShown(int levelNo) const override;
};

} // namespace kb
