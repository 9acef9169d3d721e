#pragma once

#include "engine/ui/fwd.hpp"
#include "game/events/trips/trip_intro.hpp"

#include <functional>
#include <string>

namespace kb {

/// The school trip's intro: how many wait, at how many stops, and where they go. Play starts the trip; Later puts
/// it off and gives the car back.
class SchoolTripIntro : public TripIntroOf<SchoolTripIntro> {
public:
    static constexpr auto kTemplate = "UI/SchoolTripIntro";

    /// Points at Play the first time.
    Ref<Object> schooltripHandAnimation;
    Ref<ui::Text> schooltripPassengersCountText;
    Ref<ui::Text> schooltripStopsCountText;
    Ref<ui::Text> schoolTripSpecialeventIntroDescription;
    Ref<ui::Text> schoolTripSpecialeventIntroDestination;
    Ref<ui::Text> earnUpTo;

    SchoolTripIntro();

    void DisplaySchoolSpecialEventIntroPopupDetails(int schoolTripEventId, int levelNo,
                                                    std::function<void(bool started)> closed = {},
                                                    Host host = Host::OpenWorld, std::string source = {}) {
        open(schoolTripEventId, levelNo, std::move(closed), host, std::move(source));
    }

private:
    bool hasLevel(int eventId, int levelNo) const override;
    Ref<Object>& handAnimation() override { return schooltripHandAnimation; }
    void fill() override;
    void report(const std::string& buttonName) const override;
    bool start() override;
    void turnDown() override;
    /// Played, it no longer stands over the premium ride's intro, which stays closed.
    void beforePlay() override;
    /// The premium ride's intro that this one was opened over comes back.
    void afterLater() override;
};

/// The trip whose turn it is, offered on its intro with the car given back: the open world's start when a menu
/// chose a school trip, and the school-levels menu in a level.
void LoadRandomSpecialSchoolTripEvent();

} // namespace kb
