/*
 * Builds the cars and people that move about a level, and wraps most of them in templates for the
 * spawners. addCarParts makes what every car shares: body, hull, wheels, shadow and headlight
 * pool. buildTownCar then adds a kinematic body for spawned traffic, whereas addAiCar adds a mass,
 * wheel colliders and sensors for a car that drives by physics along its own route. Walkers and
 * strollers share buildTownsperson and differ in the components that move them. Far parts are
 * hidden by distance from the root, and simpler wheels take over from the near ones.
 */
#include "scenes/level/traffic/traffic_models.hpp"

#include "art/people/person.hpp"
#include "art/sound/sounds.hpp"
#include "art/vehicles/simple_vehicle.hpp"
#include "art/vehicles/vehicle_materials.hpp"
#include "engine/animation/animator.hpp"
#include "engine/core/scene.hpp"
#include "engine/physics/rigid_body.hpp"
#include "engine/physics/wheel_collider.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/render/texture.hpp"
#include "game/data/constants.hpp"
#include "game/level/custom_player_controller.hpp"
#include "game/level/traffic/ai_routes.hpp"
#include "game/level/traffic/ai_skidmarks.hpp"
#include "game/level/traffic/level_ai_cars.hpp"
#include "game/level/traffic/pedestrians.hpp"
#include "game/level/traffic/smart_ai_car.hpp"
#include "kits/traffic/traffic_car.hpp"
#include "kits/traffic/traffic_car_model.hpp"
#include "kits/traffic/traffic_walker.hpp"
#include "scenes/level/effects.hpp"
#include "scenes/level/traffic/traffic.hpp"

