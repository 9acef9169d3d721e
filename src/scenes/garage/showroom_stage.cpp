#include "scenes/garage/showroom_stage.hpp"

#include "art/geometry/mesh_builder.hpp"
#include "art/showroom/showroom.hpp"
#include "engine/animation/animator.hpp"
#include "engine/core/application.hpp"
#include "engine/core/scene.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/display.hpp"
#include "engine/render/environment.hpp"
#include "engine/render/frame.hpp"
#include "engine/render/light.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/render/texture.hpp"
#include "game/garage/cameras/car_camera_system.hpp"
#include "game/garage/cameras/framing_cameras.hpp"
#include "game/garage/screen/base_garage.hpp"
#include "game/garage/screen/garage_widgets.hpp"
#include "game/shell/theme/theme_controller.hpp"
#include "game/shell/theme/themeables.hpp"
#include "game/vehicle/cameras/orbit_cameras.hpp"
#include "kits/camera_rig/camera_brain.hpp"
#include "kits/camera_rig/composite_cameras.hpp"
#include "kits/camera_rig/virtual_camera.hpp"

namespace kb::scenes {
namespace {

namespace showroom = art::showroom;

/// The stage's top, where the cars stand. The framing camera raises its pivot to a height that the car's size
/// gives, measured from y = 0, so the stage stands below that.
constexpr float kStageTop = -1.2f;
/// The classic camera looks at the car from its front right.
constexpr float kCameraYaw = 222;
/// The classic camera stands below the showcase cameras, which take over from it as they are enabled.
constexpr int kClassicPriority = 10, kShowcasePriority = 20;

Environment hallLight(bool dark) {
    Environment light = Environment::studio();
    light.toSun = normalized(showroom::kToKeyLight);
    light.groundShade = 0;
    light.shadowStrength = dark ? 0.75f : 0.6f;
    if (!dark) {
        // A warm key over a cooler fill, which models the bodies as the dark look's lamps do.
        light.sunColor = {1.0f, 0.96f, 0.90f, 1};
        light.sunIntensity = 0.72f;
        light.skyFill = {0.74f, 0.78f, 0.86f, 1};
        light.groundFill = {0.62f, 0.63f, 0.68f, 1};
        // What the glossy floor mirrors: paler, and it glares.
        light.zenith = {0.62f, 0.72f, 0.88f, 1};
        light.horizon = {0.80f, 0.85f, 0.93f, 1};
        return light;
    }
    light.sunColor = {0.78f, 0.84f, 1.0f, 1};
    light.sunIntensity = 0.42f;
    light.skyFill = {0.30f, 0.34f, 0.48f, 1};
    light.groundFill = {0.26f, 0.28f, 0.36f, 1};
    light.zenith = {0.06f, 0.08f, 0.16f, 1};
    light.horizon = {0.16f, 0.22f, 0.38f, 1};
    light.fogColor = {0.08f, 0.10f, 0.18f, 1};
    // The cars' lamps and glows come on.
    light.night = 0.6f;
    return light;
}

/// The hall's colours in each look.
void theme(Object& hall) {
    const showroom::Look light = showroom::lightLook(), dark = showroom::darkLook();
    const auto& materials = showroom::materials();
    MaterialThemeData data;
    for (const auto& [slot, day, night] : {std::tuple{showroom::kFloorSlot, light.floor, dark.floor},
                                           {showroom::kWallSlot, light.wall, dark.wall},
                                           {showroom::kTrimSlot, light.trim, dark.trim},
                                           {showroom::kGlowSlot, light.glow, dark.glow},
                                           {showroom::kAccentSlot, light.accent, dark.accent},
                                           {showroom::kStageSlot, light.stage, dark.stage},
                                           {showroom::kStageTopSlot, light.stageTop, dark.stageTop},
                                           {showroom::kWindowSlot, light.window, dark.window}}) {
        MaterialPropertyEntry colour{.propertyName = "_Color", .color = {day, night}};
        data.materialThemes.push_back({materials[static_cast<std::size_t>(slot)], {colour}});
    }
    // By night the town beyond the windows is its own picture, lit windows and all, not the day's darkened.
    MaterialPropertyEntry view{.propertyName = "_MainTex",
                               .propertyType = MaterialPropertyType::Texture,
                               .themeTexture = {{light.view}, {dark.view}}};
    data.materialThemes.push_back({materials[static_cast<std::size_t>(showroom::kWindowSlot)], {view}});
    // The dark hall's lights mirrored in its floor as bright as the picture holds, where by day they were paler. A
    // texture's entry sets the material's tiling too: the floor's own.
    const MaterialPtr& floor = materials[static_cast<std::size_t>(showroom::kFloorSlot)];
    MaterialPropertyEntry mirror{
        .propertyName = "_RefCube",
        .propertyType = MaterialPropertyType::Texture,
        .themeTexture = {{light.floorMirror, floor->textureScale}, {dark.floorMirror, floor->textureScale}}};
    data.materialThemes.push_back({floor, {mirror}});
    hall.add<ThemeableMaterial>().materialThemeData = std::move(data);
    hall.add<ThemeableSkybox>().themedSkybox = {hallLight(false), hallLight(true)};
}

/// The key light and the ceiling's lamps, which the neon palette dims through the animator's "isLightOn".
void addLights(Object& hall) {
    constexpr float kKey = 1, kLamp = 1.4f, kDimmed = 0.3f, kFadeSeconds = 0.6f;
    Object& lights = hall.addChild("Lights");
    Object& key = lights.addChild("Key", {}, lookRotation(-hall.transformDirection(showroom::kToKeyLight)));
    key.add<Light>(LightType::Sun).intensity = kKey;

    AnimationClip on = AnimationClip::once(kFadeSeconds), off = AnimationClip::once(kFadeSeconds);
    const auto intensity = [](Object& light, float value) { light.require<Light>().intensity = value; };
    on.property("Key", intensity, {{0, kKey * kDimmed}, {kFadeSeconds, kKey}});
    off.property("Key", intensity, {{0, kKey}, {kFadeSeconds, kKey * kDimmed}});
    int number = 0;
    for (const Vec3& place : showroom::lampPositions()) {
        const std::string name = "Lamp" + std::to_string(number++);
        auto& lamp = lights.addChild(name, place).add<Light>(LightType::Lamp);
        lamp.color = Color::hex(0xFFF1DC);
        lamp.range = showroom::kLampRange;
        lamp.intensity = kLamp;
        on.property(name, intensity, {{0, kLamp * kDimmed}, {kFadeSeconds, kLamp}});
        off.property(name, intensity, {{0, kLamp}, {kFadeSeconds, kLamp * kDimmed}});
    }
    auto controller = std::make_shared<AnimatorController>();
    controller->addState("On", std::move(on)).to("Off").when("isLightOn", false);
    controller->addState("Off", std::move(off)).to("On").when("isLightOn", true);
    lights.add<Animator>(controller).setBool("isLightOn", true);
}

/// Lifts the hall's sign over the roof of a vehicle tall enough to hide it, as a double-decker does; the sign stays
/// where it is behind anything lower.
class SignOverTheRoof : public Component {
public:
    Ref<Object> stage;
    /// Roofs up to this height, over the stage, leave the sign clear; above it the sign rises by a share of the
    /// difference, for the camera that looks down on the roof sees it rise less than the wall behind.
    float clearRoof = 3.1f;

private:
    static constexpr float kRise = 0.6f, kMostRise = 1;

