#include "art/safari/park_art.hpp"
#include "engine/ui/ui.hpp"
#include "game/level_ui/ui_manager.hpp"
#include "scenes/events/safari/safari_scenes.hpp"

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

Node question(UIManager& hud, std::string name) {
    return dialog(std::move(name), "Safari.Confirm.Title",
                  {closeButton().onTap(hud, &UIManager::CloseZooSafariConfirmationPopup), animals(),
                   paragraph("Safari.Confirm.Text").maxWidth(460),
                   row({quietButton("Later", "Safari.Confirm.Later")
                            .onTap(hud, &UIManager::CloseZooSafariConfirmationPopup),
                        primaryButton("GoToSafari", "Safari.Confirm.Yes", Icon::Play)
                            .onTap(hud, &UIManager::ConfirmZooSafariSwitch)})
                       .spacing(16)})
        .hidden();
}

} // namespace

Node safariQuestions(UIManager& hud) {
    return group("SafariQuestions", {question(hud, "ZooSafariMarkerPopup").bind(hud.zoosafariMarkerConfirmationPopup),
                                     question(hud, "ZooSafariPopup").bind(hud.zoosafariConfirmationPopup)});
}

} // namespace kb::scenes
