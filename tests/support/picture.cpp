#include "support/picture.hpp"

#include "engine/core/object.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/display.hpp"
#include "engine/render/frame.hpp"

#include <gtest/gtest.h>

namespace kb {

Camera& addCamera(Vec3 eye, Vec3 target) {
    Object& object = Object::create("Camera");
    object.setTag(kMainCameraTag);
    object.setPosition(eye);
    object.lookAt(target);
    return object.add<Camera>();
}

Image takePicture(const DrawList* overlay) {
    overlay ? drawFrame(*overlay) : drawFrame();
    return display::screenshot();
}

void savePicture(const std::string& path, const DrawList* overlay) {
    EXPECT_TRUE(takePicture(overlay).savePng(path)) << "cannot write " << path;
}

} // namespace kb