    void onLateUpdate() override {
        if (!stage) return;
        const std::vector<Renderer*> parts = stage->getAllInChildren<Renderer>();
        const Object* car = stage->childCount() > 0 ? &stage->child(0) : nullptr;
        if (car == measuredCar_ && std::ssize(parts) == measuredParts_) return;
        measuredCar_ = car;
        measuredParts_ = std::ssize(parts);
        float roof = 0;
        for (const Renderer* part : parts)
            if (part->activeAndEnabled()) roof = std::max(roof, part->bounds().max.y - stage->position().y);
        object().setLocalPosition({0, std::clamp((roof - clearRoof) * kRise, 0.0f, kMostRise), 0});
    }

    const Object* measuredCar_ = nullptr;
    std::ptrdiff_t measuredParts_ = -1;
};

/// The hall closes round its camera on every side, so no sky shows: drawn behind it, the sky's blocks only failed the
/// depth test. The camera clears to a colour instead, the look's haze, which is what the sky below the horizon is:
/// where the hall's faces leave a sliver between them, as along the skirting's top, the same colour shows there.
class HazeBehindTheHall : public Component {
private:
    void onEnable() override { onLateUpdate(); }
    void onLateUpdate() override {
        Camera& lens = object().require<Camera>();
        lens.background = Background::Color;
        lens.backgroundColor = environment().fogColor.withAlpha(1);
    }
};

/// The vehicle on the stage is drawn body first: its wheels, cabin and driver, whose middles lie nearer the eye than
/// the body's, were shaded first where the body then hid them (the far wheels, the seats behind the doors).
class BodyAheadOfItsParts : public Component {
public:
    Ref<Object> stage;

private:
    void onLateUpdate() override {
        if (!stage) return;
        const Object* first = stage->childCount() > 0 ? &stage->child(0) : nullptr;
        if (first == first_ && stage->childCount() == count_) return;
        first_ = first;
        count_ = stage->childCount();
        // Every car that stands there, as one comes or goes.
        for (int at = 0; at < count_; ++at) {
            Object* body = stage->child(at).findDescendant("Body");
            if (auto* renderer = body ? body->get<Renderer>() : nullptr) renderer->wrapsRound = true;
        }
    }

