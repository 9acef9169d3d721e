#pragma once

namespace kb {

enum class Shadows { Off, Hard, Soft };

/// What the picture may cost. Changes show in the next frame.
struct RenderQuality {
    float renderScale = 1; ///< of the 3D picture; what is drawn over it is always at the screen's full size
    bool smoothEdges = true;
    Shadows shadows = Shadows::Soft;
    int shadowMapSize = 1024;
    float shadowDistance = 60; ///< metres ahead of the camera
};

RenderQuality& renderQuality();

} // namespace kb
