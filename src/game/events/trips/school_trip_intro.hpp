#pragma once

#include "engine/core/object.hpp"
#include "engine/ui/fwd.hpp"
#include "game/events/trips/trip_intro_host.hpp"

#include <functional>
#include <string>

namespace kb {

/// The school trip's intro: how many wait, at how many stops, and where they go. Play starts the trip; Later puts
/// it off and gives the car back.
class SchoolTripIntro : public Component {
public:
    static constexpr auto kTemplate = "UI/SchoolTripIntro";
    static inline Ref<SchoolTripIntro> instance;

    /// Where it was opened, which its reports and its Later follow.
    using Host = TripIntroHost;

    Ref<Object> panel;
    /// Points at Play the first time.
    Ref<Object> schooltripHandAnimation;
    Ref<ui::Text> schooltripPassengersCountText;
    Ref<ui::Text> schooltripStopsCountText;
    Ref<ui::Text> schoolTripSpecialeventIntroDescription;
    Ref<ui::Text> schoolTripSpecialeventIntroDestination;
    Ref<ui::Text> earnUpTo;
    Ref<Object> noInternetPopup;

    /// Opens the intro for that trip, over whatever is up; made the first time. `closed` hears whether the trip
    /// started when the intro goes. From the menus, `source` is what its reports name.
    static void show(int eventId, int levelNo, std::function<void(bool started)> closed = {},
                     Host host = Host::OpenWorld, std::string source = {});
    static bool isShowing();

    void DisplaySchoolSpecialEventIntroPopupDetails(int schoolTripEventId, int levelNo);
    void Play();
    void Later();

private:
    void onAwake() override;
    void onDestroy() override;
    /// "display_level_intro": shown, or the button of that name tapped.
    void report(const std::string& buttonName) const;

    int eventId_ = 0;
    int levelNo_ = 1;
    Host host_ = Host::OpenWorld;
    std::string source_;
    std::function<void(bool)> closed_;
};

/// The trip whose turn it is, offered on its intro with the car given back: the open world's start when a menu
/// chose a school trip, and the school-levels menu in a level.
void LoadRandomSpecialSchoolTripEvent();

} // namespace kb
