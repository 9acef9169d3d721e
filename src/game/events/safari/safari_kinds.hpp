#pragma once

#include "game/events/core/parking/timed_parking_kind.hpp"
#include "game/events/safari/park_mission_kind.hpp"
#include "game/open_world/free_drive/roaming_kind.hpp"

namespace kb {

/// Cruising the safari park: its repair by video is the park's own, its revive popup has the park's backdrop and
/// offers no level's ways, and a respawned car drives on the way it was going.
class SafariMapKind final : public RoamingKind {
public:
    static constexpr const char* name = "safari_map";
    bool ownRepairByVideo() const override { return true; }
    void repairByVideo() const override;
    bool safariReviveBackdrop() const override { return true; }
    bool reviveOffersLevelWays() const override { return false; }
    bool respawnKeepsHeading() const override { return true; }
};

/// A job or a tour in the park: back from the garage into its event, and the park's repairs and reports. Its
/// passengers stand waiting and never walk to the bus, and no compass arrow points on once they are in.
class ZooRideKind : public ParkMissionKind<OwnWayKind> {
public:
    ZooRideKind(SPECIAL_EVENT_SUB_TYPE sub, ParkAdMarks marks);
    bool holdsLevel(int eventId, int levelNo) const override;
    bool ridersBoard() const override { return false; }
    bool compassArrow() const override { return false; }
    const char* modeMenu() const override { return "SAFARI_CONTENT"; }

private:
    SPECIAL_EVENT_SUB_TYPE sub_;
};

/// A job's passengers turn to the bus as one group.
class SafariJobKind final : public ZooRideKind {
public:
    static constexpr const char* name = "safari_job";
    SafariJobKind()
        : ZooRideKind(SPECIAL_EVENT_SUB_TYPE::SAFARI_JOB,
                      {ZivGameConstants::isFromZooJobForGetAdStatus, ZivGameConstants::isFromZooJobForGetAdValue}) {}
    LevelKind::Facing ridersFacing() const override { return LevelKind::Facing::Group; }
};

/// A tour's ads are reported only on the park's map, as its revenue says too; each of its passengers turns to the
/// bus.
class SafariTourKind final : public ZooRideKind {
public:
    static constexpr const char* name = "safari_tours";
    SafariTourKind()
        : ZooRideKind(SPECIAL_EVENT_SUB_TYPE::SAFARI_TOURS, {ZivGameConstants::isFromZooTourForGetAdStatus,
                                                             ZivGameConstants::isFromZooTourForGetAdValue, true}) {}
    LevelKind::Facing ridersFacing() const override { return LevelKind::Facing::Each; }
};

/// Parking a bus in the park: back from the garage into its level, its own repairs and the park's reports.
class SafariBusParkingKind final : public ParkMissionKind<TimedParkingKind> {
public:
    static constexpr const char* name = "safari_bus_parking";
    SafariBusParkingKind();
    bool holdsLevel(int eventId, int levelNo) const override;
    const char* modeMenu() const override { return "BUS_PARKING_CONTENT"; }
};

} // namespace kb
