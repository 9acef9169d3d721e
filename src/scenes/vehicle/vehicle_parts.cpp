#include "scenes/vehicle/vehicle_parts.hpp"

#include "art/vehicles/cockpit_parts.hpp"
#include "art/vehicles/vehicle_materials.hpp"
#include "engine/core/object.hpp"
#include "engine/render/lod_group.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/render/texture.hpp"

namespace kb::scenes {
namespace {

using Materials = std::vector<MaterialPtr>;

enum class Shadow { None, Cast };

Object& addPart(Object& parent, std::string name, MeshPtr mesh, const Materials& materials, Vec3 position = {},
                Shadow shadow = Shadow::None) {
    Object& part = parent.addChild(std::move(name), position);
    part.add<MeshRenderer>(std::move(mesh), materials).castShadows = shadow == Shadow::Cast;
    return part;
}

/// Opaque glass for the driving body's windows, which carry what they show of the cabin that is not built behind
/// them. Over the cabin's dark tint, the sky that it mirrors is what shows it to be glass.
const MaterialPtr& glassOverCabin() {
    static const MaterialPtr glass = [] {
        MaterialPtr material = Material::glass(kWhite);
        material->reflectivity = 0.3f;
        return material;
    }();
    return glass;
}

/// A part, or its driving version once a camera is as far from the vehicle's middle as the model says. The distance
/// is reckoned as through the driving camera's lens of 55 degrees: a narrower one, as the garage's of 40, sees the
/// vehicle larger, and counts as that much nearer.
class DrivingVersion : public MeshRenderer {
public:
    DrivingVersion(MeshPtr near, MeshPtr driving, Object& middle, float from, const Materials& materials,
                   bool opaqueGlass)
        : MeshRenderer(std::move(near), materials), driving_(std::move(driving)), middle_(middle), from_(from),
          opaqueGlass_(opaqueGlass) {}

    void submit(const View& view, DrawQueue& queue) override {
        if (!driving_ || !middle_ || seenFrom(view) < from_) return MeshRenderer::submit(view, queue);
        const std::size_t first = queue.size();
        submitInPlace(driving_, queue);
        if (!opaqueGlass_) return;
        // Its windows carry the cabin that it leaves out, and hide what lies behind them.
        for (std::size_t item = first; item < queue.size(); ++item) {
            if (queue[item].slot == vehicles::kGlassSlot) queue[item].material = glassOverCabin();
        }
    }

private:
    /// Metres as through the driving camera's lens; none for a view that is not a perspective, as a studio's.
    float seenFrom(const View& view) const {
        constexpr float kDrivingHalfHeight = 0.5206f; // tan(27.5 degrees)
        if (view.projection[2][3] == 0) return 0;
        return glm::distance(view.eye, middle_->position()) / view.projection[1][1] / kDrivingHalfHeight;
    }

