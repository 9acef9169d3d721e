/*
 * Checks that a notice with a CabinClearance sits higher while the interior camera view is on. The
 * test raises MyCarCamera::OnCameraChanged itself, so it needs no car, and compares the element's
 * anchored position with the one it had at the start.
 */
#include "game/hud/cabin_clearance.hpp"

#include "engine/ui/element.hpp"
#include "engine/ui/ui.hpp"
#include "game/vehicle/cameras/my_car_camera.hpp"
#include "support/engine_test.hpp"
#include "support/make_component.hpp"

namespace kb {
namespace {

using CabinClearanceTest = EngineTest;

TEST_F(CabinClearanceTest, ANoticeRisesInTheCabinViewAndComesBackOutsideIt) {
    auto& clearance = make<CabinClearance>([](CabinClearance& c) {
        c.lift = 200;
        ui::screen(c.object(), {});
    });
    auto& element = clearance.object().require<ui::Element>();
    // Read before any view is announced, as the later positions are measured against it: home plus
    // the lift of 200, or home itself.
    const Vec2 home = element.anchoredPosition();

    MyCarCamera::OnCameraChanged.raise(CarViews::INTERIOR);
    MyCarCamera::OnCameraChanged.raise(CarViews::INTERIOR);
    EXPECT_EQ(element.anchoredPosition(), home + Vec2(0, 200)) << "lifted once, however often it is told";
    MyCarCamera::OnCameraChanged.raise(CarViews::BONET);
    EXPECT_EQ(element.anchoredPosition(), home);

    // Hidden while the view changes, it keeps its place and takes up the new view when shown again.
    MyCarCamera::OnCameraChanged.raise(CarViews::INTERIOR);
    clearance.object().setActive(false);
    MyCarCamera::OnCameraChanged.raise(CarViews::DEFAULT);
    clearance.object().setActive(true);
    EXPECT_EQ(element.anchoredPosition(), home);
}

} // namespace
} // namespace kb
