/*
 * Builds the safari dialogs of the HUD: the question whether to go to the park, the list of its
 * events, and the question whether to leave it for the city. The nodes hold no state of their own;
 * their taps call methods of `UIManager`, and the dialogs are bound to its fields, through which
 * they are shown and hidden. All of them start hidden. The handlers keep `hud` by reference, so it
 * has to outlive the nodes.
 */
#include "art/safari/park_art.hpp"
#include "engine/core/resources.hpp"
#include "engine/render/texture.hpp"
#include "engine/ui/ui.hpp"
#include "game/data/special_event_state.hpp"
#include "game/events/safari/safari_mission_marker.hpp"
#include "game/events/safari/safari_state.hpp"
#include "game/level_ui/ui_manager.hpp"
#include "scenes/events/safari/safari_scenes.hpp"
#include "scenes/level/city/town_pictures.hpp"

// The HUD's questions about going to the safari park.
namespace kb::scenes {
namespace {

using namespace ui;

/// The park's animals, side by side.
Node animals() {
    Nodes pictures;
    for (const TexturePtr& texture : art::zooMarkerPictures()) pictures.push_back(picture(texture).size(84));
    return row(pictures).spacing(14);
}

/// The answer to the question to go to the park, reported from where it was asked.
void answer(UIManager& hud, const char* buttonName) {
    hud.ConfirmZooSafariSwitchFirebaseYes(hud.exploreSafariFromOpenWorldSource, "tap", buttonName);
}

Node question(UIManager& hud, std::string name) {
    // Both answers chain two handlers, the report ahead of the action, so the source is read from
    // `hud` before the popup closes or the switch begins. The close button closes without calling
    // `answer`.
    return dialog(std::move(name), "Safari.Confirm.Title",
                  {closeButton().onTap(hud, &UIManager::CloseZooSafariConfirmationPopup), animals(),
                   paragraph("Safari.Confirm.Text").maxWidth(460),
                   row({quietButton("Later", "Safari.Confirm.Later")
                            .onTap([&hud] { answer(hud, "safari_no"); })
                            .onTap(hud, &UIManager::CloseZooSafariConfirmationPopup),
                        primaryButton("GoToSafari", "Safari.Confirm.Yes", Icon::Play)
                            .onTap([&hud] { answer(hud, "safari_yes"); })
                            .onTap(hud, &UIManager::ConfirmZooSafariSwitch)})
                       .spacing(16)})
        .hidden();
}

// Handed on by both of the list's choices as the place they were opened from.
constexpr auto kListSource = "safari_eventlist";

// `open` answers a tap on the tile and `play` brings a handler of its own, so the caller has to
// give both the same action.
Node listTile(const char* name, const char* picture, const char* title, const char* about, Node play,
              std::function<void()> open) {
    // Room for three lines of words in each, so that the buttons stand in a line.
    return tile(name, {ui::picture(keptPicture(picture), 12).size(280, 160), heading(title),
                       note(about).maxWidth(280).height(72).align(Anchor::Top), std::move(play)})
        .spacing(8)
        .padding(14)
        .onTap(std::move(open));
}

} // namespace

Node safariEventList(UIManager& hud) {
    const auto missions = [&hud] { hud.OpenDrillDownMenuForSafariMissions(kListSource); };
    // The intro lies in the list's place over the held bus, which its Later gives back.
    const auto parking = [&hud] {
        // Hidden directly and not through `CloseZooSafariDirectAcessPopup`, as the visit goes on
        // with the intro. The flag is set before the offer, so that it already holds when the
        // offer runs.
        setActiveIfAny(hud.zooSafariDirectAcessPopup, false);
        safariState().isZooPassengerFromMarker = true;
        offerSafariEvent(SPECIAL_EVENT_SUB_TYPE::SAFARI_BUS_PARKING, kListSource);
    };
    // Closing comes first here and its event second, while `city` sends its event before the
    // switch. The text passed tells the two ways out apart.
    const auto close = [&hud] {
        hud.CloseZooSafariDirectAcessPopup();
        hud.TriggerZooSafariPopupClosingEvents("close");
    };
    const auto city = [&hud] {
        hud.TriggerZooSafariPopupClosingEvents("explore_city");
        hud.SwitchToCityFromSafariDirectAcessPopup();
    };
    const Node tiles =
        row({listTile("ZooMissionsEvent", "DrillDownImage/safari_job", "SafariEventList.Missions",
                      "SafariEventList.Missions.About",
                      primaryButton("ChooseZooMission", "SafariEventList.Choose", Icon::Paw).onTap(missions), missions),
             listTile("SafariBusParkingEvent", "DrillDownImage/safari_bus_parking", "SafariBusParking.Intro.Title",
                      "DrillDown.SafariBusParking.Text",
                      primaryButton("PlaySafariBusParking", "BusParking.Intro.Play", Icon::Play).onTap(parking),
                      parking)})
            .spacing(24);
    // The bound field is the one that `parking` hides above, so the two have to name the same
    // popup.
    return dialog("ZooSafariEventList", "Safari.Confirm.Title",
                  {closeButton().onTap(close), tiles,
                   quietButton("ExploreTheCity", "Safari.Pause.City", Icon::Map).onTap(city)})
        .hidden()
        .bind(hud.zooSafariDirectAcessPopup);
}

/// From the park: whether to leave it for the city.
Node cityQuestion(UIManager& hud) {
    // Closing the dialog counts as staying: both ways call `RejectSafariExitSwitch`, and only the
    // primary button accepts.
    return dialog("OpenWorldPopup", "Safari.Pause.City",
                  {closeButton().onTap(hud, &UIManager::RejectSafariExitSwitch),
                   paragraph("Safari.Pause.CityQuestion").maxWidth(460),
                   row({quietButton("StayInThePark", "Safari.Confirm.Later")
                            .onTap(hud, &UIManager::RejectSafariExitSwitch),
                        primaryButton("GoToTheCity", "Safari.Pause.Yes", Icon::Map)
                            .onTap(hud, &UIManager::AcceptSafariExitSwitch)})
                       .spacing(16)})
        .hidden()
        .bind(hud.openWorldConfirmationPopup);
}

// The question about going to the park is made twice, under two names and bound to two fields, so
// that either can be shown without the other. The list of events is not in this group;
// `safariEventList` returns it separately.
Node safariQuestions(UIManager& hud) {
    return group("SafariQuestions",
                 {question(hud, "ZooSafariMarkerPopup").bind(hud.zoosafariMarkerConfirmationPopup),
                  question(hud, "ZooSafariPopup").bind(hud.zoosafariConfirmationPopup), cityQuestion(hud)});
}

} // namespace kb::scenes