    MeshPtr driving_;
    Ref<Object> middle_;
    float from_;
    bool opaqueGlass_;
};

Object& addVersionedPart(Object& parent, std::string name, MeshPtr near, MeshPtr driving,
                         const vehicles::VehicleModel& model, Object& middle, const Materials& materials, Shadow shadow,
                         bool opaqueGlass = false) {
    Object& part = parent.addChild(std::move(name));
    part.add<DrivingVersion>(std::move(near), std::move(driving), middle, model.drivingFrom, materials, opaqueGlass)
        .castShadows = shadow == Shadow::Cast;
    return part;
}

/// Its first child holds the rim, so that another can be mounted there.
Object& addWheel(Object& parent, std::string name, Vec3 hub, const vehicles::VehicleModel& model,
                 const Materials& materials) {
    Object& wheel = parent.addChild(std::move(name), hub);
    Object& middle = *parent.parent();
    const Quat outwards = euler(0, hub.x < 0 ? 180 : 0, 0);
    Object& holder = wheel.addChild("RimHolder", {sign(hub.x) * model.wheels.width / 2, 0, 0}, outwards);
    addVersionedPart(holder, "Rim", model.rim, model.drivingRim, model, middle, materials, Shadow::None);
    addVersionedPart(wheel, "Tyre", model.tyre, model.drivingTyre, model, middle, materials, Shadow::Cast)
        .setLocalRotation(outwards);
    return wheel;
}

void addWheels(Object& root, const vehicles::VehicleModel& model, const Materials& materials, VehicleParts& parts) {
    const vehicles::WheelLayout& layout = model.wheels;
    Object& group = root.addChild("Wheels");
    const auto add = [&](std::string name, float side, float z) -> Object& {
        return addWheel(group, std::move(name), {side * layout.halfTrack, layout.radius, z}, model, materials);
    };
    parts.wheels = {add("FrontRight", 1, layout.frontZ), add("FrontLeft", -1, layout.frontZ),
                    add("BackRight", 1, layout.rearZ), add("BackLeft", -1, layout.rearZ)};
    for (const float z : layout.extraAxles) {
        parts.extraWheels.emplace_back(add("ExtraRight", 1, z));
        parts.extraWheels.emplace_back(add("ExtraLeft", -1, z));
    }
}

void addLamps(Object& root, const vehicles::VehicleModel& model, VehicleParts& parts) {
    constexpr std::array<const char*, vehicles::kLampCount> kNames{
        "HeadLamps", "BrakeLamps", "LeftIndicators", "RightIndicators", "ReverseLamps", "LeftBeacons", "RightBeacons"};
    Object& group = root.addChild("Lamps");
    // The driver's-eye view hides the indicators by their parent.
    Object& indicators = group.addChild("Indicators");
    for (int lamp = 0; lamp < vehicles::kLampCount; ++lamp) {
        if (!model.litLamps[lamp]) continue;
        const bool indicator = lamp == vehicles::kLeftIndicator || lamp == vehicles::kRightIndicator;
        parts.lamps[lamp] =
            addPart(indicator ? indicators : group, kNames[lamp], model.litLamps[lamp], vehicles::litLampMaterials());
        parts.lamps[lamp]->setActive(false);
    }
}

Object& addGauge(Object& interior, std::string name, vehicles::Gauge gauge, const vehicles::Cockpit& cockpit,
                 float side) {
    static const Materials needleMaterials{Material::unlit()};
    const Vec3 position = cockpit.gauges + Vec3(side * cockpit.gaugeRadius * 1.2f, 0, 0);
    Object& dial = addPart(interior, std::move(name), vehicles::makeDial(cockpit.gaugeRadius),
                           {vehicles::dialMaterial(gauge)}, position);
    return addPart(dial, "Needle", vehicles::makeNeedle(cockpit.gaugeRadius), needleMaterials);
}

/// The outer body is switched off in the driver's-eye view, so the cabin carries a copy, which casts no shadow into it.
void addInterior(Object& root, const vehicles::VehicleModel& model, const Materials& materials, VehicleParts& parts) {
    const vehicles::Cockpit& cockpit = model.cockpit;
    Object& interior = addPart(root, "Interior", model.body, materials);
    for (const vehicles::DoorModel& door : model.doors)
        addPart(interior, "DoorLining", door.mesh, materials, door.hinge);
    addPart(interior, "Console", vehicles::makeDashboardDetails(cockpit), materials);
    Object& column = interior.addChild("SteeringColumn", cockpit.steeringHub, euler(cockpit.steeringTilt, 0, 0));
    parts.steeringWheel =
        addPart(column, "SteeringWheel", vehicles::makeSteeringWheel(cockpit.steeringRadius), materials);
    parts.speedNeedle = addGauge(interior, "Speedometer", vehicles::Gauge::Speed, cockpit, -1);
    parts.revsNeedle = addGauge(interior, "Tachometer", vehicles::Gauge::Revs, cockpit, 1);
    interior.setActive(false);
    parts.interior = interior;
}

/// The soft shadow under the vehicle, and the neon that the garage can show in its place.
void addGroundPatches(Object& root, Vec3 size, VehicleParts& parts) {
    constexpr Vec3 kAboveRoad{0, 0.05f, 0};
    parts.shadow =
        addPart(root, "Shadow", vehicles::makeContactShadow(size), {vehicles::contactShadowMaterial()}, kAboveRoad);
    addPart(root, "Underglow", vehicles::makeGroundPatch(size, 0.9f), {vehicles::makeUnderglowMaterial(kWhite)},
            kAboveRoad)
        .setActive(false);
}

/// Metres from the vehicle beyond which its stand-in shows in place of its parts: some 90 pixels long for a car
/// at 1280 x 720, where what the stand-in leaves out is a pixel or two.
constexpr float kStandInFrom = 30;

/// Wears the body's materials as they are now, a decal too, but for glass that hides the cabin it has none of.
class StandIn : public MeshRenderer {
public:
    StandIn(MeshPtr mesh, Ref<MeshRenderer> body) : MeshRenderer(std::move(mesh)), body_(body) {}

    void submit(const View& view, DrawQueue& queue) override {
        static const MaterialPtr glass = Material::glass(kWhite);
        if (!body_) return;
        materials = body_->materials;
        if (materials.size() > vehicles::kGlassSlot) materials[vehicles::kGlassSlot] = glass;
        MeshRenderer::submit(view, queue);
    }

private:
    Ref<MeshRenderer> body_;
};

/// Has a door cast its own shadow while it stands open, beside the shut stand-in's. Its shadow would fall inside the
/// stand-in's once shut, so it casts none then.
class DoorShadows : public Component {
public:
    explicit DoorShadows(std::vector<Ref<MeshRenderer>> doors) : doors_(std::move(doors)) {}

private:
    void onAwake() override {
        for (const Ref<MeshRenderer>& door : doors_) shutPoses_.push_back(door->object().localRotation());
    }

