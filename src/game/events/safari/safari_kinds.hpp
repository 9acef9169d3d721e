#pragma once

#include "game/events/core/own_way_kind.hpp"

namespace kb {

/// Cruising the safari park: its repair by video is the park's own, its revive popup has the park's backdrop and
/// offers no level's ways, and a respawned car drives on the way it was going.
class SafariMapKind final : public EventKind {
public:
    static constexpr const char* name = "safari_map";
    bool ownRepairByVideo() const override { return true; }
    void repairByVideo() const override;
    bool safariReviveBackdrop() const override { return true; }
    bool reviveOffersLevelWays() const override { return false; }
    bool respawnKeepsHeading() const override { return true; }
};

/// A job or a tour in the park: back from the garage into its event, and the park's repairs and reports.
class ZooRideKind : public OwnWayKind {
public:
    explicit ZooRideKind(SPECIAL_EVENT_SUB_TYPE sub);
    bool holdsLevel(int eventId, int levelNo) const override;

private:
    SPECIAL_EVENT_SUB_TYPE sub_;
};

class SafariJobKind final : public ZooRideKind {
public:
    static constexpr const char* name = "safari_job";
    SafariJobKind() : ZooRideKind(SPECIAL_EVENT_SUB_TYPE::SAFARI_JOB) {}
};

/// A tour's ads are reported only on the park's map, as its revenue says too.
class SafariTourKind final : public ZooRideKind {
public:
    static constexpr const char* name = "safari_tours";
    SafariTourKind() : ZooRideKind(SPECIAL_EVENT_SUB_TYPE::SAFARI_TOURS) {}
    bool adValueOnSafariOnly() const override { return true; }
};

/// Parking a bus in the park: back from the garage into its level, its own repairs and the park's reports.
class SafariBusParkingKind final : public OwnWayKind {
public:
    static constexpr const char* name = "safari_bus_parking";
    SafariBusParkingKind();
    bool holdsLevel(int eventId, int levelNo) const override;
};

} // namespace kb
