#include "scenes/shell/title_street.hpp"

#include "art/people/person.hpp"
#include "engine/core/scene.hpp"
#include "engine/render/camera.hpp"

namespace kb::scenes {

void prepareTitleStreet() {}
void warmUpTitleStreet() {}

Object& addTitleStreet(Scene& scene) {
    // TODO(city): the street and the bus.
    Object& eye = scene.add("Camera", {0, 1.5f, -4});
    eye.setTag(kMainCameraTag);
    eye.add<Camera>();
    Object& presenter = scene.add("Presenter");
    art::buildPresenter(presenter);
    presenter.setActive(false);
    return presenter;
}

} // namespace kb::scenes
