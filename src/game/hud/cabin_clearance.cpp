/*
 * While enabled, the component follows the camera's view changes and shifts its widget up on
 * entering the cabin, then down by the same amount on leaving.
 */
#include "game/hud/cabin_clearance.hpp"

#include "engine/ui/element.hpp"
#include "game/vehicle/cameras/my_car_camera.hpp"

namespace kb {

void CabinClearance::onEnable() {
    MyCarCamera::OnCameraChanged.subscribe(this, &CabinClearance::follow);
    // Catches up with a view that changed while nothing was subscribed.
    follow(MyCarCamera::instance ? MyCarCamera::instance->CurrentCarView() : CarViews::DEFAULT);
}

void CabinClearance::onDisable() { MyCarCamera::OnCameraChanged.unsubscribe(this); }

void CabinClearance::follow(CarViews view) {
    const bool inCabin = view == CarViews::INTERIOR;
    // The shift is relative, so only a real change may pass: a repeated cabin view with a lift of
    // 40 would otherwise raise the widget by 80.
    if (inCabin == lifted_) return;
    lifted_ = inCabin;
    auto& element = object().require<ui::Element>();
    element.setAnchoredPosition(element.anchoredPosition() + Vec2(0, inCabin ? lift : -lift));
}

} // namespace kb
