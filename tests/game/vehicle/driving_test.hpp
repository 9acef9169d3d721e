#pragma once

#include "art/sound/sounds.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/rigid_body.hpp"
#include "engine/render/camera.hpp"
#include "game/level/level_links.hpp"
#include "game/services/services_test.hpp"
#include "game/vehicle/cars.hpp"
#include "game/vehicle/my_car_control.hpp"
#include "scenes/vehicle/cameras/camera_rig.hpp"
#include "scenes/vehicle/fleet.hpp"
#include "support/picture.hpp"

namespace kb {

/// The real vehicles on a flat road, with a main camera and no level round them.
class DrivingTest : public ServicesTest {
protected:
    DrivingTest() {
        art::registerSounds();
        scenes::registerFleet();
        scenes::registerCameraRig();
        // The cars ask the level through `LevelLink`, which answers as it would with no level running.
        linkVehicles();
    }

    void SetUp() override {
        startServices();
        runFrames(2);
        slab("Street", {0, -1, 0}, {4000, 2, 4000});
        camera = addCamera({0, 5, -15}, {});
    }

    static Object& slab(std::string_view tag, Vec3 centre, Vec3 size) {
        Object& object = Object::create(std::string(tag));
        object.setTag(tag);
        object.setPosition(centre);
        object.add<BoxCollider>(size);
        return object;
    }

    /// Drops it onto the road as a level does, in place of any car before it, and lets it settle.
    void spawn(const std::string& id = "hm_bus_001") {
        if (car) car->object().destroyNow();
        Object& root = Template::load("CarsPrefab/" + id).instantiate(Pose{{0, 0.55f, 0}});
        car = root.require<MyCarControl>();
        model = root.require<Cars>();
        runSeconds(2);
    }

    void pedals(float gas, float brake) {
        car->CarAccelForward(gas);
        car->CarAccelBack(-brake);
    }
    /// Metres a second; negative backwards.
    float forwardSpeed() const { return glm::dot(car->myRigidbody->velocity(), car->object().forward()); }
    [[nodiscard]] bool reachSpeed(float metresASecond) {
        pedals(1, 0);
        return runUntil([&] { return forwardSpeed() >= metresASecond; }, 15);
    }

    Ref<MyCarControl> car;
    Ref<Cars> model;
    Ref<Camera> camera;
};

} // namespace kb
