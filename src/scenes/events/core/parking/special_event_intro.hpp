#pragma once

#include "engine/core/color.hpp"
#include "engine/ui/sprite.hpp"

#include <string>
#include <vector>

namespace kb::scenes {

/// The road sign on the corner of the intro's picture that tells which kind's event it offers.
struct IntroBadge {
    /// The sign's object, as the kind's intro knows it ("busParkingIcon").
    std::string name;
    ui::Sprite sprite;
    Color color;
};

/// Offers the events of the kind of that name on the shared intro, "UI/SpecialEventIntro": a bus to park against the
/// clock. For them the intro shows its figures (the lives, the most it pays and the time bonus), its vehicle and
/// buttons, its panel of how the stars are won, and the kind's own badge, the others' hidden. The place orders the
/// kind among the others; offered again, a kind keeps one place.
void offerOnSpecialEventIntro(int place, std::string kind, IntroBadge badge);
/// The names of the kinds offered there, in their places.
std::vector<std::string> specialEventIntroEvents();

/// Defines the template of the intro that those events share.
void defineSpecialEventIntro();

} // namespace kb::scenes
