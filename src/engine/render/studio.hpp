#pragma once

#include "engine/core/color.hpp"
#include "engine/render/environment.hpp"

#include <optional>

namespace kb {

class Object;

/// How `photograph` frames and lights its subject. Directions are in the subject's own space.
struct StudioShot {
    IVec2 size{512, 320};
    float yaw = 35;         ///< degrees round from straight in front, towards the subject's right
    float pitch = 12;       ///< degrees above level
    float fieldOfView = 24; ///< vertical
    float margin = 0.06f;   ///< the share of the picture left free on each side
    /// The box to fill the picture with, such as a head and shoulders; the whole subject if there is none.
    std::optional<Bounds> focus;
    Color background = kClear;
    bool groundShadow = true;
    Environment lighting = Environment::studio();
};

/// A picture of the meshes at and under `subject`, which may itself be inactive. Their poses and materials are noted
/// now, so the subject can be destroyed at once; nothing is drawn until the picture is first shown or read.
RenderTexturePtr photograph(const Object& subject, const StudioShot& shot = {});

} // namespace kb
