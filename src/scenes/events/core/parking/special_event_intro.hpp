#pragma once

#include <string>
#include <vector>

namespace kb::scenes {

/// Offers the events of the kind of that name on the shared intro, "UI/SpecialEventIntro": a bus to park against the
/// clock. For them the intro shows its figures (the lives, the most it pays and the time bonus), its vehicle and
/// buttons, and its panel of how the stars are won. The place orders the kind among the others; offered again, a
/// kind keeps one place.
void offerOnSpecialEventIntro(int place, std::string kind);
/// The names of the kinds offered there, in their places.
std::vector<std::string> specialEventIntroEvents();

/// Defines the template of the intro that those events share.
void defineSpecialEventIntro();

} // namespace kb::scenes
