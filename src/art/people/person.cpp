#include "art/people/person.hpp"

#include "art/people/cast.hpp"
#include "art/people/figure.hpp"
#include "art/people/movements.hpp"
#include "engine/animation/animator.hpp"
#include "engine/core/object.hpp"
#include "engine/core/resources.hpp"
#include "engine/render/mesh_renderer.hpp"

namespace kb::art {
namespace {

constexpr int kWalkerVariants = 24;
constexpr float kRestingArmRoll = 7;

Object& addJoint(Object& parent, std::string name, Vec3 position, const MeshPtr& mesh,
                 std::vector<MaterialPtr> materials) {
    Object& joint = parent.addChild(std::move(name), position);
    auto& renderer = joint.add<MeshRenderer>(mesh, std::move(materials));
    renderer.castShadows = true;
    // A shadow map is too coarse for a face.
    renderer.receiveShadows = false;
    return joint;
}

void assemble(Object& root, const Figure& figure, const Look& look) {
    const Proportions& size = proportionsOf(figure.physique);
    const MaterialPtr plain = Resources::cached<Material>("People/Plain", [] { return Material::lit(); });
    std::vector<MaterialPtr> clothes{plain};
    if (figure.torso->subMeshes.size() > 1) clothes.insert(clothes.begin(), Material::lit(look.topColor));

    Object& hips = root.addChild("Hips", {0, size.leg, 0});
    Object& torso = addJoint(hips, "Torso", {}, figure.torso, clothes);
    if (figure.head) addJoint(torso, "Head", size.neck(), figure.head, {plain});
    if (figure.backpack) addJoint(torso, "Backpack", {}, figure.backpack, {Material::lit(look.accent)});
    for (const float side : {-1.0f, 1.0f}) {
        const std::string prefix = side < 0 ? "Left" : "Right";
        const Vec3 mirror{side, 1, 1};
        Object& arm = addJoint(torso, prefix + "Arm", mirror * size.shoulderJoint(), figure.upperArm, {plain});
        arm.setLocalEulerAngles({0, 0, side * kRestingArmRoll});
        if (figure.forearm) addJoint(arm, "Forearm", size.elbow(), figure.forearm, {plain});
        Object& leg = addJoint(hips, prefix + "Leg", mirror * size.hipJoint(), figure.thigh, {plain});
        if (figure.shin) addJoint(leg, "Shin", size.knee(), figure.shin, {plain});
    }
}

AnimatorControllerPtr walkerController(Physique physique) {
    return Resources::cached<const AnimatorController>(fmt::format("People/Walker{}", int(physique)), [physique] {
        auto controller = std::make_shared<AnimatorController>();
        controller->addState("idle", movements::lookAround()).to("walk", movements::kBlendSeconds).when("walking");
        controller->addState("walk", movements::walk(physique, movements::kStrollSpeed))
            .to("idle", movements::kBlendSeconds)
            .when("walking", false);
        return controller;
    });
}

} // namespace

void buildPerson(Object& root, const Look& look, Detail detail, std::string_view sharedName) {
    const auto make = [look, detail] { return std::make_shared<Figure>(makeFigure(look, detail)); };
    assemble(root,
             sharedName.empty() ? *make()
                                : *Resources::cached<Figure>(fmt::format("{}/{}", sharedName, int(detail)), make),
             look);
}

Animator& buildWalker(Object& root, int variant, Detail detail) {
    variant = std::abs(variant % kWalkerVariants);
    const Look look = cast::townsperson(variant);
    buildPerson(root, look, detail, fmt::format("Walker{}", variant));
    auto& animator = root.add<Animator>(walkerController(look.physique));
    animator.appliesRootMotion = false;
    animator.setBool("walking", true);
    return animator;
}

Animator& buildPresenter(Object& root) {
    buildPerson(root, cast::instructor("Katie"), Detail::CloseUp, "Presenter");
    auto controller = std::make_shared<AnimatorController>();
    controller->addState("wave", movements::wave()).to("explain", movements::kBlendSeconds).after();
    controller->addState("explain", movements::explain()).to("idle", movements::kBlendSeconds).after();
    controller->addState("idle", movements::lookAround()).to("wave", movements::kBlendSeconds).after();
    return root.add<Animator>(controller);
}

} // namespace kb::art
