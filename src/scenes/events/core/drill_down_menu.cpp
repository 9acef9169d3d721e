/*
 * Builds the menu in which the player picks a mode: a template for each thumbnail, and a hidden
 * dialog with a row of empty slots to hold them. Each template is registered under a shared prefix
 * followed by the thumbnail's name. The slots and the thumbnails' contents take their widths from
 * the same constants, so a change there moves both.
 */
#include "game/events/core/menus/drill_down_menu.hpp"
#include "engine/core/resources.hpp"
#include "engine/core/template.hpp"
#include "engine/render/texture.hpp"
#include "engine/ui/ui.hpp"
#include "scenes/events/core/events.hpp"
#include "scenes/level/city/town_pictures.hpp"

namespace kb::scenes {
namespace {

namespace theme = ui::theme;
namespace Anchor = ui::Anchor;
using ui::Node;

// Set apart from the table below: a third entry in kThumbnails would get its template, but the row
// would still have two slots.
constexpr int kSlots = 2;
constexpr float kThumbnailWidth = 380;
constexpr float kPictureHeight = 250;
constexpr float kThumbnailHeight = 400;

constexpr Thumbnail kThumbnails[] = {
    {"open_world", "ChapterImage/FREE_DRIVE", "DrillDown.OpenWorld", "DrillDown.OpenWorld.Text", theme::kGreen},
    {"garage", "DrillDownImage/garage", "DrillDown.Garage", "DrillDown.Garage.Text", theme::kSky},
};

} // namespace

// The builder keeps its own copy of the thumbnail, so it does not depend on the caller's object
// outliving this call.
void defineDrillDownThumbnail(const Thumbnail& thumbnail) {
    Template::define(std::string(DrillDownMenu::kThumbnailTemplates) + thumbnail.name, [thumbnail](Object& root) {
        // The padding takes 16 from each side, which leaves 380 - 32 = 348 for the picture and the
        // title; the text is kept a little narrower, at 340.
        ui::Node(root).add({ui::tile("Thumbnail",
                                     {ui::picture(Resources::find<Texture>(thumbnail.picture), 16)
                                          .size(kThumbnailWidth - 32, kPictureHeight)
                                          .border(4, thumbnail.color),
                                      ui::heading(thumbnail.title).singleLine().maxWidth(kThumbnailWidth - 32),
                                      ui::note(thumbnail.text).maxWidth(kThumbnailWidth - 40)},
                                     theme::kRaised)
                                .padding(16)
                                .spacing(8)
                                .fill()
                                .align(Anchor::Top)
                                .shadow(10)});
    });
}

namespace {

// The name must stay the same as the picture of the "garage" entry in kThumbnails, which is looked
// up by that string.
void definePictures() {
    defineVehiclePicture("DrillDownImage/garage", {.size = {720, 480},
                                                   .town = MapConfig::City2,
                                                   .light = LightMode::Dusk,
                                                   .place = "boutiques",
                                                   .vehicle = "vk_bus_001",
                                                   .eye = {-5.5f, 1.6f, 10},
                                                   .focus = {0, 1.6f, 2},
                                                   .fieldOfView = 44});
}

} // namespace

void defineDrillDownThumbnails() {
    definePictures();
    for (const Thumbnail& thumbnail : kThumbnails) defineDrillDownThumbnail(thumbnail);
}

// Appends to slotList without clearing it, in the order of the row, so entry 0 of an empty list
// becomes the slot named "Slot1".
Node drillDownSlots(std::vector<Ref<DrillDownSlot>>& slotList) {
    const Node slots = ui::row().spacing(28).named("Slots");
    for (int i = 0; i < kSlots; ++i) {
        const Node slot = ui::group("Slot" + std::to_string(i + 1)).size(kThumbnailWidth, kThumbnailHeight);
        slotList.push_back(slot.object().add<DrillDownSlot>());
        slots.add({slot});
    }
    return slots;
}

// The component sits on the holder and not on the dialog, so hiding the dialog leaves the
// component's own object active.
Node drillDownMenu() {
    const Node holder = ui::group("DrillDownMenu");
    auto& menu = holder.object().add<DrillDownMenu>();
    const Node slots = drillDownSlots(menu.slotList);
    const Node dialog =
        ui::dialog("DrillDownMenuPopup", ui::plain("SELECT MODE"),
                   {ui::closeButton("Back").onTap(menu, &DrillDownMenu::BackButtonClicked, true), slots})
            .hidden()
            .bind(menu.UIObject);
    // The dialog makes its title itself, so it is found by name; a descendant called "Title" must
    // exist, because the result is dereferenced at once.
    Node(*dialog.object().findDescendant("Title")).bind(menu.titleText);
    dialog.bindContent(menu.card);
    return holder.add({dialog});
}

} // namespace kb::scenes
