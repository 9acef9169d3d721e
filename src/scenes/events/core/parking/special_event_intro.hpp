#pragma once

#include "game/data/game_enums.hpp"
#include "scenes/shell/parts.hpp"

namespace kb::scenes {

/// The events offered on the shared intro, "UI/SpecialEventIntro": a bus to park against the clock. Each kind that
/// offers one there adds its sub-type, for which the intro shows its figures (the lives, the most it pays and the
/// time bonus), its vehicle and buttons, and its panel of how the stars are won.
Parts<SPECIAL_EVENT_SUB_TYPE()>& specialEventIntroEvents();

/// Defines the template of the intro that those events share.
void defineSpecialEventIntro();

} // namespace kb::scenes