namespace kb::scenes {
namespace {

using art::SimpleSlot;

// Metres from the camera.
constexpr float kCarRange = 150, kWheelRange = 45, kShadeRange = 80, kWalkerRange = 85;
// Lifts flat pictures off the road so that they do not flicker against it. The headlight pool lies
// at twice this height, above the contact shadow.
constexpr float kAboveRoad = 0.03f;
constexpr Vec3 kPersonSize{0.5f, 1.7f, 0.5f};
constexpr int kTownspeople = 24;

/// What all AI cars are made of.
struct CarParts {
    // These refer to objects that belong to the car's root, so they are good only while the car
    // exists.
    MeshRenderer& body;
    Object& hull;
    Object& beams;
    /// Front right, front left, back right, back left.
    std::vector<Ref<Object>> wheels;
};

// Distance is measured from the car's or person's root and not from the part, so that all parts
// with the same range appear and vanish together.
MeshRenderer& show(Object& part, MeshPtr mesh, std::vector<MaterialPtr> materials, Object& root, DistanceRange range) {
    auto& renderer = part.add<MeshRenderer>(std::move(mesh), std::move(materials));
    renderer.setVisibleRange(range);
    renderer.setRangeOrigin(root);
    return renderer;
}

Object& addBeams(Object& root, Vec3 size) {
    constexpr Vec3 kPool{5.5f, 1, 13};
    // Made once, on the first call, and shared by every car.
    static const MaterialPtr glow = [] {
        MaterialPtr material = Material::additive(Color::hex(0xFFF0C8).withAlpha(0.4f), softSpotTexture());
        material->decalLayer = 2;
        return material;
    }();
    // The middle of the pool is 4.55 m ahead of the nose: for a car 4 m long, 6.55 m from its
    // origin.
    Object& beams = root.addChild("Headlights", {0, 2 * kAboveRoad, size.z / 2 + kPool.z * 0.35f});
    beams.setLocalScale(kPool);
    show(beams, planeMesh(), {glow}, root, {0, kCarRange});
    beams.setActive(false);
    return beams;
}

// Adds no rigid body: each caller adds the kind that suits how its car moves.
CarParts addCarParts(Object& root, std::string_view kind, Color paint) {
    constexpr float kClearance = 0.3f;
    const art::SimpleVehicle& model = art::simpleVehicle(kind);
    const std::vector<MaterialPtr> materials = art::simpleVehicleMaterials(model, paint);
    root.setTag("Obstacles");
    root.setLayer(ZivGameConstants::AI_LAYER);
    root.add<RoadUser>(RoadUser::Kind::Vehicle, model.size);
    Object& body = root.addChild("Body");
    // Braced values are evaluated in order, so the body exists before the hull is added as its
    // child.
    CarParts parts{show(body, model.body, materials, root, {0, kCarRange}),
                   body.addChild(SAICSmartAICar::kColliderName),
                   addBeams(root, model.size),
                   {}};
    parts.body.castShadows = true;
    parts.body.setShadowMesh(art::simpleVehicleShadow(kind));
    // The box keeps 0.3 m clear of the road. A model 1.5 m tall gets a box 1.2 m high centred at
    // 0.9 m, from 0.3 m up to the roof.
    parts.hull.add<BoxCollider>(model.size - kUp * kClearance, kUp * (model.size.y + kClearance) / 2.f);

    const MaterialPtr& trim = materials[static_cast<size_t>(SimpleSlot::Trim)];
    // Gathers the four far wheels into one mesh with their hub positions baked in, so a distant
    // car draws them at once. They cannot turn, which is why separate wheels are shown up to 45 m.
    Mesh farWheels;
    for (const Vec3& hub : model.hubs) {
        // Wheels are stored in the order of the model's hubs, which has to be the order given in
        // CarParts, since addRunningGear picks them by index.
        show(*parts.wheels.emplace_back(root.addChild("Wheel", hub)), model.wheel, {trim}, root, {0, kWheelRange});
        farWheels.append(*model.farWheel, 0, 0, composeMatrix(hub, {}, Vec3(1)));
    }
    show(root, makeMesh(std::move(farWheels)), {trim}, root, {kWheelRange, kCarRange});
    show(root.addChild("Shadow", kUp * kAboveRoad), art::vehicles::makeContactShadow(model.size),
         {art::vehicles::contactShadowMaterial()}, root, {0, kShadeRange});
    return parts;
}

void addRandomPaint(Object& root, MeshRenderer& body) {
    auto& colours = root.add<AiColorSwitch>();
    colours.body = body;
    colours.myMaterialNumInOrder = static_cast<int>(SimpleSlot::Paint);
    for (const Color paint : art::townPaints()) colours.myMaterials.push_back(Material::paint(paint));
    // The paint that the body already wears joins the choices as the last one. It is read from the
    // same slot that the switch will replace.
    colours.myMaterials.push_back(body.materials[colours.myMaterialNumInOrder]);
}

void buildTownCar(Object& root, std::string_view kind, std::optional<Color> livery) {
    static const MaterialPtr dimLamp = Material::unlit();
    // White stands in for a missing livery. A car with a livery gets no colour switch, so taxis
    // and police cars keep their own paint.
    const CarParts parts = addCarParts(root, kind, livery.value_or(kWhite));
    if (!livery) addRandomPaint(root, parts.body);
    parts.hull.setTag(kAiStopTag);
    // Kinematic, so it is moved by script and not by forces.
    root.add<RigidBody>().setKinematic(true);
    root.add<TrafficCar>().visibleRange = kCarRange;

    auto& model = root.add<TrafficCarModel>();
    model.body = parts.body;
    // Positions in the body's material list, in the order head, tail, left and right.
    model.slots = {static_cast<int>(SimpleSlot::HeadLamps), static_cast<int>(SimpleSlot::TailLamps),
                   static_cast<int>(SimpleSlot::LeftIndicators), static_cast<int>(SimpleSlot::RightIndicators)};
    model.darkLamp = art::simpleLampMaterial(false);
    model.dimLamp = dimLamp;
    model.litLamp = art::simpleLampMaterial(true);
    model.beams = parts.beams;
    model.wheels = parts.wheels;
    model.wheelRadius = art::simpleVehicle(kind).wheelRadius;
}

Animator& buildTownsperson(Object& root, int variant) {
    Animator& animator = art::buildWalker(root, variant);
    for (MeshRenderer* part : root.getAllInChildren<MeshRenderer>()) {
        // Replaces only the far limit. The near one stays, so a part that appears only from some
        // distance on keeps doing so.
        part->setVisibleRange({part->visibleRange().nearest, kWalkerRange});
        part->setRangeOrigin(root);
    }
    root.setTag(ContactTag::kPedestrian);
    root.setLayer(ZivGameConstants::PEOPLE_LAYER);
    // The capsule is 1.7 m tall and centred at 0.85 m, so it stands on the root's origin, at the
    // feet.
    root.add<CapsuleCollider>(kPersonSize.x / 2, kPersonSize.y, kUp * kPersonSize.y / 2.f);
    root.add<RigidBody>().setKinematic(true);
    return animator;
}

void addRunningGear(SAICSmartAICar& car, const CarParts& parts, float wheelRadius) {
    constexpr float kTravel = 0.2f, kTopSpeed = 30;
    const auto wheelAt = [&](size_t index) -> WheelCollider& {
        // Raised by half the suspension travel, 0.1 m, so that at mid travel the wheel is at its
        // modelled height. The collider has its own object, apart from the visible wheel, so
        // turning the wheel does not turn the collider.
        const Vec3 hub = parts.wheels[index]->localPosition() + kUp * kTravel / 2.f;
        auto& wheel = car.object().addChild("Wheel Collider", hub).add<WheelCollider>();
        wheel.radius = wheelRadius;
        wheel.suspensionDistance = kTravel;
        return wheel;
    };
    car.FrontRightWheelCollider = wheelAt(0);
    car.FrontLeftWheelCollider = wheelAt(1);
    car.RearRightWheelCollider = wheelAt(2);
    car.RearLeftWheelCollider = wheelAt(3);
    car.FrontRightWheelTransform = parts.wheels[0];
    car.FrontLeftWheelTransform = parts.wheels[1];
    car.RearRightWheelTransform = parts.wheels[2];
    car.RearLeftWheelTransform = parts.wheels[3];
    // A centre of mass as low as one wheel radius above the root makes the car harder to tip over.
    car.COM = car.object().addChild("COM", kUp * wheelRadius);
    car.steerAngle = 38;
    car.totalGears = 2;
    car.gearSpeed = {kTopSpeed / 2, kTopSpeed};
    // One curve for each gear, so the gear speeds must be set first. Torque falls in a straight
    // line from 0.8 at rest to 0 at speed 30, which gives 0.4 at 15.
    car.engineTorqueCurve.assign(car.gearSpeed.size(), {{{0, 0.8f}, {kTopSpeed, 0}}, Interpolation::Linear});
}

/// Has each wheel leave marks while it slides, in the one mesh of them that the car's scene holds.
void addSkidmarks(SAICSmartAICar& car) {
    const Scene& scene = car.object().root().scene();
    // Looks through inactive objects too, so a holder that is switched off does not lead to a
    // second one. The first car in a scene makes the holder and later cars find it.
    const bool held = std::ranges::any_of(scene.roots(), [](const Object* root) {
        return root->getInChildren<SAICSkidmarks>(Search::IncludeInactive) != nullptr;
    });
    if (!held) {
        Object& marks = Object::create("AI Skidmarks");
        marks.add<MeshRenderer>(std::make_shared<Mesh>(), art::vehicles::skidMarkMaterial()).castShadows = false;
        marks.add<SAICSkidmarks>();
    }
    // Needs the wheel colliders that addRunningGear makes, so it has to run after that.
    for (const Ref<WheelCollider>& wheel : {car.FrontRightWheelCollider, car.FrontLeftWheelCollider,
                                            car.RearRightWheelCollider, car.RearLeftWheelCollider})
        wheel->object().add<SAICWheelCollider>();
}

void addSensor(Object& car, const char* name, Vec3 size, float ahead, bool isFrontDetector) {
    Object& sensor = car.addChild(name, {0, 1, ahead});
    sensor.add<BoxCollider>(size).setTrigger(true);
    // Both sensors use the same component; this flag tells the one that looks ahead from the one
    // that starts the car.
    sensor.add<AIBehaviour>().isFrontDetector = isFrontDetector;
}

} // namespace

std::vector<SpawnEntry> townCars() {
    struct Kind {
        const char* name;
        int frequency;
        std::optional<Color> livery = {};
    };
    // Static because the builders below keep references to its entries and run after this function
    // has returned.
    static constexpr Kind kKinds[] = {{"hatchback", 16},
                                      {"saloon", 14},
                                      {"estate", 8},
                                      {"suv", 10},
                                      {"coupe", 6},
                                      {"pickup", 4},
                                      {"van", 6},
                                      {"taxi", 6, Color::hex(0xF7C325)},
                                      {"police", 2, Color::hex(0xF2F4F8)}};
    std::vector<SpawnEntry> entries;
    for (const Kind& kind : kKinds) {
        entries.push_back({Template(kind.name, [&kind](Object& root) { buildTownCar(root, kind.name, kind.livery); }),
                           kind.frequency});
    }
    return entries;
}

std::vector<SpawnEntry> parkJeeps(const char* tag) {
    struct Kind {
        const char* body;
        Color livery;
        int frequency;
    };
    static constexpr Kind kKinds[] = {
        {"suv", Color::hex(0xC8B27A), 3}, {"pickup", Color::hex(0x6E7B4A), 2}, {"suv", Color::hex(0xE9E2D0), 2}};
    std::vector<SpawnEntry> entries;
    for (const Kind& kind : kKinds) {
        // The tag is captured as a pointer, so its text must last as long as the template does.
        entries.push_back({Template("Park Jeep",
                                    [&kind, tag](Object& root) {
                                        buildTownCar(root, kind.body, kind.livery);
                                        // Has to follow buildTownCar, whose parts tag the root as
                                        // an obstacle; this replaces that tag.
                                        root.setTag(tag);
                                    }),
                           kind.frequency});
    }
    return entries;
}

std::vector<SpawnEntry> townWalkers() {
    std::vector<SpawnEntry> entries;
    for (int variant = 0; variant < kTownspeople; ++variant) {
        // Each variant has its own template, and the number is copied into the builder because the
        // loop moves on.
        const auto build = [variant](Object& root) {
            root.add<RoadUser>(RoadUser::Kind::Walker, kPersonSize);
            auto& walker = root.add<TrafficWalker>();
            walker.animator = buildTownsperson(root, variant);
            walker.visibleRange = kWalkerRange;
        };
        entries.push_back({Template("Walker", build), 2});
    }
    return entries;
}

std::vector<Template> strollers() {
    std::vector<Template> people;
    for (int variant = 0; variant < kTownspeople; ++variant) {
        people.emplace_back("Pedestrian", [variant](Object& root) {
            // The same body as a walker's, but without RoadUser and TrafficWalker: the two
            // components below take their place.
            buildTownsperson(root, variant);
            root.add<MoveForward>();
            root.add<SmartPedestrian>();
        });
    }
    return people;
}

Object& addAiCar(Object& parent, const Polyline& route, int variant) {
    constexpr float kWaypointPitch = 5, kMass = 1300, kWakeDistance = 45;
    const BuildScope wiring;
    auto& waypoints = parent.addChild("AI Route").add<SAICWaypointsContainer>();
    // Starts one step along, because the car already stands at 0, and stops short of the end. A
    // route of 23 m gives 5, 10, 15 and 20; one of 5 m or less gives none.
    for (float along = kWaypointPitch; along < route.length(); along += kWaypointPitch)
        waypoints.waypoints.push_back(route.pointAt(along));

    Object& root = parent.addChild("AI Car");
    root.setPose(route.poseAt(0).pose());
    // The kind and the paint wrap round separately, so variants beyond the number of kinds can
    // repeat a shape in another colour.
    const std::string_view kind = art::townCarKinds()[variant % art::townCarKinds().size()];
    const CarParts parts = addCarParts(root, kind, art::townPaints()[variant % art::townPaints().size()]);
    // Unlike the town cars, this one is not made kinematic, and so needs a mass for its wheels to
    // push.
    root.add<RigidBody>().mass = kMass;
    auto& car = root.add<SAICSmartAICar>();
    addRunningGear(car, parts, art::simpleVehicle(kind).wheelRadius);
    car.chassis = parts.body.object();
    car.Headlights = parts.beams;
    car.waypointsContainer = waypoints;
    // As wide as the gap between waypoints.
    car.nextWaypointPassRadius = static_cast<int>(kWaypointPitch);
    // It keeps to its lane, and leaves it to the front detector to stop it.
    car.obstacleLayers = 0;
    car.crashClips = {AudioClip::named(art::sounds::kCrash)};
    car.wheelSmoke = tyreSmoke();
    addSkidmarks(car);
    // The size is the full width, so 90 m square reaches 45 m from the car on each side.
    addSensor(root, "Start Trigger", {2 * kWakeDistance, 2, 2 * kWakeDistance}, 0, false);
    // Six metres long and centred 3 m ahead of the nose, so it begins at the bumper. For a car 4 m
    // long it covers 2 to 8 m from the car's origin.
    addSensor(root, "Front Detector", {2.4f, 1, 6}, art::simpleVehicle(kind).size.z / 2 + 3, true);
    return root;
}

} // namespace kb::scenes
