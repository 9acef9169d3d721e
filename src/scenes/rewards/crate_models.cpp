/*
 * Builds the reward crates from their meshes in two forms: a model that opens with animation,
 * sound and light, and a still picture of the shut crate. Both start from `buildChest`, so picture
 * and model match. `defineCrateModels` registers the two forms under each look's name and has to
 * run before `cratePicture` or a model's template is used. In the model, the animation clip is the
 * clock: its events call the `CrateChestController` on the same root object.
 */
#include "art/rewards/crate_models.hpp"
#include "art/sound/sounds.hpp"
#include "engine/animation/animator.hpp"
#include "engine/audio/audio_clip.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/core/resources.hpp"
#include "engine/core/template.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/render/studio.hpp"
#include "engine/render/texture.hpp"
#include "game/rewards/crates/crate_popups.hpp"
#include "scenes/rewards/reward_screens.hpp"

namespace kb::scenes {
namespace {

namespace crates = art::crates;

// The clip's length and also the time of its last event; the last key of the rays stands at the
// same 2.6 seconds, so change them together.
constexpr float kOpenSeconds = 2.6f;
// Where the lid comes to rest. It first swings 12 degrees further, to 120, and falls back.
constexpr float kLidOpenDegrees = 108;

/// Each crate of each dress: its model's name and how it looks.
struct CrateLook {
    // Ends the path of both the model and the picture, so it has to equal what `crateModelName`
    // answers for that crate.
    const char* name;
    // A function and not a finished dress, so that nothing is made until a model or picture is
    // asked for.
    crates::Dress (*dress)();
};

constexpr CrateLook kLooks[] = {
    {"FreeCrateModel", crates::freeDress},
    {"FreeCrateCollectableEvent", [] { return crates::seasonal(crates::freeDress()); }},
    {"FreeCrateComboEventCreate", [] { return crates::combo(crates::freeDress()); }},
    {"VipCrateModel", crates::vipDress},
    {"VipCrateModelCollectableEvent", [] { return crates::seasonal(crates::vipDress()); }},
    {"VipCrateModelComboEventCrate", [] { return crates::combo(crates::vipDress()); }},
    {"SupremeCrateModelCollectableEvent", [] { return crates::seasonal(crates::supremeDress()); }},
    {"SupremeCrateModelComboEventCrate", [] { return crates::combo(crates::supremeDress()); }},
};

Object& meshChild(Object& parent, const char* name, MeshPtr mesh, std::vector<MaterialPtr> materials, Vec3 at = {}) {
    Object& child = parent.addChild(name, at);
    child.add<MeshRenderer>(std::move(mesh), std::move(materials));
    return child;
}

/// The chest, shut, with what it holds.
struct Chest {
    // References into the tree under the root given to `buildChest`, valid while that tree stands.
    Object& chest;
    Object& hinge;
    Object& rays;
};

// The opening clip addresses these children by path, such as "Chest/Hinge", and others look up
// "Treasure" by name. Renaming one here means renaming it there.
Chest buildChest(Object& root, const crates::Dress& dress) {
    Object& chest = root.addChild("Chest");
    meshChild(chest, "Body", crates::bodyMesh(dress), crates::materials());
    meshChild(chest, "Treasure", crates::treasureMesh(dress), crates::materials());
    // The lid hangs from an empty object on the hinge line. Turning that object swings the lid
    // about its back edge and not about the middle of the chest.
    Object& hinge = chest.addChild("Hinge", {0, crates::kHingeY, crates::kHingeZ});
    meshChild(hinge, "Lid", crates::lidMesh(dress), crates::materials());
    Object& rays = meshChild(chest, "Rays", crates::raysMesh(), {crates::raysMaterial()}, {0, crates::kHingeY, 0});
    return {chest, hinge, rays};
}

/// A knock, a shake, the lid thrown back and the light pouring out; the events call the chest's steps in turn.
AnimationClip openingClip() {
    using Keys = AnimationClip::Keys;
    // Still for half a second, then swings about z that shrink from 5 degrees to 3 and end at 1.0,
    // just as the lid has started to move.
    const Keys shake{{0, Vec3{0}},          {0.5f, Vec3{0}},        {0.6f, Vec3{0, 0, 5}}, {0.7f, Vec3{0, 0, -5}},
                     {0.8f, Vec3{0, 0, 4}}, {0.9f, Vec3{0, 0, -3}}, {1.0f, Vec3{0}}};
    // Shut until 0.95, the moment of the first event, so that light and lid start together.
    const Keys lid{
        {0, Vec3{0}}, {0.95f, Vec3{0}}, {1.2f, Vec3{kLidOpenDegrees + 12, 0, 0}}, {1.4f, Vec3{kLidOpenDegrees, 0, 0}}};
    // From its full size, at which the stage frames it: a chest that grew into place would outgrow its frame.
    const Keys bounce{
        {0, Vec3{1}},   {0.3f, Vec3{1.08f}}, {0.45f, Vec3{1}}, {0.95f, Vec3{1}}, {1.1f, Vec3{1.1f, 0.9f, 1.1f}},
        {1.3f, Vec3{1}}};
    const Keys rays{
        {0, Vec3{0.15f}}, {1.0f, Vec3{0.15f}}, {1.4f, Vec3{0.8f}}, {2.0f, Vec3{0.72f}}, {2.6f, Vec3{0.76f}}};
    // The events run on the object that has the animator, which is why the controller has to be on
    // the root.
    return AnimationClip::once(kOpenSeconds)
        .rotation("Chest", shake)
        .scale("Chest", bounce)
        .rotation("Chest/Hinge", lid)
        .scale("Chest/Rays", rays)
        .event(0.95f, [](Object& crate) { crate.require<CrateChestController>().EnableCrateOpenEffects(); })
        .event(1.0f, [](Object& crate) { crate.require<CrateChestController>().PlayAudio(); })
        .event(1.25f, [](Object& crate) { crate.require<CrateChestController>().EnableCrateOpenedEffects(); })
        .event(kOpenSeconds, [](Object& crate) { crate.require<CrateChestController>().DisableCrateEffects(); });
}

void buildCrateModel(Object& root, const crates::Dress& dress) {
    const Chest chest = buildChest(root, dress);
    // Light and treasure wait, turned off, for the steps that the clip's events call.
    chest.rays.setActive(false);
    chest.chest.findChild("Treasure")->setActive(false);

    auto& animation = root.add<CrateRewardAnimationController>();
    animation.CrateObject = chest.chest;
    auto& steps = root.add<CrateChestController>();
    steps.controller = animation;
    steps.CrateOpen = chest.rays;
    steps.CrateEffects = chest.chest.findChild("Treasure");
    auto& sound = root.add<AudioSource>();
    sound.clip = AudioClip::named(art::sounds::kCrateOpen);
    // Together with the animator's real time below, this keeps sound and movement going while the
    // game is paused.
    sound.ignoresGlobalPause = true;
    steps.audioSource = sound;

    auto controller = std::make_shared<AnimatorController>();
    controller->addState("Open", openingClip());
    root.add<Animator>(controller).usesRealTime = true;
}

// The object is turned off before it is built, so it does not appear in the scene, and is
// destroyed at once after the photograph.
TexturePtr crateStill(const crates::Dress& dress) {
    Object& still = Object::create("CrateStill");
    still.setActive(false);
    buildChest(still, dress).rays.setActive(false);
    const TexturePtr picture = photograph(still, {.size = {320, 260}, .yaw = -28, .pitch = 16});
    still.destroyNow();
    return picture;
}

} // namespace

void defineCrateModels() {
    for (const CrateLook& look : kLooks) {
        // The capture copies the function pointer, so the builder does not depend on the loop's
        // variable.
        Template::define(std::string("Crate/Model/") + look.name,
                         [dress = look.dress](Object& root) { buildCrateModel(root, dress()); });
        Resources::define<Texture>(std::string("Crate/Picture/") + look.name,
                                   [dress = look.dress] { return crateStill(dress()); });
    }
}

// The picture of the crate's normal dress, whatever event is running.
TexturePtr cratePicture(CrateType type) {
    return Resources::find<Texture>("Crate/Picture/" + crateModelName(type, CRATE_TYPE_TO_RETURN::NORMAL));
}

} // namespace kb::scenes
