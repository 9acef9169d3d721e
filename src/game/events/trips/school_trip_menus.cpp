#include "game/data/level_kind.hpp"
#include "game/data/saved.hpp"
#include "game/data/special_event_state.hpp"
#include "game/data/ziv_game_constants.hpp"
#include "game/events/core/menus/event_hosts.hpp"
#include "game/events/core/menus/reward_menus.hpp"
#include "game/events/trips/school_trip_intro.hpp"
#include "game/garage/screen/base_garage.hpp"

#include <string>

namespace kb {
namespace {

/// The offer that the open world makes as it starts.
constexpr Saved<std::string> kUpsellLoad{"upsellLoad"};

/// The open world, about to start, is to offer the school trip whose turn it is.
void offerSchoolTripInOpenWorld() {
    using namespace ZivGameConstants;
    kUpsellLoad = std::string("school");
    ResetSpecialEventSubType();
    specialEventState().nextspecialEventChoosen = specialEventState().nextSpecialEventChooseForFirebase =
        isItsToBeDelayed = true;
    specialEventState().IsBackToOpenWEorld = false;
}

} // namespace

// At home and in the garage through the open world, which offers the trip as it starts; in a level at once.
void SchoolLevelsEventSelectMenuPopup::OnSchoolTripsEventClicked() {
    report("tap", "schooltrips");
    switch (EventHosts::current()) {
    case EventHosts::Host::Home:
        offerSchoolTripInOpenWorld();
        EventHosts::openOpenWorld("school_level_lists");
        break;
    case EventHosts::Host::Level:
        LoadRandomSpecialSchoolTripEvent();
        if (WinBusSelectMenuPopup::instance) WinBusSelectMenuPopup::instance->Hide();
        Hide();
        break;
    case EventHosts::Host::Garage:
        offerSchoolTripInOpenWorld();
        BaseGarage::_inst->StartFreeModeScene();
        break;
    default: break;
    }
}

} // namespace kb
