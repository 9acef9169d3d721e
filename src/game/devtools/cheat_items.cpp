/*
 * Keeps cheat controls out of the player's sight by destroying or hiding their objects as they
 * wake, with a developer run bringing some back a frame later. It also lists the cars that lack a
 * garage picture.
 */
#include "game/devtools/cheat_items.hpp"

#include "engine/core/object.hpp"
#include "engine/core/resources.hpp"
#include "engine/core/routine.hpp"
#include "engine/input/input.hpp"
#include "engine/render/texture.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"

namespace kb {

void CheatModeButtonBase::onAwake() { object().destroy(); }

void CheatModeButtonBase::ToggleVisibility() {
    if (!_canvasGroup) return;
    // An alpha of exactly 0.5 counts as hidden. The group ends at 0 or 1, and its input flags
    // follow, so an invisible group doesn't catch touches.
    const bool show = _canvasGroup->alpha <= 0.5f;
    _canvasGroup->alpha = show ? 1.0f : 0.0f;
    _canvasGroup->interactable = _canvasGroup->blocksPointer = show;
}

namespace {
Routine showAgain(Ref<Object> item) {
    co_await nextFrame();
    setActiveIfAny(item, true);
}
} // namespace

void CheatModeItem::onAwake() {
    object().setActive(false);
    // The routine holds its own reference to the object, which has just been made inactive, and
    // needs nothing else from this component.
    if (Input::developerKeys()) runDetached(showAgain(object()));
}

// Looked up on waking, because `onEnable` subscribes only if the button is already known.
void ChangeCarCheat::onAwake() { b = object().get<ui::Button>(); }
void ChangeCarCheat::onStart() { object().setActive(false); }

void ChangeCarCheat::onEnable() {
    if (b) b->onTap.subscribe(this, &ChangeCarCheat::ChangeCar);
}

namespace CarImageChecker {

std::vector<std::string> GetCarsWithoutImage(const CarList& allCars) {
    std::vector<std::string> missing;
    // Car "a" is looked up as "CarsImage/a_Image".
    for (const _DynamicCarProperties& car : allCars)
        if (!Resources::find<Texture>("CarsImage/" + car._CarName + "_Image")) missing.push_back(car._CarName);
    return missing;
}

} // namespace CarImageChecker
} // namespace kb
