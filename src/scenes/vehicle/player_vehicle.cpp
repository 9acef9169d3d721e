#include "scenes/vehicle/player_vehicle.hpp"

#include "scenes/level/characters/characters.hpp"
#include "scenes/level/effects.hpp"
#include "scenes/vehicle/customisation_fitting.hpp"

#include "art/guides/route_guides.hpp"
#include "art/sound/sounds.hpp"
#include "art/vehicles/vehicle_materials.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/rigid_body.hpp"
#include "engine/render/light.hpp"
#include "engine/render/material.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/render/particle_system.hpp"
#include "game/data/constants.hpp"
#include "game/level/custom_player_controller.hpp"
#include "game/open_world/navigation/redirection.hpp"
#include "game/vehicle/car_door_controller.hpp"
#include "game/vehicle/car_sound_settings.hpp"
#include "game/vehicle/cars.hpp"
#include "game/vehicle/handling.hpp"
#include "game/vehicle/light_effects.hpp"
#include "game/vehicle/my_car_control.hpp"
#include "kits/traffic/road_user.hpp"

namespace kb::scenes {
namespace {

using namespace vehicles;
namespace sounds = art::sounds;

/// The one collider that rule zones and bays look for. They find the car two levels above it.
void addCollider(Object& body, Vec3 size) {
    constexpr float kKerbClearance = 0.3f;
    Object& hull = body.addChild("Collider");
    hull.setTag(ZivGameConstants::PLAYER_TAG);
    // The box loses the clearance from its underside only: a car 1.5 high gets a box 1.2 high
    // centred at 0.9, which reaches from 0.3 up to the roof.
    hull.add<BoxCollider>(size - kUp * kKerbClearance, kUp * (size.y + kKerbClearance) / 2.f);
}

// The indices follow the order of `VehicleParts::wheels`, right before left on each axle. Wheels
// of further axles go to `secondaryWheels`, which stays empty on a car with two.
void wireWheels(VehicleControl& car, const VehicleParts& parts) {
    ConnectWheel& wheels = car.carWheels.wheels;
    wheels.frontRight = parts.wheels[0];
    wheels.frontLeft = parts.wheels[1];
    wheels.backRight = parts.wheels[2];
    wheels.backLeft = parts.wheels[3];
    car.secondaryWheels = parts.extraWheels;
    car.carSetting.carSteer = parts.steeringWheel;
}

struct Beam {
    float dipDegrees, range, spread;
};
// The dipped beam is steeper, shorter and wider. From a lamp 0.7 above flat ground, the middle of
// the main beam lands about 8 ahead, and that of the dipped one about 3.
constexpr Beam kMainBeam{5, 55, 62}, kDippedBeam{13, 28, 78};

// The light is a child of its lamps, so switching them off takes the beam with them and no
// separate switch is needed.
Object& addBeam(Object& lamps, Vec3 position, const Beam& beam) {
    Light& light = lamps.addChild("Beam", position, euler(beam.dipDegrees, 0, 0)).add<Light>(LightType::Spot);
    light.color = Color::hex(0xFFF4D6);
    light.range = beam.range;
    light.spotAngle = beam.spread;
    light.onlyAtNight = true;
    return light.object();
}

/// A soft red glow round each tail lamp, which by night reads from well behind as a lamp alight rather than a red
/// disc; the lamps' own glow is only a little larger than their lenses, as it shows by day too.
Object& addTailGlow(Object& lamps, const VehicleModel& model) {
    constexpr Color kTailGlow = Color::hex(0xFF2A14);
    constexpr float kSize = 1.1f, kBrightest = 0.5f;
    // As a child of the brake lamps' object, the glow needs that object active as well as itself
    // before it shows.
    Object& glow = lamps.addChild("TailGlow");
    for (const Vec3& centre : model.brakeLamps) glow.addChild("Halo", centre).add<Halo>(kTailGlow, kSize, kBrightest);
    glow.setActive(false);
    return glow;
}

/// A second set of the same lamps, for another switch.
Object& addCopy(const Object& lamps, std::string name) {
    // The copy is made beside the original, not under it, so that either can be lit while the
    // other is off. It shares the mesh and starts unlit.
    Object& copy = lamps.parent()->addChild(std::move(name));
    copy.add<MeshRenderer>(lamps.require<MeshRenderer>().mesh(), litLampMaterials());
    copy.add<LensFlare>();
    copy.setActive(false);
    return copy;
}

// Head, brake, reverse and indicator lamps are used without a check, so the model must have them
// all; only the beacons may be absent.
void wireLamps(VehicleControl& car, const VehicleParts& parts, const VehicleModel& model) {
    const auto& lamps = parts.lamps;
    for (const Lamp lamp : {kHeadLamp, kReverseLamp}) lamps[lamp]->add<LensFlare>();
    for (const Lamp lamp : {kLeftIndicator, kRightIndicator}) lamps[lamp]->add<BlinkingLamp>();
    car.headLights = {lamps[kHeadLamp]};
    car.dipperLights = addCopy(*lamps[kHeadLamp], "DippedLamps");
    // Each beam hangs from its own set of lamps, so the dipped copy has to be made before this.
    car.headLightsProjector = {addBeam(*lamps[kHeadLamp], model.headLamps, kMainBeam),
                               addBeam(*car.dipperLights, model.headLamps, kDippedBeam)};
    car.brakeLightsObj = {lamps[kBrakeLamp]};
    // Both fields refer to one object, so a change made through either shows in the other.
    car.brakeLightsFlare = car.brakeLightFlare = addCopy(*lamps[kBrakeLamp], "BrakeGlow");
    car.tailLightsGlow = addTailGlow(*lamps[kBrakeLamp], model);
    car.reverseLights = {lamps[kReverseLamp]};
    car.leftBlinker = {lamps[kLeftIndicator]};
    car.rightBlinker = {lamps[kRightIndicator]};
}

/// Red and blue take turns.
Object& addLightBar(Object& root, const VehicleParts& parts) {
    Object& bar = root.addChild("PoliceLights");
    for (const Lamp lamp : {kLeftBeacon, kRightBeacon}) {
        Object& beacon = *parts.lamps[lamp];
        // Once moved out of the common lamp group, the beacons can be switched together through
        // the bar.
        beacon.setParent(&bar, false);
        auto& blink = beacon.add<BlinkingLamp>();
        blink.period = 0.5f;
        blink.phase = lamp == kLeftBeacon ? 0 : 0.5f;
        // Lamps are assembled switched off. The beacons are switched on here so that the bar's own
        // state decides whether they show.
        beacon.setActive(true);
    }
    return bar;
}

void wireDoors(VehicleControl& car, const VehicleParts& parts, const VehicleModel& model) {
    constexpr float kSwingSpeed = 0.6f;
    auto& doors = car.object().add<CarDoorController>();
    doors.leftDoor = {
        .doorTransform = parts.doors[0], .openRotation = kUp * model.doors[0].openYaw, .animationSpeed = kSwingSpeed};
    doors.rightDoor = {
        .doorTransform = parts.doors[1], .openRotation = kUp * model.doors[1].openYaw, .animationSpeed = kSwingSpeed};
    car.doorController = doors;
}

// Gives each sound a child object with a source of its own, so that sounds can overlap and have
// separate volumes. A diesel takes the bus's engine, doors and air brake; for other engines
// `Brake` is left unset.
void addSounds(VehicleControl& car, EngineKind engine, bool hasSiren) {
    Object& holder = car.object().addChild("Sounds");
    const auto cue = [&](std::string name, std::string_view clip, float volume) -> AudioSource& {
        auto& source = holder.addChild(std::move(name)).add<AudioSource>();
        source.clip = AudioClip::named(clip);
        source.volume = volume;
        return source;
    };
    const auto engineLoop = [&](std::string name, std::string_view clip, float volume) -> AudioSource& {
        AudioSource& source = cue(std::move(name), clip, volume);
        source.loop = source.playOnEnable = true;
        // With `playOnEnable` set and the source disabled, an engine loop stays silent until it is
        // enabled, which is then enough to start it.
        source.setEnabled(false);
        return source;
    };
    const bool heavy = engine == EngineKind::Diesel;
    const sounds::EngineSet loops = heavy                         ? sounds::kBusEngine
                                    : engine == EngineKind::Sport ? sounds::kSportEngine
                                                                  : sounds::kCarEngine;
    auto& settings = holder.add<CarSoundSettings>();
    settings.Idle = engineLoop("Idle", loops.idle, 0.6f);
    settings.Low = engineLoop("Low", loops.low, 0.3f);
    // Unlike the other two loops, this one starts at no volume, so enabling it is not enough to
    // make it heard.
    settings.High = engineLoop("High", loops.high, 0);
    settings.Gear = cue("Gear", sounds::kGearUp, 0.6f);
    settings.Crash = cue("Crash", sounds::kCrash, 1);
    settings.DoorOpen = cue("DoorOpen", heavy ? sounds::kBusDoorOpen : sounds::kCarDoorOpen, 0.8f);
    settings.DoorClose = cue("DoorClose", heavy ? sounds::kBusDoorClose : sounds::kCarDoorClose, 0.8f);
    if (heavy) settings.Brake = cue("Brake", sounds::kAirBrake, 0.7f);
    if (hasSiren) {
        settings.SpecialVehicleAudio = cue("Siren", sounds::kSiren, 0.6f);
        settings.SpecialVehicleAudio->loop = true;
    }
    car.GearUpAudioClip = AudioClip::named(sounds::kGearUp);
    car.GearDownAudioClip = AudioClip::named(sounds::kGearDown);
}

void addSurfaceEffects(VehicleControl& car) {
    // The park's sand, a shade paler than the track it is thrown from and of the same hue (its green and blue 0.75 and
    // 0.47 of its red, as the track's are as drawn), so that in the sun and in the bus's shadow alike it reads as sand
    // thrown up, not as grey dust over it.
    constexpr Color kSandDust = Color::hex(0xD6A064, 0.85f);
    // Dry earth and bits of grass kicked up from a lawn or a verge.
    constexpr Color kGrassDust = Color::hex(0xB09C6E, 0.9f);
    car.carParticles.brakeParticlePerfab = Template("WheelDust", buildWheelPuffs);
    // One entry for each kind of ground, told apart by its contact tag. The street sets only a
    // braking sound and colour, leaving `grounded` and `groundSound` at their defaults; sand and
    // grass set those too.
    car.carSetting.hitGround = {
        {.tag = ContactTag::kStreet, .brakeSound = AudioClip::named(sounds::kSkid), .brakeColor = kTyreSmoke},
        {.tag = ContactTag::kSand,
         .grounded = true,
         .brakeSound = AudioClip::named(sounds::kGravel),
         .groundSound = AudioClip::named(sounds::kGravel),
         .brakeColor = kSandDust},
        {.tag = ContactTag::kGrass,
         .grounded = true,
         .brakeSound = AudioClip::named(sounds::kGravel),
         .groundSound = AudioClip::named(sounds::kGravel),
         .brakeColor = kGrassDust},
    };
}

void addCarComponent(Object& root, const std::string& id, const VehicleParts& parts, const VehicleModel& model) {
    auto& car = root.add<Cars>();
    car.carName = id;
    car.body = parts.body->get<MeshRenderer>();
    car.leftDoor = parts.doors[0]->get<MeshRenderer>();
    car.rightDoor = parts.doors[1]->get<MeshRenderer>();
    // The body, doors and cabin were assembled from the same list of materials, so a change to
    // this paint material shows on all of them at once.
    car.myMaterials = {car.body->materials[kPaintSlot]};
    // Kept so that the stop sign's first material can be put back after another has taken its
    // slot.
    car.DefaultStopSignMaterial = car.body->materials[kStopSignSlot];
    car.character = parts.driver;
    car.ToHide = {parts.driver};
    car.interior = parts.interior;
    car.speedometer = parts.speedNeedle;
    car.tacometer = parts.revsNeedle;
    car.steeringWheel = parts.steeringWheel;
    car.interiorPoint = root.addChild("InteriorPoint", model.cockpit.eye, euler(6, 0, 0));
    car.interiorPoint2 = root.addChild("BonnetPoint", model.bonnetView, euler(4, 0, 0));
    // Placed from the roof's height and the driver's eye: with a height of 1.5 and an eye at z
    // 0.4, the point is at (0, 2.4, -0.6).
    car.roofTopViewPoint =
        root.addChild("RoofPoint", {0, model.size.y + 0.9f, model.cockpit.eye.z - 1}, euler(14, 0, 0));
    // The left beacon stands for the pair: a model that has it must have the right one too, as the
    // bar uses both.
    if (parts.lamps[kLeftBeacon]) car.policeLights = addLightBar(root, parts);
}

/// The arrows that hover over the car and turn to the next spot after a bay.
void addPointer(Object& root, const VehicleModel& model) {
    constexpr float kAboveRoof = 0.9f;
    Object& pointer = root.addChild("Pointer", {0, model.size.y + kAboveRoof, 0});
    auto& display = pointer.add<DisplayPointer>();
    // The arrows are a child of the object that holds `DisplayPointer`, so they can be turned or
    // hidden without touching the component's own object.
    Object& arrows = pointer.addChild("PointingArrows");
    arrows.add<MeshRenderer>(art::pointerArrowsMesh(), Material::unlit());
    display.pointingArrows = arrows;
}

// The seats keep the model's order, and a model without any still gets an empty "Seats". The door
// point and the passenger door share one entrance, so they cannot drift apart.
void addPassengerPoints(Object& root, const VehicleModel& model) {
    root.addChild("DoorPoint", model.entrance);
    Object& seats = root.addChild("Seats");
    for (const Vec3& seat : model.seats) seats.addChild("Seat", seat);
    addPassengerDoor(root, model.entrance);
}

} // namespace

void buildPlayerVehicle(Object& root, const std::string& id, const VehicleDesign& design, const VehicleModel& model) {
    root.setTag(ZivGameConstants::PLAYER_TAG);
    root.setLayer(ZivGameConstants::PLAYER_LAYER);
    const VehicleParts parts = assembleVehicle(root, design, model);
    // The collider goes under the body, not the root, which puts the car at the two levels up
    // where the zones look for it.
    addCollider(*parts.body, model.size);
    root.add<RigidBody>();
    root.add<RoadUser>(RoadUser::Kind::Player, model.size);

    auto& car = root.add<MyCarControl>();
    wireWheels(car, parts);
    wireLamps(car, parts, model);
    wireDoors(car, parts, model);
    // The beacons decide the siren as well as the light bar, so a vehicle has both or neither.
    addSounds(car, design.engine, bool(parts.lamps[kLeftBeacon]));
    addSurfaceEffects(car);
    applyHandling(car, {.size = model.size, .wheelRadius = model.wheels.radius, .topSpeed = design.topSpeed});

    addCarComponent(root, id, parts, model);
    addPassengerPoints(root, model);
    addPointer(root, model);
    root.add<CustomPlayerController>();
    fitCustomisation(root, id, design, model, parts);
    addStandIn(root, model, parts);
}

} // namespace kb::scenes
