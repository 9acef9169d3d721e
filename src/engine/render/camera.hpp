#pragma once

#include "engine/core/color.hpp"
#include "engine/core/ref.hpp"
#include "engine/render/frustum.hpp"
#include "engine/render/listed.hpp"
#include "engine/render/view.hpp"

#include <array>
#include <optional>
#include <string_view>

namespace kb {

struct Environment;

inline constexpr std::string_view kMainCameraTag = "MainCamera";

/// What a camera draws behind its picture.
enum class Background {
    Sky,
    Color, ///< `backgroundColor`, which may be transparent in a target texture
    Keep   ///< what the cameras before it drew
};

/// Looks along its object's forward direction. Screen points are pixels from the bottom left, viewport points run 0..1,
/// and the z of both is metres in front of the camera.
class Camera : public Listed<Camera> {
public:
    /// The first enabled camera whose object has `kMainCameraTag`, or null.
    static Camera* main();

    float fieldOfView = 60; ///< vertical, degrees
    bool orthographic = false;
    float orthographicSize = 5; ///< half the height seen, metres
    float nearClip = 0.3f;
    float farClip = 1000;

    LayerMask cullingMask = kAllLayers;
    /// Metres beyond which a layer's objects are not drawn; 0 leaves it to `farClip`.
    std::array<float, kLayerCount> layerCullDistances{};
    float cullDistanceScale = 1; ///< multiplies each of those

    float depth = 0; ///< cameras are drawn lowest first
    Background background = Background::Sky;
    Color backgroundColor = kBlack;
    Rect viewport{{0, 0}, {1, 1}};  ///< its share of the screen or texture
    RenderTexturePtr targetTexture; ///< drawn into in place of the screen
    bool shadows = true;            ///< turn off for mirrors and maps: each camera's cost a pass of their own
    /// Used in place of the shared `environment()`.
    std::shared_ptr<const Environment> ownEnvironment;
    /// When set, the camera draws only what lies under this object, as a stage's camera that stands apart from the
    /// world: it is spared a pass over every renderer of the world in each frame.
    Ref<Object> drawsOnlyUnder;
    /// Over the screen, its picture of a world that stands still is kept and shown again in place of drawing it, for as
    /// long as nothing that it draws changes: for a stage whose only motion is on the overlay over it. A sky's clouds
    /// drift, so a camera that shows a cloudy sky is drawn in every frame all the same.
    bool keepsStillPicture = false;

    Rect pixelRect() const;
    float aspect() const;
    View view() const;
    Frustum frustum() const { return Frustum(view().worldToClip); }
    bool sees(const Bounds& bounds) const { return frustum().intersects(bounds); }
    /// Whether its layer, distance and level of detail let it be drawn, in view or not.
    bool accepts(const Renderer& renderer, const Bounds& bounds) const;
    /// The same for a renderer on that layer, whose range is measured from `origin`.
    bool accepts(int layer, const Bounds& bounds, DistanceRange range, Vec3 origin) const;

    Vec3 worldToViewport(Vec3 world) const;
    Vec3 viewportToWorld(Vec3 point) const;
    Vec3 worldToScreen(Vec3 world) const;
    Vec3 screenToWorld(Vec3 point) const;
    /// Starts on the near plane.
    Ray screenToRay(Vec2 point) const;

    /// Draws into `targetTexture` now, even if disabled.
    void render() const;

private:
    Vec2 halfExtentAt(float distance) const;
};

} // namespace kb
