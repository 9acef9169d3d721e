/*
 * Averages the frame rate over short windows and keeps a single overlay alive across scene loads.
 */
#include "game/devtools/frame_rate_meter.hpp"

#include "engine/core/object.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/time.hpp"
#include "engine/ui/text.hpp"

#include <cmath>

namespace kb {

void FrameRateMeter::onEnable() {
    seconds_ = 0;
    frames_ = 0;
}

void FrameRateMeter::onUpdate() {
    seconds_ += Time::unscaledDeltaTime();
    ++frames_;
    if (seconds_ < kWindowSeconds) return;
    // 30 frames in 0.5 s read as 60.
    shown_ = static_cast<int>(std::lround(frames_ / seconds_));
    if (figure) figure->setText(fmt::format("{} FPS", shown_));
    seconds_ = 0;
    frames_ = 0;
}

void DebugCanvas::onAwake() {
    // A second overlay removes itself before it can replace the first.
    if (instance) {
        object().destroy();
        return;
    }
    instance = this;
    SceneManager::keepAcrossLoads(object());
}

} // namespace kb
