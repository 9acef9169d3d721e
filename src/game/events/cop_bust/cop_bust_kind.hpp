#pragma once

#include "game/events/core/special_event_kind.hpp"

namespace kb {

/// The police car that a chase lends, unless its level names another.
inline constexpr auto copbustCar = "hm_911_002";

/// The cop chase: played in a lent police car, its end told by whether the suspect was busted, which also picks its
/// end screen's ads. Its reports lead with the chase and carry no passenger; the car is never set back on the road
/// by itself, and neither seat-belt warnings nor instructors' notices show.
class CopBustKind final : public SpecialEventKind {
public:
    static constexpr const char* name = "cop_bust";
    bool wheelReportsBust() const override { return true; }
    bool wasSuspectBusted() const override;
    bool startSourceNamesEnd() const override { return true; }
    const char* policeCar() const override { return copbustCar; }
    void addStarsInfo(AnalyticsEvent& event) const override;
    EventParameterList reportHead() const override;
    bool forgetsPassenger() const override { return true; }
    const char* endScreenAd() const override;
    const char* multiplierAd() const override;
    bool adValueAside() const override { return true; }
    bool nextKeepsButtons() const override { return true; }
    bool seatBeltWarnings() const override { return false; }
    bool notices() const override { return false; }
    bool automaticRespawn() const override { return false; }
    /// That chase; a chase has one level.
    void startForDeveloper(int eventId, int levelNo) const override;
};

} // namespace kb