    const Object* first_ = nullptr;
    int count_ = -1;
};

/// What stands on the garage's stage takes the lamps' pools at its corners: a vehicle's faces are small beside the
/// pools, which light it all over, and its pixels then read no map. Parts fitted later are marked as they come.
class PoolsAtTheCorners : public Component {
public:
    Ref<Object> stage;

private:
    void onLateUpdate() override {
        if (!stage) return;
        for (Renderer* renderer : stage->getAllInChildren<Renderer>(Search::IncludeInactive))
            renderer->poolsAtCorners = true;
    }
};

/// The turntable's top takes the key light's shadow only where the vehicle on the stage may cast it: the rest of it,
/// much of the screen under the car, is drawn with no look-up in the shadow's map. Nothing else stands over the top
/// (the furniture's shadows fall by the wall), so the pieces beyond the shadow's reach read as fully lit anyway.
class ShadowOnTheStage : public Component {
public:
    Ref<Object> stage;
    MeshRenderer* shadowed = nullptr;
    MeshRenderer* clear = nullptr;
    /// The floor round the stage, which takes the shadow, and the floor between the shadows beyond it, which takes
    /// none: while the reach stays within the rim, the first is left out and the second drawn over both, uncut
    /// (`upToTheFurniture`), so that no line of pixels along the cut between them is shaded twice.
    MeshRenderer* floor = nullptr;
    MeshRenderer* between = nullptr;
    MeshPtr betweenAlone, upToTheFurniture;
    /// At the level's end, where more than the vehicle may stand on the stage, the top takes the shadow all over.
    bool everywhere = false;

private:
    static constexpr float kMargin = 0.4f;

    /// Where the shadow of what stands on the stage may fall on the top, seen from above in the hall's space: each
    /// caster's box and its foot along the key light on the top's plane, with a margin for the map's softening.
    Bounds reach() const {
        Bounds reach;
        if (everywhere) {
            reach.include(Vec3{-showroom::kStageRadius, -1, -showroom::kStageRadius});
            reach.include(Vec3{showroom::kStageRadius, 1, showroom::kStageRadius});
            return reach;
        }
        if (!stage) return reach;
        const Vec3 toLight = normalized(showroom::kToKeyLight);
        for (const Renderer* part : stage->getAllInChildren<Renderer>()) {
            if (!part->activeAndEnabled() || !part->castShadows) continue;
            const Bounds box = part->bounds();
            if (box.empty()) continue;
            for (int corner = 0; corner < 8; ++corner) {
                const Vec3 world{corner & 1 ? box.max.x : box.min.x, corner & 2 ? box.max.y : box.min.y,
                                 corner & 4 ? box.max.z : box.min.z};
                const Vec3 at = object().inverseTransformPoint(world);
                reach.include(Vec3{at.x, 0, at.z});
                if (at.y > 0) reach.include(at - toLight * (at.y / toLight.y));
            }
        }
        if (reach.empty()) return reach;
        reach.min -= Vec3{kMargin, 1, kMargin};
        reach.max += Vec3{kMargin, 1, kMargin};
        return reach;
    }