    void onLateUpdate() override {
        // Below this a door is drawn shut to the pixel.
        constexpr float kAjarDegrees = 0.5f;
        for (std::size_t door = 0; door < doors_.size(); ++door) {
            if (doors_[door])
                doors_[door]->castShadows =
                    angleBetween(doors_[door]->object().localRotation(), shutPoses_[door]) > kAjarDegrees;
        }
    }

    std::vector<Ref<MeshRenderer>> doors_;
    std::vector<Quat> shutPoses_;
};

} // namespace

VehicleParts assembleVehicle(Object& root, const vehicles::VehicleDesign& design, const vehicles::VehicleModel& model) {
    constexpr Color kDriversShirt = Color::hex(0x5B9BD8);
    const Materials materials = vehicles::makeBodyMaterials(design.paint, model.labels);
    VehicleParts parts;
    parts.body = addVersionedPart(root, "Body", model.body, model.drivingBody, model, root, materials, Shadow::Cast,
                                  model.drivingCabinOnGlass);
    parts.doors = {addPart(root, "LeftDoor", model.doors[0].mesh, materials, model.doors[0].hinge, Shadow::Cast),
                   addPart(root, "RightDoor", model.doors[1].mesh, materials, model.doors[1].hinge, Shadow::Cast)};
    MeshPtr driver = vehicles::makeDriver(model.cockpit, kDriversShirt);
    // Behind the driving body's opaque glass, the driver is not seen.
    parts.driver = model.drivingCabinOnGlass ? addVersionedPart(root, "Driver", std::move(driver), makeMesh(Mesh{}),
                                                                model, root, materials, Shadow::None)
                                             : addPart(root, "Driver", std::move(driver), materials);
    addWheels(root, model, materials, parts);
    addLamps(root, model, parts);
    addInterior(root, model, materials, parts);

    addGroundPatches(root, model.size, parts);
    root.addChild("SpoilerAnchor", model.spoilerAnchor);
    if (model.spoiler) addPart(root, "FactorySpoiler", model.spoiler, materials, model.spoilerAnchor, Shadow::Cast);
    return parts;
}

void addStandIn(Object& root, const vehicles::VehicleModel& model, const VehicleParts& parts) {
    if (!model.standIn || !parts.body) return;
    auto& body = parts.body->require<MeshRenderer>();
    body.setShadowMesh(model.standInShadow);
    std::vector<Ref<Renderer>> near{body};
    const auto takeOver = [&](const Ref<Object>& part) {
        if (!part) return;
        for (MeshRenderer* renderer : part->getAllInChildren<MeshRenderer>()) {
            renderer->castShadows = false;
            near.emplace_back(*renderer);
        }
    };
    for (const Ref<Object>& door : parts.doors) takeOver(door);
    for (const Ref<Object>& wheel : parts.wheels) takeOver(wheel);
    for (const Ref<Object>& wheel : parts.extraWheels) takeOver(wheel);
    takeOver(parts.driver);
    auto& standIn = root.addChild("StandIn").add<StandIn>(model.standIn, body);
    standIn.setShadowMesh(model.standInShadow);
    std::vector<Ref<Renderer>> far{standIn};
    // The front wheels hang on the near ones, which the steering turns; the shadow keeps them straight.
    for (const Ref<Object>& wheel : {parts.wheels[0], parts.wheels[1]}) {
        if (!wheel || body.materials.size() <= vehicles::kMatteSlot) continue;
        const Vec3 out{sign(wheel->localPosition().x) * model.standInWheelsOut, 0, 0};
        auto& farWheel = wheel->addChild("StandInWheel", out)
                             .add<MeshRenderer>(model.standInWheel, body.materials[vehicles::kMatteSlot]);
        farWheel.castShadows = false;
        far.emplace_back(farWheel);
    }
    root.add<LodGroup>().setLevels(
        {{.upTo = kStandInFrom, .renderers = std::move(near)}, {.renderers = std::move(far)}});
    std::vector<Ref<MeshRenderer>> doors;
    for (const Ref<Object>& door : parts.doors) {
        if (MeshRenderer* renderer = door ? door->get<MeshRenderer>() : nullptr) doors.emplace_back(*renderer);
    }
    if (!doors.empty()) root.add<DoorShadows>(std::move(doors));
}

} // namespace kb::scenes
