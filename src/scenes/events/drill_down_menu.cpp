/*
 * Defines a template for each thumbnail of the drill-down menu and builds the menu with the empty
 * slots that the thumbnails are sized for. A table gives each thumbnail's name, picture, texts and
 * colour; the pictures themselves are described as small scenes with a town, a vehicle and a
 * camera. The menu's component holds the slots, the title and the dialog, so content is chosen
 * through it and not here. A thumbnail is known by its template name, the shared prefix followed
 * by the name in the table.
 */
#include "game/events/core/menus/drill_down_menu.hpp"
#include "engine/core/resources.hpp"
#include "engine/core/template.hpp"
#include "engine/render/texture.hpp"
#include "engine/ui/ui.hpp"
#include "scenes/events/events.hpp"
#include "scenes/events/safari/safari_pictures.hpp"
#include "scenes/home/town_pictures.hpp"

namespace kb::scenes {
namespace {

namespace theme = ui::theme;
namespace Anchor = ui::Anchor;
using ui::Node;

// The number of slots made in each row; drillDownSlots adds one DrillDownSlot for each.
constexpr int kSlots = 2;
// Slots and thumbnails share this width: a thumbnail fills its parent, but its picture and texts
// are sized from this number, so a slot of another width wouldn't fit them.
constexpr float kThumbnailWidth = 380;
constexpr float kPictureHeight = 250;
// Of the 400, the padding takes 32 and the picture 250, and the two gaps between three children
// take 16, which leaves 102 for the heading and the note.
constexpr float kThumbnailHeight = 400;

/// One thumbnail: a picture of the content, its name and a line on what it is.
struct Thumbnail {
    // Completes the template's name, so whatever asks for a thumbnail must use this exact
    // spelling.
    const char* name;
    // The resource name of the picture, looked up when the thumbnail is built.
    const char* picture;
    // A text key, as is the one below; several are shared with other screens, so a change to their
    // words shows there too.
    const char* title;
    const char* text;
    // Used for the picture's border only; the tile behind it has the same raised colour in all the
    // thumbnails.
    Color color;
};

// A new row is enough for a new template, but its picture has to exist under the name given. The
// six under DrillDownImage that aren't safari ones are described in definePictures, while
// open_world borrows a chapter's picture.
constexpr Thumbnail kThumbnails[] = {
    {"safari", "DrillDownImage/safari", "Safari.Confirm.Title", "DrillDown.Safari.Text", theme::kGreen},
    {"safari_job", "DrillDownImage/safari_job", "Safari.Jobs.Title", "DrillDown.SafariJobs.Text", theme::kGreen},
    {"safari_tours", "DrillDownImage/safari_tours", "Safari.Tours.Title", "DrillDown.SafariTours.Text", theme::kSky},
    {"safari_bus_parking", "DrillDownImage/safari_bus_parking", "SafariBusParking.Intro.Title",
     "DrillDown.SafariBusParking.Text", theme::kYellow},
    {"fun_levels", "DrillDownImage/fun_levels", "WinBuses.FunLevels", "WinBuses.FunLevels.Text", theme::kRed},
    {"school_bus_parking", "DrillDownImage/school_bus_parking", "DrillDown.SchoolBusParking",
     "DrillDown.SchoolBusParking.Text", theme::kYellow},
    {"open_world", "ChapterImage/FREE_DRIVE", "DrillDown.OpenWorld", "DrillDown.OpenWorld.Text", theme::kGreen},
    {"garage", "DrillDownImage/garage", "DrillDown.Garage", "DrillDown.Garage.Text", theme::kSky},
    {"academy", "DrillDownImage/academy", "driving.academy", "SchoolLevels.Academy.Text", theme::kYellow},
    {"school_trip", "DrillDownImage/school_trip", "DrillDown.SchoolTrip", "DrillDown.SchoolTrip.Text", theme::kYellow},
    {"premium_trip", "DrillDownImage/premium_trip", "DrillDown.PremiumTrip", "DrillDown.PremiumTrip.Text", theme::kSky},
};

// The lambda keeps its own copy of the row, because it outlives this call. The row's strings are
// literals, so the copied pointers stay valid. For "garage" the template is named with the prefix
// of kThumbnailTemplates followed by garage. The heading is held to one line of 348, the picture's
// width, while the note may wrap within 340.
void defineThumbnail(const Thumbnail& thumbnail) {
    Template::define(std::string(DrillDownMenu::kThumbnailTemplates) + thumbnail.name, [thumbnail](Object& root) {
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

// The names here must match the picture column of kThumbnails. Each picture is 720 by 480, about
// twice the 348 by 250 at which a thumbnail shows it, and a little wider in shape: 1.5 to 1
// against about 1.39 to 1. The fields have to stay in the order in which the struct declares them,
// as designated initialisers require.
void definePictures() {
    defineVehiclePicture("DrillDownImage/school_bus_parking", {.size = {720, 480},
                                                               .town = MapConfig::City1,
                                                               .light = LightMode::Day,
                                                               .place = "school_gate",
                                                               .vehicle = "hm_bus_001",
                                                               .eye = {-7.5f, 3, 8},
                                                               .focus = {0.8f, 1.6f, 0},
                                                               .fieldOfView = 44});
    // Differs from the school bus parking picture in its place alone; the vehicle, light and
    // camera are the same, so a change to one framing may be wanted in both.
    defineVehiclePicture("DrillDownImage/academy", {.size = {720, 480},
                                                    .town = MapConfig::City1,
                                                    .light = LightMode::Day,
                                                    .place = "market",
                                                    .vehicle = "hm_bus_001",
                                                    .eye = {-7.5f, 3, 8},
                                                    .focus = {0.8f, 1.6f, 0},
                                                    .fieldOfView = 44});
    defineVehiclePicture("DrillDownImage/fun_levels", {.size = {720, 480},
                                                       .town = MapConfig::City1,
                                                       .light = LightMode::Day,
                                                       .place = "baker_street",
                                                       .vehicle = "hm_spt_006",
                                                       .eye = {-5.5f, 1.8f, 7},
                                                       .focus = {0.4f, 1, 0},
                                                       .fieldOfView = 44});
    // The camera's last coordinate is negative here and positive in the other five, so this
    // vehicle is seen from the opposite end.
    defineVehiclePicture("DrillDownImage/school_trip", {.size = {720, 480},
                                                        .town = MapConfig::City1,
                                                        .light = LightMode::Day,
                                                        .place = "park_gate",
                                                        .vehicle = "hm_bus_001",
                                                        .eye = {-8, 2.6f, -9},
                                                        .focus = {0.8f, 1.6f, 0},
                                                        .fieldOfView = 44});
    defineVehiclePicture("DrillDownImage/premium_trip", {.size = {720, 480},
                                                         .town = MapConfig::City1,
                                                         .light = LightMode::Dusk,
                                                         .place = "church",
                                                         .vehicle = "hm_sed_001",
                                                         .eye = {-5, 1.5f, 6.5f},
                                                         .focus = {0.4f, 0.8f, 0},
                                                         .fieldOfView = 44});
    // The only one of the six set in City2, and the only one whose focus is moved along the last
    // axis, by 2.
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

// Pictures are defined before the thumbnails that name them, so that they can be found whenever a
// thumbnail comes to be built.
void defineDrillDownThumbnails() {
    definePictures();
    defineSafariPictures();
    for (const Thumbnail& thumbnail : kThumbnails) defineThumbnail(thumbnail);
}

// Returns the row and also appends its slots to the caller's list, in the order in which they
// stand. The list isn't cleared first, so passing one already filled would leave the older slots
// ahead of the new.
Node drillDownSlots(std::vector<Ref<DrillDownSlot>>& slotList) {
    const Node slots = ui::row().spacing(28).named("Slots");
    for (int i = 0; i < kSlots; ++i) {
        // Names count from one while the list counts from zero: slotList[0] of an empty list
        // becomes the slot named "Slot1". The fixed size keeps a slot's room in the row even while
        // it has no content.
        const Node slot = ui::group("Slot" + std::to_string(i + 1)).size(kThumbnailWidth, kThumbnailHeight);
        slotList.push_back(slot.object().add<DrillDownSlot>());
        slots.add({slot});
    }
    return slots;
}

Node drillDownMenu() {
    const Node holder = ui::group("DrillDownMenu");
    // The component sits on the holder, outside the dialog that is hidden, and exists before the
    // slots, which are written into its list.
    auto& menu = holder.object().add<DrillDownMenu>();
    const Node slots = drillDownSlots(menu.slotList);
    // The title is plain text and not a key; it stands until something is set through titleText.
    // The back button passes true on to BackButtonClicked with each tap.
    const Node dialog =
        ui::dialog("DrillDownMenuPopup", ui::plain("SELECT MODE"),
                   {ui::closeButton("Back").onTap(menu, &DrillDownMenu::BackButtonClicked, true), slots})
            .hidden()
            .bind(menu.UIObject);
    // The dialog makes its own title, so it has to be found by name before it can be bound; the
    // name must match the one that the dialog gives it.
    Node(*dialog.object().findDescendant("Title")).bind(menu.titleText);
    dialog.bindContent(menu.card);
    return holder.add({dialog});
}

} // namespace kb::scenes
