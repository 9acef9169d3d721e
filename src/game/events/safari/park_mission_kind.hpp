#pragma once

#include "game/data/level_kind.hpp"
#include "game/level/safari/safari_objects_manager.hpp"

#include <utility>

namespace kb {

namespace ZivGameConstants {

// Set as the player leaves a running mission of the park for the city, so that the reports of the ad shown then
// still name the mission; each is used up by the next report of its form that names it.
inline bool isFromZooTourForGetAdStatus = false;
inline bool isFromZooJobForGetAdStatus = false;
inline bool isFromZooBusparkingForGetAdStatus = false;
inline bool isFromZooTourForGetAdValue = false;
inline bool isFromZooJobForGetAdValue = false;
inline bool isFromZooBusparkingForGetAdValue = false;

} // namespace ZivGameConstants

/// The marks of one mission of the park, one for each report of an ad. Its "get_ads_status" then names it only on
/// the park's map, and its "ad_value" too when `valueOnSafariOnly`.
struct ParkAdMarks {
    bool& status;
    bool& value;
    bool valueOnSafariOnly = false;
};

/// What the park's own code asks of the mission that runs, whatever kind of level it is otherwise.
class ParkMission {
public:
    /// Which of the park's missions it is, by which the park lists what its events hide.
    virtual ZooPassengerTypes passengers() const = 0;

protected:
    ~ParkMission() = default;
};

/// The park's mission of the event that runs; null when none runs.
inline const ParkMission* runningParkMission() {
    using ZivGameConstants::runningEvent;
    return runningEvent ? dynamic_cast<const ParkMission*>(&runningEvent->own()) : nullptr;
}

/// A mission played in the safari park, a job, a tour or a bus parking: the pause screen leads back to the park, the
/// map leads to the mission's own stops, and its marks give it the ads of a mission left.
template <class Base> class ParkMissionKind : public Base, public ParkMission {
public:
    template <class... Args>
    ParkMissionKind(ZooPassengerTypes passengers, ParkAdMarks marks, Args&&... args)
        : Base(std::forward<Args>(args)...), passengers_(passengers), marks_(marks) {}

    ZooPassengerTypes passengers() const override { return passengers_; }

    bool pauseBackToPark() const override { return true; }
    bool mapLeadsToStops() const override { return true; }

    /// On the park's map the ad is its own when it runs or is marked, and the mark is used up; elsewhere only when
    /// it runs and the report's form is not kept for the park, and the mark waits.
    bool claimsAd(AdReport form, bool itsOwn, bool onSafari) const override {
        bool& mark = form == AdReport::Status ? marks_.status : marks_.value;
        const bool safariOnly = form == AdReport::Status || marks_.valueOnSafariOnly;
        const bool applies = onSafari ? itsOwn || mark : itsOwn && !safariOnly;
        if (applies) mark = false;
        return applies;
    }

private:
    ZooPassengerTypes passengers_;
    ParkAdMarks marks_;
};

} // namespace kb
