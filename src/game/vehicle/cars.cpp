/*
 * Looks after what surrounds a car's driving: horn, siren, blinker, needles, unlock state,
 * handling profile, and the materials of body and doors. Waking caches the meshes' materials and
 * creates missing sound objects; starting sets up audio and launches the coroutines that repaint
 * the car and apply a profile. The cached lists are working copies: slots are changed there, then
 * written to the meshes. A car marked `copBustingCar` leaves the start early, so it gets neither
 * those coroutines nor moving needles.
 */
#include "game/vehicle/cars.hpp"

#include "engine/audio/audio_source.hpp"
#include "engine/core/scene.hpp"
#include "engine/physics/collider.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/material.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "game/data/car_dynamic_data.hpp"
#include "game/data/ziv_game_constants.hpp"
#include "game/shell/audio/audio_manager.hpp"
#include "game/vehicle/cameras/my_car_camera.hpp"
#include "game/vehicle/car_painter.hpp"
#include "game/vehicle/car_sound_settings.hpp"
#include "game/vehicle/level_link.hpp"
#include "game/vehicle/my_car_control.hpp"

namespace kb {
namespace {

using Orv::CarProfileSystem::CarProfileType;

constexpr float kTickSeconds = 0.5f;
// In degrees: a full-scale reading turns a needle to -220.
constexpr float kNeedleSweep = -220;
constexpr float kSpeedometerRange = 80;
constexpr float kTachometerRange = 2000;
constexpr float kTachometerRest = -10;

MaterialList materialsOf(const Ref<MeshRenderer>& mesh) { return mesh ? mesh->materials : MaterialList{}; }

void setMaterials(const Ref<MeshRenderer>& mesh, MaterialList materials) {
    if (mesh) mesh->materials = std::move(materials);
}

void turnNeedle(const Ref<Object>& needle, float degrees) {
    if (needle) needle->setLocalEulerAngles({needle->localEulerAngles().x, 0, degrees});
}

/// Puts each entry's material in its slot, unless `keep` says that the one there stays. False if there are none.
bool switchSlots(MaterialList& materials, const std::vector<MaterialsSwitch>& switches, bool inGarage,
                 const std::function<bool(const Material&)>& keep = {}) {
    for (const MaterialsSwitch& entry : switches) {
        // Entries whose index is negative or past the end of the list are skipped.
        if (entry.materialIndex < 0 || entry.materialIndex >= std::ssize(materials)) continue;
        MaterialPtr& slot = materials[static_cast<std::size_t>(entry.materialIndex)];
        // An empty slot is filled without asking `keep`, which needs a material to judge.
        if (!keep || !slot || !keep(*slot)) slot = inGarage ? entry.garageMaterial : entry.gameplayMaterial;
    }
    // Tells whether there were entries, not whether a slot changed: it is true even if each one
    // was skipped or kept.
    return !switches.empty();
}

} // namespace

void Cars::onAwake() {
    if (!instance) instance = this;
    myCar = object().get<VehicleControl>();
    InitialiseMaterials();
    OnCamPosSet.subscribe(this, &Cars::ChangeCamera);
    if (const Object* shell = carName == "hm_911_001" ? object().findChild("Body") : nullptr)
        if (auto* strayLoop = shell->get<AudioSource>()) strayLoop->destroyComponent();

    // A horn that is already assigned stays; otherwise one is made from the template as a child of
    // the car.
    if (const Template horn = Template::find("HonkAudioSource"); horn && !honkAudioSourceObject)
        honkAudioSourceObject = horn.instantiate(&object()).get<AudioSource>();
    if (const Template siren = Template::find("SpecialVehicleSound");
        siren && !specialVehicleSound && !runningKind().own().policeCar())
        specialVehicleSound = siren.instantiate(&object());
}

void Cars::onEnable() {
    MyCarCamera::OnCameraChanged.subscribe(this, &Cars::OnCameraChanged);
    run(GetLensFlares());
}

void Cars::onDisable() { MyCarCamera::OnCameraChanged.unsubscribe(this); }

void Cars::onStart() {
    if (AudioManager::instance) AudioManager::instance->MuteSfx(!LevelLink::inLevel());
    // Zeroes the local x and keeps y and z.
    if (interiorPoint2) interiorPoint2->setLocalPosition(interiorPoint2->localPosition() * Vec3{0, 1, 1});
    setActiveIfAny(interior, false);
    if (copBustingCar) return;

    currentCamPosmain = allCamPos::normal;
    if (unlockedByDefualt) setCarUnlocked(true);
    if (const Camera* camera = Camera::main()) originalFov = camera->fieldOfView;
    setUpSounds();
    // The profile coroutine passes these properties on when it works out the top speed, so they
    // are set before it starts.
    if (auto* player = object().get<MyCarControl>(); player && CarDynamicData::carDynamicData)
        player->dynamicCarProperties = CarDynamicData::carDynamicData->GetCarProperties(carName);
    run(SetMaterialSwitch());
    run(AttemptToSetCarProfileforCopBust({}));
}

void Cars::setUpSounds() {
    if (LevelLink::inLevel()) {
        // Made only inside a level; without this source the blinker's repeating call plays
        // nothing.
        blinkerAudio = object().add<AudioSource>();
        for (const Ref<AudioSource>& source : {blinkerAudio, honkAudioSourceObject})
            if (source && AudioManager::instance) source->group = AudioManager::instance->SFXMixer;
    }
    const std::string& scene = SceneManager::active().name();
    if (PoliceSiren && (scene == "DealsCarsView" || scene == "Garage" || scene == "GameOver")) PoliceSiren->stop();
}

void Cars::onUpdate() {
    if (!copBustingCar && myCar && LevelLink::hasHud()) UpdateGuages();
}

void Cars::UpdateGuages() {
    // A speed of 40 is half the range and gives -110 degrees; anything above 80 stays at -220.
    turnNeedle(speedometer, kNeedleSweep * clamp01(myCar->speed / kSpeedometerRange));
    // The angles are negative, so the minimum holds the needle at least 10 degrees from zero: 1000
    // gives -110, while 50 would give -5.5 and is held at -10. With the engine off the needle goes
    // to 0 instead.
    const float revs = std::min(kNeedleSweep * clamp01(myCar->motorRPM / kTachometerRange), kTachometerRest);
    turnNeedle(tacometer, LevelLink::engineStarted() ? revs : 0);
}

Bounds Cars::localBounds() const {
    // Each box goes from its own space to the world and from there into the car's, so the result
    // does not depend on where the car stands or faces. Triggers are left out, as they are not
    // part of the solid shape.
    const Mat4 toCar = glm::inverse(object().worldMatrix());
    Bounds bounds;
    for (const BoxCollider* box : object().getAllInChildren<BoxCollider>()) {
        if (box->isTrigger()) continue;
        const Bounds own{box->centre() - box->size() / 2.0f, box->centre() + box->size() / 2.0f};
        bounds.include(own.transformed(toCar * box->object().worldMatrix()));
    }
    return bounds;
}

// A car that costs nothing counts as unlocked whatever is saved. The key is built from the name,
// as in "hm_911_001unlocked", so renaming a car loses its saved unlock.
bool Cars::isCarUnlocked() const { return carUnlockCost == 0 || SavedAt<bool>{carName + "unlocked"}.get(); }
void Cars::setCarUnlocked(bool unlocked) { SavedAt<bool>{carName + "unlocked"} = unlocked; }
void Cars::SetPoliceLightsActive(bool active) { setActiveIfAny(policeLights, active); }

void Cars::ToggleSiren(bool sirenOn) {
    // Goes through the shared instance, so it is the player's car that sounds, whichever car was
    // asked.
    if (CarSoundSettings::instance) CarSoundSettings::instance->HandleSirenSound(sirenOn);
}

void Cars::Honk() {
    if (honkAudioSourceObject && AudioManager::instance)
        honkAudioSourceObject->playOneShot(AudioManager::instance->honkAudioCar);
}

void Cars::CollideSoundPlay() {
    if (myCar) myCar->CarCrashed();
}

void Cars::StartBlinker() {
    // Cancels an earlier repeat, so that starting twice does not leave two running together.
    StopBlinker();
    invokeRepeating("PlayBlinkerAudio", kTickSeconds, kTickSeconds, [this] {
        if (blinkerAudio && AudioManager::instance) blinkerAudio->playOneShot(AudioManager::instance->blipAudio);
    });
}

void Cars::StopBlinker() { cancelInvoke("PlayBlinkerAudio"); }

// Creates the handler at once, then waits at least one frame and on until the player's car has its
// camera. With no profile requested, RACE is applied if the running kind has a police car;
// otherwise the car keeps its handling and the handler waits to be asked.
Routine Cars::AttemptToSetCarProfileforCopBust(std::optional<CarProfileType> profile) {
    const Ref<MyCarControl> player = object().get<MyCarControl>();
    carProfileHandler.emplace(carName, player);
    if (!player) co_return;
    do co_await nextFrame();
    while (!player->Camera);
    if (profile || runningKind().own().policeCar())
        carProfileHandler->SetProfileType(profile.value_or(CarProfileType::RACE));
}

void Cars::InitialiseMaterials() {
    // A missing door mesh is replaced by the body's, so that door's list starts as a copy of the
    // body's materials.
    if (!leftDoor) leftDoor = body;
    if (!rightDoor) rightDoor = body;
    _bodyMaterials = materialsOf(body);
    _doorLeftMaterials = materialsOf(leftDoor);
    _doorRightMaterials = materialsOf(rightDoor);
}

void Cars::setBodyMaterials(MaterialList materials) { setMaterials(body, std::move(materials)); }
void Cars::setDoorLeftMaterials(MaterialList materials) { setMaterials(leftDoor, std::move(materials)); }
void Cars::setDoorRightMaterials(MaterialList materials) { setMaterials(rightDoor, std::move(materials)); }

// Swaps the listed slots in the cached lists for their garage or gameplay materials, has the
// painter colour them in COLOR mode, and writes the lists to the meshes. The other modes keep body
// slots that hold their own decals and set a reflection map at the end.
Routine Cars::SetMaterialSwitch() {
    co_await endOfFrame();
    const Ref<CarPainter> painter = object().get<CarPainter>();
    if (!painter) co_return;
    const bool inGarage = SceneManager::active().name() == "Garage";
    const CarPaintMode mode = painter->paintMode();
    const bool coloured = mode == CarPaintMode::COLOR;
    if (coloured) {
        co_await seconds(0.1);
        // The painter may have gone or changed mode during the wait; leaving here keeps the cached
        // lists untouched.
        if (!painter || painter->paintMode() != mode) co_return;
    }

    // False for every material in COLOR mode, so no listed slot is spared there. DECAL asks about
    // ordinary decals, the remaining mode about police ones.
    const auto isDecal = [&](const Material& material) {
        return mode == CarPaintMode::DECAL ? painter->isDecalMaterial(material.name)
                                           : !coloured && painter->isPoliceDecalMaterial(material.name);
    };
    const auto painted = [&](const MaterialList& list) { return coloured ? painter->applyBodyColor(list) : list; };
    // The switch stands on the left of the test so that it runs in every mode. In COLOR mode the
    // body is written even without entries, whereas a door is written only if it has some.
    if (switchSlots(_bodyMaterials, materialsSwitch, inGarage, isDecal) || coloured)
        setBodyMaterials(painted(_bodyMaterials));
    if (switchSlots(_doorLeftMaterials, leftDoorMaterialSwitch, inGarage))
        setDoorLeftMaterials(painted(_doorLeftMaterials));
    if (switchSlots(_doorRightMaterials, rightDoorMaterialSwitch, inGarage))
        setDoorRightMaterials(painted(_doorRightMaterials));
    if (!coloured) SetCubeMapsOfNoColorMats(painter->reflectionMap(inGarage));
}

void Cars::SetCubeMapsOfNoColorMats(const TexturePtr& cubeMap) {
    // Changes the materials that the lists point to, not the lists, so nothing is written back to
    // the meshes. Materials without the property are passed over.
    for (const MaterialList* list : {&_bodyMaterials, &_doorRightMaterials, &_doorLeftMaterials})
        for (const MaterialPtr& material : *list)
            if (material && material->hasProperty("_RefCube")) material->setTexture("_RefCube", cubeMap);
}

} // namespace kb
