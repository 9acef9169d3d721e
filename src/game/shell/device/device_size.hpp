#pragma once

#include "engine/core/component.hpp"

namespace kb {

/// Width to height.
enum class ScreenAspect {
    ASPECT_3_2,
    ASPECT_4_3,
    ASPECT_5_3,
    ASPECT_16_9,
    ASPECT_16_10,
    ASPECT_80_47,
    ASPECT_128_69,
    ASPECT_128_75,
    ASPECT_427_240,
    ASPECT_2048_1536,
    ASPECT_2160_1080,
    ASPECT_2436_1125
};

/// What kind of screen the game is on. On waking it classifies the main camera's shape.
class DeviceSize : public Component {
public:
    /// In inches, as of the last `isPhone`.
    static inline float screenWidth = 0, screenHeight = 0;
    static inline double devSize = 0;
    static inline ScreenAspect m_curAspectRatio = ScreenAspect::ASPECT_3_2;

    /// The diagonal is at most 6.5 inches.
    static bool isPhone();
    static bool is_2X_ResolutionPhone();
    static bool IsiPhoneXFamily();
    static float GetAspectRatio();
    /// Of the main camera; false without one.
    static bool isAspectRatio(float W, float H);
    static void detectAspectRatio();

private:
    void onAwake() override;
};

} // namespace kb
