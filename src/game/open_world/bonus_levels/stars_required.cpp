/*
 * Fills in a car's star count once at start, and checks the saved ownership on enabling as well,
 * so a label shown again after the purchase hides itself.
 */
#include "game/open_world/bonus_levels/stars_required.hpp"

#include "engine/core/object.hpp"
#include "engine/ui/text.hpp"
#include "game/data/saved.hpp"

namespace kb {
namespace {

constexpr Saved<int> kFifthCarOwned{"car4", 0};

} // namespace

void StarsRequired::onEnable() { hideOnceOwned(); }

void StarsRequired::onStart() {
    if (object().childCount() > 0)
        if (auto* text = object().child(0).get<ui::Text>()) text->setNumber(starsRequiredForThisCar);
    hideOnceOwned();
}

void StarsRequired::hideOnceOwned() {
    if (isLamboStars && kFifthCarOwned == 1) object().setActive(false);
}

} // namespace kb
