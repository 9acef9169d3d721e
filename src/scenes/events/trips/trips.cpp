/*
 * Registers what school trips and premium trips share: the results screen template, and one
 * developer popup per kind of trip. Both popups come from one function template, which differs
 * only in the cheat component, the trip collection and the pointers to members it is given. The
 * popup builders are stored as callbacks and run later, when they are handed a HudCheats. Marker
 * setup is separate and works on a marker object that already exists.
 */
#include "scenes/events/trips/trips.hpp"

#include "engine/core/template.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/ui.hpp"
#include "game/devtools/event_cheats.hpp"
#include "game/events/core/markers/special_event_marker.hpp"
#include "game/events/core/screens/special_event_interim_screen.hpp"
#include "game/events/trips/premium_trip_data.hpp"
#include "game/events/trips/premium_trip_end.hpp"
#include "game/events/trips/school_trip_data.hpp"
#include "game/events/trips/trip_cheats.hpp"
#include "game/results/bottom_buttons_panel.hpp"
#include "scenes/devtools/devtools.hpp"
#include "scenes/events/core/event_screens.hpp"
#include "scenes/events/core/markers.hpp"

#include <fmt/format.h>

namespace kb::scenes {
namespace {

using namespace ui;

void buildTripInterimScreen(Object& root) {
    auto& screen = root.add<SpecialEventInterimScreen>();
    const Node titles = tripGreetings(screen, {"Trip.Win.Greeting3", "Trip.Win.Greeting2", "Trip.Win.Greeting1"});
    const Node lines = tripFare(screen.trip);
    buildEventInterimScreen(
        root, {.titles = titles, .heading = "BusParking.Win.Heading", .lines = lines, .total = screen.trip.finalFare});
    // Next's two faces: the trip's own, and the run's stars.
    screen.trip.buttonSprite = {Icon::Play, Icon::Star};
    // Searches only the direct children of the Next button, which must be set by this point. If
    // several pictures show Play, the last one wins; if none does, nextTripIcon is left as it was.
    for (Object* child : screen.bottomButtonsPanel->nextLevelButton->object().children())
        if (auto* picture = child->get<ui::Image>(); picture && picture->sprite.icon == Icon::Play)
            screen.trip.nextTripIcon = picture;
}

/// The developer's popup of a trip's levels, a button each that opens the level's intro.
template <class Cheat, class Collection, class Levels>
Node tripCheats(const char* name, const char* title, HudCheats& cheats, void (HudCheats::*toggle)(),
                const Collection& trips, Levels levels, Ref<Object> HudCheats::*panel) {
    Nodes buttons;
    // The levels pointer to member picks the list out of each trip, so both trip types share this
    // loop. A trip with no levels adds no button. For name SchoolTripCheatPopup, event 2 and level
    // 5, the button is named SchoolTripCheatPopup_2_5 and captioned "2 - 5".
    for (const auto& trip : trips.LevelsData())
        for (const auto& level : trip.*levels)
            buttons.push_back(cheatButton(fmt::format("{}_{}_{}", name, trip.eventId, level.levelNo),
                                          fmt::format("{} - {}", trip.eventId, level.levelNo))
                                  .template with<Cheat>([&](Cheat& cheat) {
                                      cheat.eventId = trip.eventId;
                                      cheat.levelNo = level.levelNo;
                                  }));
    const Node popup = cheatPopup(name, title, cheats, toggle, {cheatSection("DevPanel.TripLevels", buttons)});
    popup.bind(cheats.*panel);
    // The buttons are made before their popup, so they get their panel only now, after the bind
    // above has filled it. Inactive objects are searched too, so hidden buttons are not missed.
    for (Cheat* cheat : popup.object().getAllInChildren<Cheat>(Search::IncludeInactive)) cheat->panel = cheats.*panel;
    return popup;
}

} // namespace

// The marker's first child must be its visuals. The roadside point is found by position, as their
// last child, so the approach has to be added before it is read.
void addTripApproach(Object& marker) {
    Object& visuals = marker.child(0);
    addApproach(visuals, 3);
    // The nearest point of the approach.
    marker.require<SpecialEventMarkerIdentifier>().roadside = visuals.child(visuals.childCount() - 1);
}

void registerTripScenes() {
    registerPremiumTripScenes();
    registerSchoolTripScenes();
    Template::define(kTripInterimScreen, buildTripInterimScreen);
    // Each call appends to the list, so registering twice would list both popups twice.
    eventCheatPopups().emplace_back([](HudCheats& cheats) {
        return tripCheats<SchoolTripSpecialEventButtonCheat>(
            "SchoolTripCheatPopup", "DevPanel.SchoolTrips", cheats, &HudCheats::OpenSchoolTripeEevent,
            SchoolTripSpecialEventlDataCollection::shipped(),
            &SchoolTripSpecialEventData::schoolTripSpecialEventLevelDatas, &HudCheats::schoolTripEventCheatPopup);
    });
    eventCheatPopups().emplace_back([](HudCheats& cheats) {
        return tripCheats<PremiumlTripSpecialEventButtonCheat>(
            "PremiumTripCheatPopup", "DevPanel.PremiumTrips", cheats, &HudCheats::OpenPremiumTripeEevent,
            premiumRides(), &PremiumTripSpecialEventData::premiumTripSpecialEventLevelDatas,
            &HudCheats::premiumTripEventCheatPopup);
    });
}

} // namespace kb::scenes
