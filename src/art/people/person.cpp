/*
 * Assembles people from jointed meshes and gives some of them an animator. `buildPerson` makes or
 * fetches the meshes, then `assemble` hangs them below the root under the names spelled out in the
 * `joints` paths, which the clips use to address them. At near detail the parts can also carry a
 * distant mesh, and `FigurePart` chooses between the two whenever it is submitted. `buildWalker`
 * and `buildPresenter` build the body first and then add an animator with states of their own.
 */
#include "art/people/person.hpp"

#include "art/people/cast.hpp"
#include "art/people/figure.hpp"
#include "art/people/movements.hpp"
#include "engine/animation/animator.hpp"
#include "engine/core/object.hpp"
#include "engine/core/resources.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/render/view.hpp"

namespace kb::art {
namespace {

constexpr int kWalkerVariants = 24;
constexpr float kRestingArmRoll = 7;

/// A part of a figure, drawn in its distant form's mesh once the eye is as far from the person as `from`, reckoned
/// through the driving camera's lens. Its shadow is always the near form's.
class FigurePart : public MeshRenderer {
public:
    FigurePart(MeshPtr near, MeshPtr distant, std::vector<MaterialPtr> materials, Object& person, float from)
        : MeshRenderer(std::move(near), std::move(materials)), distant_(std::move(distant)), person_(person),
          from_(from) {}

    // The near mesh stays in use when there is no distant one, when the reference to the person is
    // empty, or when they seem closer than `from`.
    void submit(const View& view, DrawQueue& queue) override {
        if (!distant_ || !person_ || seenFrom(view) < from_) return MeshRenderer::submit(view, queue);
        submitInPlace(distant_, queue);
    }

private:
    /// None for a view that is not a perspective, as a studio's.
    float seenFrom(const View& view) const {
        constexpr float kDrivingHalfHeight = 0.5206f;
        // An orthographic projection has 0 here; the distance of 0 is below any positive `from`,
        // so the near form is drawn.
        if (view.projection[2][3] == 0) return 0;
        // In a perspective projection, [1][1] is one over the tangent of half the field of view,
        // so the lens scales the distance. With a half height of 0.2603, someone 40 m away counts
        // as 20 m and keeps the near form longer.
        return glm::distance(view.eye, person_->position()) / view.projection[1][1] / kDrivingHalfHeight;
    }

    MeshPtr distant_;
    Ref<Object> person_;
    float from_;
};

/// The distant form's mesh for each of the figure's, and the person whose distance chooses between them.
struct Distant {
    // Borrowed for the length of `assemble`; the parts keep the meshes themselves.
    const Figure* figure = nullptr;
    Object* person = nullptr;
    float from = 0;

    MeshPtr of(MeshPtr Figure::*part) const { return figure ? figure->*part : nullptr; }
};

Object& addJoint(Object& parent, std::string name, Vec3 position, const MeshPtr& mesh,
                 std::vector<MaterialPtr> materials, const MeshPtr& distant, const Distant& form) {
    Object& joint = parent.addChild(std::move(name), position);
    MeshRenderer& renderer = distant
                                 ? joint.add<FigurePart>(mesh, distant, std::move(materials), *form.person, form.from)
                                 : joint.add<MeshRenderer>(mesh, std::move(materials));
    renderer.castShadows = true;
    // A shadow map is too coarse for a face.
    renderer.receiveShadows = false;
    return joint;
}

void assemble(Object& root, const Figure& figure, const Look& look, const Distant& distant) {
    const Proportions& size = proportionsOf(figure.physique);
    const MaterialPtr plain = Resources::cached<Material>("People/Plain", [] { return Material::lit(); });
    std::vector<MaterialPtr> clothes{plain};
    // The top's colour goes in front of the plain material, so the order of the torso's submeshes
    // matters. A torso with a single submesh is all plain.
    if (figure.torso->subMeshes.size() > 1) clothes.insert(clothes.begin(), Material::lit(look.topColor));

    Object& hips = root.addChild("Hips", {0, size.leg, 0});
    Object& torso = addJoint(hips, "Torso", {}, figure.torso, clothes, distant.of(&Figure::torso), distant);
    if (figure.head) addJoint(torso, "Head", size.neck(), figure.head, {plain}, distant.of(&Figure::head), distant);
    if (figure.backpack)
        addJoint(torso, "Backpack", {}, figure.backpack, {Material::lit(look.accent)}, distant.of(&Figure::backpack),
                 distant);
    // Both sides use the same meshes; only the joint's x and the arm's roll are reflected, with
    // the left at negative x.
    for (const float side : {-1.0f, 1.0f}) {
        const std::string prefix = side < 0 ? "Left" : "Right";
        const Vec3 mirror{side, 1, 1};
        Object& arm = addJoint(torso, prefix + "Arm", mirror * size.shoulderJoint(), figure.upperArm, {plain},
                               distant.of(&Figure::upperArm), distant);
        arm.setLocalEulerAngles({0, 0, side * kRestingArmRoll});
        if (figure.forearm)
            addJoint(arm, "Forearm", size.elbow(), figure.forearm, {plain}, distant.of(&Figure::forearm), distant);
        Object& leg = addJoint(hips, prefix + "Leg", mirror * size.hipJoint(), figure.thigh, {plain},
                               distant.of(&Figure::thigh), distant);
        if (figure.shin) addJoint(leg, "Shin", size.knee(), figure.shin, {plain}, distant.of(&Figure::shin), distant);
    }
}

// The walk's timing depends on the length of the leg, so each physique has a controller of its
// own, shared by its walkers.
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
    const auto makeDistant = [look] { return std::make_shared<Figure>(makeDistantFigure(look)); };
    std::shared_ptr<const Figure> figure, distant;
    if (sharedName.empty()) {
        figure = make();
        if (detail == Detail::Near) distant = makeDistant();
    } else {
        // The detail is in the key because it changes the meshes. The look is not, so one
        // `sharedName` has to stand for one look, though the colours of top and backpack still
        // come from the caller's.
        figure = Resources::cached<Figure>(fmt::format("{}/{}", sharedName, int(detail)), make);
        if (detail == Detail::Near)
            distant = Resources::cached<Figure>(fmt::format("{}/Distant", sharedName), makeDistant);
    }
    assemble(root, *figure, look, {distant.get(), &root, distantFormFrom(look.physique)});
}

Animator& buildWalker(Object& root, int variant, Detail detail) {
    // The remainder comes first and lies between -23 and 23, so `std::abs` never meets the lowest
    // int, which has no positive counterpart. 47 becomes 23, and -25 becomes 1 and shares the
    // meshes of variant 1.
    variant = std::abs(variant % kWalkerVariants);
    const Look look = cast::townsperson(variant);
    buildPerson(root, look, detail, fmt::format("Walker{}", variant));
    auto& animator = root.add<Animator>(walkerController(look.physique));
    // The walk clip has root motion at the stroll speed; with this off, moving the root is left to
    // the walker's owner.
    animator.appliesRootMotion = false;
    animator.setBool("walking", true);
    return animator;
}

Animator& buildPresenter(Object& root) {
    buildPerson(root, cast::instructor("Katie"), Detail::CloseUp, "Presenter");
    auto controller = std::make_shared<AnimatorController>();
    // The three states follow one another in a ring, with no parameter to set.
    controller->addState("wave", movements::wave()).to("explain", movements::kBlendSeconds).after();
    controller->addState("explain", movements::explain()).to("idle", movements::kBlendSeconds).after();
    controller->addState("idle", movements::lookAround()).to("wave", movements::kBlendSeconds).after();
    return root.add<Animator>(controller);
}

} // namespace kb::art
