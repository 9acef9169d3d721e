/*
 * Turns sliding wheels into dark strips on the ground. In each physics step a wheel component
 * measures its slip and hands the shared mark store a ground point with the index it was given
 * last time, so that sections link into strips. The store keeps them in a ring and rebuilds one
 * mesh from it at most once a frame, after new sections have come in.
 */
#include "game/level/traffic/ai_skidmarks.hpp"

#include "engine/core/scene.hpp"
#include "engine/core/time.hpp"
#include "engine/physics/rigid_body.hpp"
#include "engine/physics/wheel_collider.hpp"
#include "engine/render/mesh_renderer.hpp"

namespace kb {

void SAICSkidmarks::onAwake() {
    skidmarks.resize(maxMarks);
    mesh_ = std::make_shared<Mesh>();
    object().getOrAdd<MeshRenderer>().setMesh(mesh_);
}

int SAICSkidmarks::AddSkidMark(Vec3 pos, Vec3 normal, float intensity, int lastIndex) {
    if (intensity < 0) return -1;
    // `numMarks` is a running count and the slot is its remainder, so mark 1030 of 1024 lands in
    // slot 6. `maxMarks` must be positive and must stay as it was in `onAwake`, which sized the
    // ring.
    markSection& section = skidmarks[numMarks % maxMarks];
    section = {
        .pos = pos + normal * groundOffset, .normal = normal, .intensity = clamp01(intensity), .lastIndex = lastIndex};
    if (lastIndex != -1) {
        markSection& last = skidmarks[lastIndex % maxMarks];
        const Vec3 toLeft = normalized(glm::cross(section.pos - last.pos, normal)) * (markWidth / 2);
        section.posl = section.pos + toLeft;
        section.posr = section.pos - toLeft;
        // The first section of a strip has no direction of its own, so it takes its edges from the
        // second.
        if (last.lastIndex == -1) {
            last.posl = section.posl;
            last.posr = section.posr;
        }
    }
    updated = true;
    return numMarks++;
}

void SAICSkidmarks::onLateUpdate() {
    if (!std::exchange(updated, false)) return;
    mesh_->vertices.clear();
    mesh_->subMeshes.assign(1, {});
    const auto addEdge = [&](const markSection& section, float v) {
        const Color shade{0, 0, 0, section.intensity};
        mesh_->vertices.push_back({section.posl, section.normal, {0, v}, shade});
        mesh_->vertices.push_back({section.posr, section.normal, {1, v}, shade});
    };
    for (const markSection& section : skidmarks) {
        // Slots are reused, so an old link may lead to a newer mark. After 1030 marks in 1024
        // slots, sections that link to index 6 or lower are not drawn.
        if (section.lastIndex == -1 || section.lastIndex <= numMarks - maxMarks) continue;
        const auto first = static_cast<std::uint32_t>(mesh_->vertices.size());
        addEdge(skidmarks[section.lastIndex % maxMarks], 0);
        addEdge(section, 1);
        // Corners 0 and 1 are the earlier section's left and right, 2 and 3 this one's; the two
        // triangles share the edge from 2 to 1.
        for (const std::uint32_t corner : {0, 2, 1, 2, 3, 1}) mesh_->subMeshes[0].push_back(first + corner);
    }
    mesh_->markChanged();
}

void SAICWheelSkidmarks::onStart() {
    wheel_ = object().get<WheelCollider>();
    body_ = (vehicle ? *vehicle : object()).getInParent<RigidBody>();
    marks_ = findOfType<SAICSkidmarks>();
}

void SAICWheelSkidmarks::onFixedUpdate() {
    constexpr float kForwardSlip = 0.5f;
    if (!marks_ || !wheel_ || !body_) return;
    const WheelHit grip = wheel_->groundHit().value_or(WheelHit{});
    const float forwards = std::abs(grip.forwardSlip), sideways = std::abs(grip.sidewaysSlip);
    if ((forwards <= kForwardSlip && sideways <= startSlipValue) || body_->speed() <= 1) {
        // Forgetting the index makes the next slide begin a new strip instead of bridging the gap.
        lastSkidmark = -1;
        return;
    }
    // Two steps of travel are added: at 20 m/s and 0.02 s a step, the mark lies 0.8 m further on.
    const Vec3 point = grip.point + body_->velocity() * (2 * Time::deltaTime());
    // Forward slip 1 with sideways slip 0.5 gives 0.4 + 0.25 = 0.65; the store caps the sum at 1.
    lastSkidmark = marks_->AddSkidMark(point, grip.normal, forwards / 2.5f + sideways / 2, lastSkidmark);
}

} // namespace kb
