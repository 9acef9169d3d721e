/*
 * Moves its object to a canvas of its own while enabled and back when disabled, with `home_` and
 * `siblingIndex_` remembering the place it left.
 */
#include "engine/ui/in_front.hpp"

#include "engine/core/scene.hpp"
#include "engine/ui/canvas.hpp"

namespace kb::ui {

void InFront::onEnable() {
    Object* holder = object().parent();
    // Once moved, its parent is the layer, which must not be taken for its home.
    if (!holder || holder == layer_.get()) return;
    home_ = holder;
    siblingIndex_ = object().siblingIndex();
    Object& layer = holder->scene().add(object().name() + "InFront");
    layer.add<Canvas>(Order::Front);
    layer_ = layer;
    object().setParent(&layer, false);
}

void InFront::onDisable() {
    if (!layer_) return;
    if (home_) {
        object().setParent(home_.get(), false);
        object().setSiblingIndex(siblingIndex_);
    }
    std::exchange(layer_, nullptr)->destroy();
}

void InFront::onLateUpdate() {
    if (!layer_) return;
    // Outside its holder's tree, it has to watch for the holder's end or hiding itself.
    if (!home_) return object().destroy();
    if (!home_->activeInHierarchy()) object().setActive(false);
}

} // namespace kb::ui
