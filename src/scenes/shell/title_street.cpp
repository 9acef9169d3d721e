/*
 * Stages the title's street: the town, the default bus at a kerb, a slowly swaying camera and a
 * hidden presenter. The functions before the staging do its costly work in advance, so that a
 * loader can spread it over several frames. Positions are given relative to the bus, so the whole
 * stage follows the kerb it is placed at.
 */
#include "scenes/shell/title_street.hpp"

#include "art/city/materials.hpp"
#include "art/people/person.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/template.hpp"
#include "engine/core/time.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/display.hpp"
#include "engine/render/studio.hpp"
#include "engine/render/texture.hpp"
#include "game/data/constants.hpp"
#include "scenes/level/city/city.hpp"
#include "scenes/level/city/city_plan.hpp"

#include <fmt/format.h>

namespace kb::scenes {
namespace {

// In the frame of the bus, which stands at the kerb of this place with the pavement on its right.
constexpr std::string_view kPlace = "market";
constexpr Vec3 kEye{-5.0f, 1.6f, 11.2f};
constexpr Vec3 kFocus{-1.1f, 2.15f, 2.5f};
constexpr Vec3 kPresenter{-0.9f, 0, 7.2f};

/// Sways the camera gently round its parent.
class Drift : public Component {
    void onUpdate() override {
        constexpr float kSwayDegrees = 2.5f, kPeriodSeconds = 16;
        // One full sway takes 16 seconds: the angle is 0 at the start, 2.5 degrees at 4 seconds, 0
        // again at 8 and -2.5 at 12.
        object().setLocalEulerAngles(
            {0, kSwayDegrees * std::sin(Time::sinceLevelLoad() * 2 * kPi / kPeriodSeconds), 0});
    }
};

Object& addBus(Object* parent) {
    return Template::load(fmt::format("CarsShowpiece/{}", ZivGameConstants::defaultBus)).instantiate(parent);
}

void addCamera(Object& stage) {
    Object& pivot = stage.addChild("CameraPivot", kPresenter);
    pivot.add<Drift>();
    // The pivot stands at the presenter, so the eye is placed relative to that point, at (-4.1,
    // 1.6, 4.0). The sway then swings the camera round the presenter at a constant distance.
    Object& eye = pivot.addChild("Camera", kEye - kPresenter, lookRotation(kFocus - kEye));
    eye.setTag(kMainCameraTag);
    auto& camera = eye.add<Camera>();
    camera.fieldOfView = 44;
    camera.farClip = 1200;
}

} // namespace

void prepareTitleStreet() {
    CityPlan::shipped();
    // The bus is made only for what loading it leaves ready, so it goes at once and never reaches
    // a frame.
    addBus(nullptr).destroyNow();
}

void prepareTitleTown() { art::cityMaterials(); }

void warmUpTitleStreet() {
    // Where no frame is drawn, it may never be drawn at all.
    if (!display::framesAreDrawn()) return;
    Object& bus = addBus(nullptr);
    photograph(bus, {.size = {32, 32}})->read();
    bus.destroyNow();
}

Object& addTitleStreet(Scene& scene) {
    addTownBackdrop(scene, MapConfig::City1);
    // The result of the lookup is used directly, so kPlace has to name a place on the road map.
    const RoadPose kerbside = RoadMap::named().findPlace(kPlace)->kerbside;
    Object& stage = scene.add("Stage", kerbside.position, kerbside.rotation());
    addBus(&stage);
    addCamera(stage);

    Object& mark = stage.addChild("PresenterMark", kPresenter, lookRotation(flattened(kEye - kPresenter)));
    Object& presenter = mark.addChild("Presenter");
    art::buildPresenter(presenter);
    presenter.setActive(false);
    // The start-up loader climbs from the presenter through the mark to the stage to find the
    // camera, so this nesting of two levels must stay as it is.
    return presenter;
}

} // namespace kb::scenes