    void onLateUpdate() override {
        if (!shadowed || !clear) return;
        const Bounds now = reach();
        if (parted_ && now.min == reach_.min && now.max == reach_.max) return;
        parted_ = true;
        reach_ = now;
        if (floor && between) {
            const bool past = beyondTheRim(now);
            floor->setEnabled(past);
            between->setMesh(past ? betweenAlone : upToTheFurniture);
        }
        showroom::StageTop top = showroom::stageTop(now);
        shadowed->setEnabled(top.shadowed->triangleCount() > 0);
        clear->setEnabled(top.clear->triangleCount() > 0);
        shadowed->setMesh(std::move(top.shadowed));
        clear->setMesh(std::move(top.clear));
    }

    /// Whether any of the reach, seen from above, lies beyond the floor's inner edge under the rim.
    static bool beyondTheRim(const Bounds& reach) {
        if (reach.empty()) return false;
        const float x = std::max(-reach.min.x, reach.max.x), z = std::max(-reach.min.z, reach.max.z);
        return x * x + z * z > kFloorsInnerEdge * kFloorsInnerEdge;
    }
    static constexpr float kFloorsInnerEdge = showroom::kStageRadius - 0.15f;

    bool parted_ = false;
    Bounds reach_;
};

/// What the stage's framing sets up in the hall once the spawn point is there.
struct Hall {
    Object& sign;
    ShadowOnTheStage& top;
};

/// The hall's surfaces under `hall`, worn with those materials, the sign's apart.
Hall addSurfaces(Object& hall, const std::vector<MaterialPtr>& materials, const MaterialPtr& signMaterial) {
    // What no shadow reaches is drawn with no look-up in the shadow's map. The hall's shell casts none: in the map,
    // its floor, wall, ceiling and lamp cans laid thin streaks across the floor, the wall and the car.
    auto& shell = hall.add<MeshRenderer>(showroom::hallMesh(), materials);
    shell.receiveShadows = false;
    shell.castShadows = false;
    auto& between =
        hall.addChild("FloorBetweenTheShadows").add<MeshRenderer>(showroom::floorBetweenTheShadowsMesh(), materials);
    between.receiveShadows = false;
    between.castShadows = false;
    auto& floor = hall.addChild("Floor").add<MeshRenderer>(showroom::shadowedFloorMesh(), materials);
    floor.castShadows = false;
    hall.addChild("FloorByTheWall").add<MeshRenderer>(showroom::floorByTheWallMesh(), materials).castShadows = false;
    Object& stage = hall.addChild("Stage");
    stage.add<MeshRenderer>(showroom::stageMesh(), materials);
    auto& top = stage.add<ShadowOnTheStage>();
    top.floor = &floor;
    top.between = &between;
    top.betweenAlone = between.mesh();
    top.upToTheFurniture = showroom::floorUpToTheFurnitureMesh();
    top.shadowed = &stage.addChild("ShadowedTop").add<MeshRenderer>(MeshPtr{}, materials);
    auto& clearTop = stage.addChild("ClearTop").add<MeshRenderer>(MeshPtr{}, materials);
    clearTop.receiveShadows = false;
    top.clear = &clearTop;
    // The turntable's top, in faces of under a metre, takes the lamps' pools at its corners as the car does.
    top.shadowed->poolsAtCorners = top.clear->poolsAtCorners = true;
    Object& sign = hall.addChild("Sign");
    sign.add<MeshRenderer>(showroom::signMesh(), signMaterial);
    hall.addChild("Furniture").add<MeshRenderer>(showroom::furnitureMesh(), materials).castShadows = true;
    return {sign, top};
}

Hall addHall(Scene& scene) {
    Object& hall = scene.add("Showroom", {0, kStageTop, 0});
    const Hall made = addSurfaces(hall, showroom::materials(), showroom::signMaterial());
    // Four fingers on the glass change the accent light's colour.
    auto& changer = hall.add<ColorChanger>();
    changer.myMaterial = showroom::materials()[showroom::kAccentSlot];
    changer.myColors = {Color::hex(0xFF4FB8), Color::hex(0x2EBD6B), Color::hex(0xFFC21A), Color::hex(0x3BA7F0)};
    theme(hall);
    addLights(hall);
    return made;
}

/// `screenY`: where the part looked at sits, from the top; the palette and its prices take the foot of the screen.
VirtualCamera& showcaseCamera(Object& rig, std::string name, Ref<Object> target, Vec3 offset, float fieldOfView,
                              float screenY = 0.5f) {
    auto& camera = rig.addChild(std::move(name)).add<VirtualCamera>();
    camera.followTarget = camera.lookAtTarget = target;
    camera.follow = Follow{.offset = offset, .binding = Follow::Binding::World, .damping = Vec3{0.25f}};
    camera.framing = Framing{.screenY = screenY};
    camera.fieldOfView = fieldOfView;
    camera.priority = kShowcasePriority;
    camera.setEnabled(false);
    return camera;
}

CarCameraSystem& addShowcaseCameras(Scene& scene, const Ref<Object>& centre, const Ref<Object>& wheel,
                                    const Ref<Object>& tail) {
    Object& rig = scene.add("CarCameraRigs");
    auto& system = rig.add<CarCameraSystem>();
    Object& free = rig.addChild("FreeLookCam");
    auto& look = free.add<FreeLookCamera>();
    look.followTarget = look.lookAtTarget = centre;
    look.xAxis.value = kCameraYaw;
    look.fieldOfView = 45;
    look.priority = kShowcasePriority;
    look.setEnabled(false);
    free.add<ManualFreeLook>();
    system.FreeLookCam = look;
    system.DefaultCam = showcaseCamera(rig, "DefaultCam", centre, {5.5f, 2.2f, 7.5f}, 40);
    system.WheelCam = showcaseCamera(rig, "WheelCam", wheel, {2.9f, 0.5f, 2.1f}, 42, 0.4f);
    system.SpoilerCam = showcaseCamera(rig, "SpoilerCam", tail, {2.4f, 1.4f, -3.6f}, 45);
    system.DecalCam = showcaseCamera(rig, "DecalCam", centre, {8.5f, 1.2f, 0.6f}, 45);
    system.defaultUpsellCam = showcaseCamera(rig, "DefaultUpsellCam", centre, {6.5f, 1.4f, 6.5f}, 40);
    system.decalUpsellCam = showcaseCamera(rig, "DecalUpsellCam", centre, {8, 0.9f, -1.5f}, 42);
    system.neonUpsellCam = showcaseCamera(rig, "NeonUpsellCam", centre, {5.5f, 0.5f, 5}, 42);

    auto& targets = rig.add<ShowcaseTargets>();
    targets.centre = centre;
    targets.wheel = wheel;
    targets.tail = tail;
    targets.freeLook = look;
    return system;
}

/// The hall drawn once where nobody sees it, in its own light, its materials stand-ins that hold pictures of a few
/// texels (`showroom::standInMaterials`), with a box in the place of the car on show, and then taken away: the driver
/// then holds what it makes for each of the hall's programs as it is first drawn, so that the garage's first frame
/// need not make them, and nothing of the hall's pictures stays held.
class HallRehearsal : public Component {
    /// After the home's first frames, once what the screens before it held is given back, so that the making of the
    /// programs comes on a lower peak than the home's.
    static constexpr float kAfterSeconds = 2;
    /// Of the screen's shape, few pixels: what the driver makes for a program depends on what it draws into and with,
    /// not on how much.
    static constexpr int kPictureHeight = 36;
    /// About a bus's, which the garage opens on: its shadow parts the turntable's top and the floor as the bus's does.
    static constexpr Vec3 kCarSize{2.5f, 3.2f, 11};

