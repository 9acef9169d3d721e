/*
 * Classifies the screen in two separate ways: by its diagonal in inches, worked out from pixels
 * and density, and by its ratio of width to height. The ratio is tested against fixed thresholds
 * or matched to a table of known shapes. The results of `isPhone` and `detectAspectRatio` stay in
 * static fields that keep their values until the next successful run.
 */
#include "game/shell/device/device_size.hpp"

#include "engine/core/application.hpp"
#include "engine/core/scene.hpp"
#include "engine/render/camera.hpp"
#include "platform/device.hpp"

namespace kb {
namespace {

constexpr float kLargestPhoneInches = 6.5f;
constexpr float kWideRatio = 1.9f;
constexpr float kNotchedRatio = 2.15f;
constexpr float kRatioTolerance = 0.02f;

/// In the order of `ScreenAspect`.
constexpr std::pair<float, float> kAspects[] = {{3, 2},     {4, 3},       {5, 3},       {16, 9},
                                                {16, 10},   {80, 47},     {128, 69},    {128, 75},
                                                {427, 240}, {2048, 1536}, {2160, 1080}, {2436, 1125}};

} // namespace

bool DeviceSize::isPhone() {
    const float dpi = platform::device().dpi();
    // Without a usable density the size is unknown. The answer is then "not a phone", and the
    // stored inches stay as they were.
    if (dpi <= 0) return false;
    const Vec2 inches = Vec2(Screen::size()) / dpi;
    screenWidth = inches.x;
    screenHeight = inches.y;
    // 2436 by 1125 pixels at 458 dpi are about 5.32 by 2.46 inches, a diagonal of about 5.86,
    // which is a phone.
    devSize = glm::length(inches);
    return devSize <= kLargestPhoneInches;
}

float DeviceSize::GetAspectRatio() { return Screen::aspect(); }
bool DeviceSize::is_2X_ResolutionPhone() { return GetAspectRatio() > kWideRatio; }
// 2436 by 1125 is about 2.165 and passes; 2160 by 1080 is 2.0 and passes just the wide test above.
bool DeviceSize::IsiPhoneXFamily() { return GetAspectRatio() > kNotchedRatio; }

bool DeviceSize::isAspectRatio(float W, float H) {
    const Camera* camera = Camera::main();
    // Dividing by `H` turns the difference into one of ratios, so the tolerance means the same for
    // 3:2 as for 2436:1125.
    return camera && std::abs(W - camera->aspect() * H) / H <= kRatioTolerance;
}

void DeviceSize::detectAspectRatio() {
    // The last that matches wins.
    for (int index = 0; const auto& [width, height] : kAspects) {
        // A camera at 16:9, about 1.778, matches index 3 and then index 8, as 427:240 is about
        // 1.779, and ends as `ASPECT_427_240`. With no match the earlier value stays.
        if (isAspectRatio(width, height)) m_curAspectRatio = static_cast<ScreenAspect>(index);
        ++index;
    }
}

void DeviceSize::onAwake() {
    SceneManager::keepAcrossLoads(object());
    detectAspectRatio();
}

} // namespace kb
