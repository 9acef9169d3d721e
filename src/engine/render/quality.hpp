#pragma once

namespace kb {

enum class Shadows { Off, Hard, Soft };

enum class EdgeSmoothing {
    Off,
    Filter,      ///< blurs along the edges of the finished picture
    Multisample, ///< also keeps thin, distant things whole; doubles the cost of a frame drawn in software
    Automatic    ///< Multisample on a graphics card, Filter in software
};

/// What the picture may cost. Changes show in the next frame.
struct RenderQuality {
    float renderScale = 1; ///< of the 3D picture; what is drawn over it is always at the screen's full size
    EdgeSmoothing edges = EdgeSmoothing::Automatic;
    Shadows shadows = Shadows::Soft;
    int shadowMapSize = 1024;
    float shadowDistance = 60; ///< metres ahead of the camera
};

RenderQuality& renderQuality();

} // namespace kb
