/*
 * Turns a button into a door to the garage by adding a `GarageButton` to its object and binding a
 * picture, a blip and a tag to that component. It also holds the list of cars that the doors show.
 */
#include "scenes/garage/garage_doors.hpp"

#include "engine/ui/image.hpp"
#include "engine/ui/ui.hpp"
#include "game/garage/screen/garage_widgets.hpp"

#include <iterator>

namespace kb::scenes {

namespace theme = ui::theme;
namespace Anchor = ui::Anchor;

namespace {

constexpr const char* kDoorCars[] = {"hm_spt_021", "hm_911_005", "hm_mus_003", "hm_suv_010", "hm_con_003"};
// Stops the build if a car is added or removed without changing `GarageButton::kPictures` to
// match.
static_assert(std::size(kDoorCars) == GarageButton::kPictures);

} // namespace

std::span<const char* const> doorCars() { return kDoorCars; }

void fitGarageDoor(const ui::Node& button, const GarageDoor& door, Vec2 pictureSize) {
    // Added first, because the nodes below are bound straight to its members.
    auto& opener = button.object().add<GarageButton>();
    opener.GarageFrom = door.from;
    opener.SourceForGA = door.source;
    opener.opensOnTap = door.opensOnTap;

    const ui::Node picture = ui::picture().size(pictureSize.x, pictureSize.y).named("CarImage").bind(opener.CarImage);
    picture.get<ui::Image>().scaling = ui::Image::Scaling::Fit;
    ui::Node(button.content()).add({picture});
    // `add` has put the picture after the button's words, so it is moved to the front here.
    picture.object().setAsFirstSibling();

    // Its own image is switched off; the dot under it is what shows.
    const ui::Node blip = ui::picture()
                              .named("Blip")
                              .size(26)
                              .at(Anchor::TopLeft, {-8, -8})
                              .add({ui::box(theme::kRed, ui::kRound).fill().border(3, kWhite).shadow(4)})
                              .bind(opener.Blip);
    const ui::Node tag = ui::badge("Garage.New").at(Anchor::TopRight, {-12, -14}).bind(opener.newTag);
    button.add({blip, tag});
}

} // namespace kb::scenes