    void onStart() override { run(rehearse()); }

    Routine rehearse() {
        co_await seconds(kAfterSeconds);
        std::vector<MaterialPtr> materials = showroom::standInMaterials();
        const MaterialPtr sign = materials.back();
        materials.pop_back();
        Object& hall = object().addChild("Showroom");
        const Hall surfaces = addSurfaces(hall, materials, sign);
        addLights(hall);
        Object& spawn = object().addChild("CarSpawnPoint");
        art::MeshBuilder box;
        box.box({0, kCarSize.y / 2 + 0.3f, 0}, kCarSize);
        Object& car = spawn.addChild("Car");
        car.add<MeshRenderer>(box.buildToDraw(), std::vector{materials[showroom::kStageSlot]}).castShadows = true;
        surfaces.top.stage = spawn;
        // Where the classic camera first stands for a bus, looking at its middle.
        const Vec3 middle = spawn.position() + Vec3{0, 1.6f, 0};
        Object& eye = object().addChild("Camera");
        eye.setPosition(middle + euler(0, kCameraYaw, 0) * Vec3{0, 1.5f, -12});
        eye.setRotation(lookRotation(middle - eye.position()));
        auto& lens = eye.add<Camera>();
        lens.farClip = 160;
        lens.drawsOnlyUnder = object();
        // As the showroom's camera, with no sky behind the hall, so that it makes the programs of those draws only.
        lens.background = Background::Color;
        lens.ownEnvironment =
            std::make_shared<const Environment>(hallLight(ThemeController::CurrentThemeId() == ThemeId::Dark));
        const int width = std::max(1, static_cast<int>(static_cast<float>(kPictureHeight) * Screen::aspect()));
        lens.targetTexture = std::make_shared<RenderTexture>(width, kPictureHeight);
        lens.setEnabled(false);
        // The top is parted by the box's shadow in the frame's late update; what the making left free goes back
        // before the driver makes the programs.
        co_await nextFrame();
        giveBackFreedMemoryNow();
        lens.render();
        letGoOfPictureRoom({width, kPictureHeight});
        co_await nextFrame();
        object().destroy();
        giveBackFreedMemory();
    }
};

} // namespace

void rehearseHall(Scene& scene) {
    // Where no frame is drawn, the garage is never drawn either.
    if (display::framesAreDrawn()) scene.add("HallRehearsal", {0, kStageTop, 0}).add<HallRehearsal>();
}

Stage addShowroom(Scene& scene, StageFraming framing) {
    const Hall hall = addHall(scene);
    Object& spawn = scene.add("CarSpawnPoint", {0, kStageTop, 0});
    auto& overTheRoof = hall.sign.add<SignOverTheRoof>();
    overTheRoof.stage = spawn;
    spawn.add<BodyAheadOfItsParts>().stage = spawn;
    // Not at the level's end, whose frames cost little: the programs that it would make there are memory for little.
    if (framing != StageFraming::LevelEnd) spawn.add<PoolsAtTheCorners>().stage = spawn;
    // The turntable's top takes the lamps' pools at its corners at the level's end too, for one program more, where
    // the pools read in each pixel and the blocks along those faces' edges cost its frame more than the top's coarser
    // pieces did.
    hall.top.stage = spawn;
    hall.top.everywhere = framing == StageFraming::LevelEnd;
    // The level end's camera stands lower, and sees the sign meet the roof of a minibus.
    if (framing == StageFraming::LevelEnd) overTheRoof.clearRoof = 1.6f;

    Object& eye = scene.add("Main Camera");
    eye.setTag(kMainCameraTag);
    auto& lens = eye.add<Camera>();
    lens.farClip = 160;
    eye.add<HazeBehindTheHall>();
    eye.add<CameraBrain>();

    // The classic camera: a rig eased to the type of vehicle's place, a pivot that the framing raises and tilts,
    // and the camera that backs away along it far enough to show the whole car.
    Object& root = scene.add("CameraRoot", {}, euler(0, kCameraYaw, 0));
    Object& rig = root.addChild("CameraPosition");
    Object& pivot = rig.addChild("Pivot");
    // It eases out to the framing distance; from about where that is for a bus.
    Object& classic = pivot.addChild("ClassicCamera", {0, 0, -12});
    auto& view = classic.add<VirtualCamera>();
    view.framing = Framing{.screenY = 0.43f};
    view.priority = kClassicPriority;
    FramingCamera& framed = framing == StageFraming::Garage
                                ? static_cast<FramingCamera&>(classic.add<AutoAdjustCamera>())
                                : classic.add<AutoAdjustCameraGameOver>();
    framed.cam = view;
    framed.rotationFactor = 0.19f;
    framed.distanceMultiplier = 1.15f;
    framed.CamAspect = Screen::aspect();

    const Ref<Object> centre = scene.add("CarCentre"), wheel = scene.add("CarWheel"), tail = scene.add("CarTail");
    view.lookAtTarget = centre;
    CarCameraSystem& system = addShowcaseCameras(scene, centre, wheel, tail);
    system.object().require<ShowcaseTargets>().stage = spawn;
    return {system, root, classic, spawn, rig, eye};
}

Stage addShowroom(Scene& scene, BaseGarage& garage) {
    const Stage stage = addShowroom(scene, StageFraming::Garage);
    garage.carSpawnPoint = stage.spawnPoint;
    garage.cameraPosition = stage.cameraPosition;
    return stage;
}

} // namespace kb::scenes
