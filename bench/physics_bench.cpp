/*
 * Times an engine frame of physics in a crowded town: a grid of still boxes, a bus driven by its
 * wheels and 60 kinematic cars moved round circles. One frame runs before the timing starts, so
 * first-step work isn't counted.
 */
#include "engine/core/engine.hpp"
#include "engine/physics/rigid_body.hpp"
#include "engine/physics/wheel_collider.hpp"

#include <benchmark/benchmark.h>

namespace kb {
namespace {

/// Goes round a circle, as a traffic car goes along its lane.
struct Circling : Component {
    explicit Circling(float radius) : radius(radius) {}
    void onFixedUpdate() override {
        // The angle shrinks as the radius grows, so each car covers the same arc a step, about
        // 0.17 m: at radius 40 that is a quarter of a degree.
        degrees += 10 / radius;
        object().require<RigidBody>().movePosition(angleAxis(degrees, kUp) * kForward * radius + kUp);
    }
    float radius;
    float degrees = 0;
};

Object& addBox(Vec3 position, Vec3 size) {
    Object& object = Object::create("Box");
    object.setPosition(position);
    object.add<BoxCollider>(size);
    return object;
}

/// 8,000 buildings and 2,000 breakable props round an open square.
void addTown() {
    addBox({0, -1, 0}, {3000, 2, 3000});
    for (int i = 0; i < 10'000; ++i) {
        // Integer division picks the row and the remainder the column, 14 m apart: i = 250 gives x
        // = 0 and z = -672.
        const Vec3 place{i % 100 * 14 - 700, 2, i / 100 * 14 - 700};
        if (glm::length(place) < 30) continue;
        Object& object = addBox(place, Vec3{4});
        // Every fifth box goes on to become a kinematic trigger; the others stay plain colliders.
        if (i % 5 != 0) continue;
        object.require<Collider>().setTrigger(true);
        object.add<RigidBody>().setKinematic(true);
    }
}

void addCirclingBus() {
    Object& bus = addBox({0, 1.8f, 0}, {2.4f, 2.8f, 9});
    bus.add<RigidBody>().mass = 5000;
    for (const Vec3& hub : {Vec3{1, -1.2f, 3}, {-1, -1.2f, 3}, {1, -1.2f, -2}, {-1, -1.2f, -2}}) {
        auto& wheel = bus.addChild("Wheel", hub).add<WheelCollider>();
        wheel.motorTorque = 100;
        // Only the front pair, with positive z, steers; constant torque and angle keep the bus
        // turning.
        wheel.steerAngle = hub.z > 0 ? 30 : 0;
    }
}

void frameOfTownPhysics(benchmark::State& state) {
    Engine engine;
    addTown();
    addCirclingBus();
    for (int i = 0; i < 60; ++i) {
        Object& traffic = addBox({}, {2, 1.5f, 4.5f});
        traffic.add<RigidBody>().setKinematic(true);
        // Radii run from 40 to 335 m, beyond the open square, so the cars pass among the boxes.
        traffic.add<Circling>(static_cast<float>(40 + 5 * i));
        traffic.setPosition({0, 1, 40 + 5 * i});
    }
    engine.frame(1.0 / 30);
    for (auto _ : state) engine.frame(1.0 / 30);
}

BENCHMARK(frameOfTownPhysics)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace kb
