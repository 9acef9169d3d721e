#include "engine/render/studio.hpp"

#include "engine/core/object.hpp"
#include "engine/render/frame.hpp"
#include "engine/render/gl/scene_pass.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/render/texture.hpp"

namespace kb {
namespace {

constexpr int kShadowMapSize = 1024;
constexpr Color kGroundShadow{0.02f, 0.04f, 0.10f, 0.6f};

/// The nearest level of detail, in the subject's own space, with materials of its own.
DrawQueue collectMeshes(const Object& subject) {
    DrawQueue items;
    for (MeshRenderer* renderer : subject.getAllInChildren<MeshRenderer>()) {
        if (renderer->enabled() && renderer->visibleRange().contains(0)) renderer->submit({}, items);
    }
    const Mat4 worldToSubject = glm::inverse(subject.worldMatrix());
    for (DrawItem& item : items) {
        item.toWorld = worldToSubject * item.toWorld;
        item.bounds = item.mesh->bounds().transformed(item.toWorld);
        item.material = item.material->clone();
    }
    return items;
}

/// Glows and shadow patches are not part of the subject's outline.
std::vector<Vec3> outlinePoints(const DrawQueue& items) {
    std::vector<Vec3> points;
    for (const DrawItem& item : items) {
        if (item.material->blend > Blend::Cutout && item.material->shading == Shading::Unlit) continue;
        for (const std::uint32_t index : item.mesh->subMeshes[item.slot]) {
            points.emplace_back(item.toWorld * Vec4(item.mesh->vertices[index].position, 1));
        }
    }
    return points;
}

std::vector<Vec3> cornersOf(const Bounds& box) {
    std::vector<Vec3> corners;
    for (int i = 0; i < 8; ++i) corners.push_back(glm::mix(box.min, box.max, glm::bvec3(i & 1, i & 2, i & 4)));
    return corners;
}

/// The nearest view from the shot's direction that holds all the points, centred.
View frame(const std::vector<Vec3>& points, const StudioShot& shot, float radius) {
    const float aspect = static_cast<float>(shot.size.x) / static_cast<float>(shot.size.y);
    const Vec2 slope = Vec2(aspect, 1) * std::tan(shot.fieldOfView * kDegToRad / 2) * (1 - 2 * shot.margin);
    const Quat rotation = euler(shot.pitch, 180 + shot.yaw, 0);

    // Each point bounds the eye from both sides on both axes: |point - eye| <= slope * (point.z - eye.z).
    Vec2 lowest(-kInfinity);
    Vec2 highest(kInfinity);
    for (const Vec3& point : points) {
        const Vec3 local = glm::conjugate(rotation) * point;
        lowest = glm::max(lowest, Vec2(local) - slope * local.z);
        highest = glm::min(highest, Vec2(local) + slope * local.z);
    }
    const Vec2 nearest = (highest - lowest) / (2.0f * slope);
    const Vec3 eye = rotation * Vec3((lowest + highest) / 2.0f, std::min(nearest.x, nearest.y));
    const float farClip = glm::distance(eye, points.front()) + 4 * radius;
    return View::looking(eye, rotation * kForward, rotation * kUp,
                         perspectiveProjection(shot.fieldOfView, aspect, farClip / 200, farClip));
}

DrawItem groundShadowUnder(const Bounds& box) {
    const Vec3 size = box.size();
    const Vec3 centre(box.centre().x, box.min.y, box.centre().z);
    const float spill = 0.45f * std::min(size.x, size.z);
    const Mat4 toWorld = composeMatrix(centre, {}, {size.x + spill, 1, size.z + spill});
    return {.mesh = planeMesh(),
            .material = Material::transparent(kGroundShadow, softPatchTexture()),
            .toWorld = toWorld,
            .bounds = planeMesh()->bounds().transformed(toWorld),
            .sortingOrder = -1};
}

void develop(DrawQueue items, const StudioShot& shot, RenderTexture& picture) {
    std::vector<Vec3> outline = outlinePoints(items);
    if (outline.empty()) return gl::TextureAccess::target(picture).clear(shot.background);
    Bounds box;
    for (const Vec3& point : outline) box.include(point);
    const float radius = glm::length(box.size()) / 2;
    if (shot.groundShadow) { // or the picture's edge would cut it off
        for (const Vec3& corner : cornersOf(box)) outline.emplace_back(corner.x, box.min.y, corner.z);
    }

    gl::ScenePass pass{frame(shot.focus ? cornersOf(*shot.focus) : outline, shot, radius), shot.lighting,
                       Background::Color, shot.background};
    pass.shadowVolume.emplace(box.centre(), radius * 1.2f, normalized(shot.lighting.toSun), kShadowMapSize);
    pass.shadowCasters = items;
    pass.items = std::move(items);
    if (shot.groundShadow) pass.items.push_back(groundShadowUnder(box));
    gl::drawScenes({&pass, 1}, gl::TextureAccess::target(picture), 1, EdgeSmoothing::Multisample);
    // A photograph is taken once: its smoothed scene and its shadow map would otherwise stay a second beside the next,
    // and the room that they took would stay with the allocator.
    gl::Target::letGoOfSize(shot.size.x, shot.size.y);
    gl::Target::letGoOfSize(kShadowMapSize, kShadowMapSize, gl::Target::Kind::ShadowMap);
    giveBackFreedMemory();
}

} // namespace

RenderTexturePtr photograph(const Object& subject, const StudioShot& shot) {
    auto picture = std::make_shared<RenderTexture>(shot.size.x, shot.size.y, Filter::Trilinear);
    picture->name = subject.name();
    picture->paintOnFirstUse = [items = collectMeshes(subject), shot](RenderTexture& self) {
        develop(items, shot, self);
    };
    return picture;
}

} // namespace kb
