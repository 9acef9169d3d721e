/*
 * Swaps a new model into a working car in one pass as the object wakes. Both sides are first
 * checked for the parts that the swap needs; then the vehicle's references are pointed at the new
 * model, the kept lamps and shadow are moved over, and only then are the old body and wheels
 * destroyed. A second later DestroyWheels clears out the wheel colliders that the vehicle doesn't
 * use.
 */
#include "game/vehicle/player_car_integration.hpp"

#include "engine/core/log.hpp"
#include "engine/core/strings.hpp"
#include "engine/physics/wheel_collider.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "game/vehicle/cars.hpp"

namespace kb {
namespace {

constexpr std::array kRigParts{"Wheels", "Body/Reverse_Lights", "Body/Headlights", "Body/dipper headlights",
                               "Body/Shadow"};
constexpr std::array kModelParts{"Body/Reverse_Lights", "Body/Blinkers",    "Body/Tail_Lights", "Wheels/FrontRight",
                                 "Wheels/FrontLeft",    "Wheels/BackRight", "Wheels/BackLeft"};

bool hasAll(const Object& root, std::span<const char* const> parts) {
    const auto missing = std::ranges::find_if(parts, [&](const char* part) { return !root.findChild(part); });
    if (missing != parts.end()) Log::warn("{} has no {}: the car keeps its model", root.path(), *missing);
    return missing == parts.end();
}

ObjectList childrenNamed(const Object& parent, std::string_view part) {
    ObjectList found;
    for (Object* child : parent.children())
        if (contains(child->name(), part)) found.emplace_back(child);
    return found;
}

// Overwrites the first entry, or adds one to an empty list; later entries stay.
void replaceFirst(ObjectList& lamps, Object* lamp) { (lamps.empty() ? lamps.emplace_back() : lamps.front()) = lamp; }

} // namespace

void PlayerCarIntegration::onAwake() {
    auto* vehicle = object().get<VehicleControl>();
    auto* car = object().get<Cars>();
    if (!vehicle || !car || !newCar || !swapModel(*vehicle, *car)) return;
    // The delay gives the vehicle time to fill its wheels, since this component wakes before it.
    invoke("DestroyWheels", 1, [this] { DestroyWheels(); });
    // By now the new body and wheels hang from this object, so they outlive newCar. After a
    // refused swap newCar stays and no timer is set.
    newCar->destroy();
}

bool PlayerCarIntegration::swapModel(VehicleControl& vehicle, Cars& car) {
    // Checked before anything changes, so a refusal leaves the car as it was. The required parts
    // can then be used below without null tests.
    if (!hasAll(object(), kRigParts) || !hasAll(*newCar, kModelParts)) return false;
    car.setEnabled(false);
    Object& oldBody = *object().findChild("Body");
    Object& newBody = *newCar->findChild("Body");
    Object& newWheels = *newCar->findChild("Wheels");

    ConnectWheel& wheels = vehicle.carWheels.wheels;
    wheels.frontRight = newWheels.findChild("FrontRight");
    wheels.frontLeft = newWheels.findChild("FrontLeft");
    wheels.backRight = newWheels.findChild("BackRight");
    wheels.backLeft = newWheels.findChild("BackLeft");
    replaceFirst(vehicle.reverseLights, newBody.findChild("Reverse_Lights"));
    replaceFirst(vehicle.brakeLightsObj, newBody.findChild("Tail_Lights"));
    vehicle.leftBlinker = childrenNamed(*newBody.findChild("Blinkers"), "left");
    vehicle.rightBlinker = childrenNamed(*newBody.findChild("Blinkers"), "right");
    // These hang from the old body and would be destroyed with it below.
    for (const char* kept : {"Headlights", "dipper headlights", "Shadow"}) oldBody.findChild(kept)->setParent(&newBody);
    if (const Object* door = newBody.findChild("Doors/Door_Left")) car.leftDoor = door->get<MeshRenderer>();
    if (const Object* door = newBody.findChild("Doors/Door_Right")) car.rightDoor = door->get<MeshRenderer>();

    object().findChild("Wheels")->destroy();
    oldBody.destroy();
    newBody.setParent(&object());
    newWheels.setParent(&object());
    car.body = newBody.get<MeshRenderer>();
    car.carName = object().name();
    return true;
}

void PlayerCarIntegration::DestroyWheels() {
    const WheelSet& inUse = object().require<VehicleControl>().wheels;
    // Colliders that no entry of wheels refers to go, together with the objects they sit on.
    for (WheelCollider* collider : object().getAllInChildren<WheelCollider>())
        if (std::ranges::count(inUse, Ref<WheelCollider>(collider), &WheelComponent::collider) == 0)
            collider->object().destroy();
    destroyComponent();
}

} // namespace kb
