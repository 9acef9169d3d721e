/*
 * Assembles the people of a level and the objects that place them. Passengers and intro characters
 * are defined as named templates, which `registerCharacters` must have set up before
 * `addLessonCharacters` looks a group up by name; bystanders, waiting pupils and the companion are
 * added straight to a scene or place. Each person is built as a figure first and then given an
 * animator and game components, since those steps search the figure for its joints and renderers.
 * The remaining functions set up the stops and car doors that passengers use.
 */
#include "scenes/level/characters/characters.hpp"

#include "art/people/cast.hpp"
#include "art/people/figure.hpp"
#include "art/people/person.hpp"
#include "art/people/pictures.hpp"
#include "engine/animation/animator.hpp"
#include "engine/core/random.hpp"
#include "engine/core/resources.hpp"
#include "engine/core/scene.hpp"
#include "engine/physics/collider.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/render/texture.hpp"
#include "game/data/constants.hpp"
#include "game/level/characters/ik.hpp"
#include "game/level/characters/in_game_character_settings.hpp"
#include "game/level/characters/papa_grumbold_manager.hpp"
#include "game/level/characters/passenger_steering.hpp"
#include "game/level/characters/standing_characters.hpp"
#include "game/level/characters/vehicle_character_settings.hpp"
#include "scenes/level/characters/character_animators.hpp"

namespace kb::scenes {
namespace {

using art::Detail;
using art::Look;
namespace joints = art::joints;

constexpr int kCandidates = 12;
/// Metres from a vehicle's side to the middle of the group.
constexpr float kGroupStandOff = 1.6f;
/// A loose knot that looks right from any side, since a stop doesn't turn it to face the road.
constexpr Vec2 kStandingPlaces[] = {{0.05f, 0.62f}, {-0.1f, -0.6f},  {0.62f, -0.05f}, {-0.6f, 0.08f},
                                    {0.66f, 0.78f}, {-0.7f, -0.74f}, {0.6f, -0.8f}};
/// People are a few pixels tall by then.
constexpr float kVisibleWithin = 120;

// The joint must exist and carry a mesh: the result of `findChild` is used unchecked, so call this
// only after `buildPerson`.
MeshRenderer& meshAt(const Object& person, const char* joint) {
    return person.findChild(joint)->require<MeshRenderer>();
}

/// So that nobody moves in step with a neighbour.
void addUnhurriedAnimator(Object& person, AnimatorControllerPtr controller) {
    person.add<Animator>(std::move(controller)).speed = rng().range(0.92f, 1.08f);
    // Reaches just the renderers that exist now, so the figure must be complete. Only the far
    // limit is replaced; the near one is kept, so detail levels that start at a distance still do.
    for (Renderer* renderer : person.getAllInChildren<Renderer>())
        renderer->setVisibleRange({renderer->visibleRange().nearest, kVisibleWithin});
}

void dressForSchool(Object& pupil, const Look& look) {
    auto& uniform = pupil.add<SchoolKidCustomise>();
    uniform.Body = meshAt(pupil, joints::kTorso);
    uniform.Body->ownMaterial().color = kWhite;
    uniform.isBoy = look.bottom != art::Bottom::Skirt;

    auto& bag = pupil.add<CharacterVariant>();
    bag.body = meshAt(pupil, joints::kBackpack);
    // With a single variant the bag can come out in only one colour, that of the pupil's top.
    bag.variants = {Material::lit(look.topColor)};
}

// The builder holds copies of `name` and `look`, because it can run long after the arguments are
// gone. `PassengerSteering` is needed by the passenger animator, whose get-out state requires it
// on the same object.
Template passenger(const std::string& name, const Look& look) {
    return {name, [name, look](Object& person) {
                art::buildPerson(person, look, Detail::Near, name);
                addUnhurriedAnimator(person, passengerAnimator(look.physique));
                person.add<CharacterToggleMesh>();
                person.add<PassengerSteering>();
                willMove(person);
                if (look.physique == art::Physique::Child) dressForSchool(person, look);
            }};
}

// Offers twelve candidates for seven places. `lookOf` receives the indices 0 to 11, and `kind`
// also forms the template name that `passengersOf` has to match.
void defineGroup(std::string kind, Look (*lookOf)(int)) {
    Template::define("Passengers/" + kind, [kind, lookOf](Object& root) {
        Object& members = root.addChild("Group", {}, euler(0, -90, 0));
        auto& group = members.add<InGameCharacterSettings>();
        for (int i = 0; i < kCandidates; ++i)
            group.RandomCharacters.push_back(passenger(fmt::format("{}_{}", kind, i), lookOf(i)));
        for (const Vec2& place : kStandingPlaces)
            group.SpawnPoints.emplace_back(members.addChild("Spawn Point", {place.x, 0, place.y}));
    });
}

void addGaze(Object& person, const art::Proportions& size) {
    const auto limb = [&](const char* upper, const char* lower, Vec3 end) {
        return IK::Limb{person.findChild(upper), person.findChild(lower),
                        person.findChild(lower)->addChild("End", end)};
    };
    // The leg is measured from the hip, but the end point hangs from the shin, so the knee's
    // offset is taken off. With a leg of 0.9 and a knee at (0, -0.45, 0), the sole lies at (0,
    // -0.45, 0) from the knee.
    const Vec3 sole = Vec3{0, -size.leg, 0} - size.knee();
    auto& ik = person.add<IK>();
    ik.ikActive = true;
    ik.hips = person.findChild(joints::kHips);
    ik.torso = person.findChild(joints::kTorso);
    ik.head = person.findChild(joints::kHead);
    ik.leftFoot = limb(joints::kLeftLeg, joints::kLeftShin, sole);
    ik.rightFoot = limb(joints::kRightLeg, joints::kRightShin, sole);
    ik.leftHand = limb(joints::kLeftArm, joints::kLeftForearm, size.wrist());
    ik.rightHand = limb(joints::kRightArm, joints::kRightForearm, size.wrist());
}

void defineIntroCharacter(std::string name, const Look& look) {
    Template::define(fmt::format("IntroCharacters/{}Intro", name), [name, look](Object& person) {
        art::buildPerson(person, look, Detail::CloseUp, name);
        // Runs on real time, so the gestures don't depend on the pace of game time.
        person.add<Animator>(introAnimator()).usesRealTime = true;
        addGaze(person, art::proportionsOf(look.physique));
    });
}

// Any chapter other than `Teacher` and `VIP` falls back to pupils.
std::string_view passengersOf(GameMode chapter) {
    if (chapter == GameMode::Teacher) return "Passengers/Teachers";
    return chapter == GameMode::VIP ? "Passengers/Vips" : "Passengers/Pupils";
}

} // namespace

void defineRider(const std::string& templateName, const std::string& name, const Look& look) {
    Template::define(templateName, [name, look](Object& root) {
        Object& members = root.addChild("Group", {}, euler(0, -90, 0));
        auto& group = members.add<InGameCharacterSettings>();
        group.fixedCount = 1;
        group.RandomCharacters.push_back(passenger(name, look));
        group.SpawnPoints.emplace_back(members.addChild("Spawn Point"));
    });
}

Object& addWaitingPerson(Object& parent, const std::string& name, const Look& look) {
    Object& person = parent.addChild(name);
    art::buildPerson(person, look, Detail::Near, name);
    addUnhurriedAnimator(person, bystanderAnimator());
    return person;
}

void registerCharacters() {
    art::registerPeoplePictures();
    for (const auto& [name, look] : art::cast::hosts()) defineIntroCharacter(std::string(name), look);
    defineGroup("Pupils", art::cast::pupil);
    defineGroup("Teachers", art::cast::teacher);
    defineGroup("Vips", art::cast::vip);
}

CharacterManager& addLessonCharacters(Scene& scene, GameMode chapter, Boarding boarding) {
    auto& manager = scene.add("Character Manager").add<CharacterManager>();
    if (boarding != Boarding::NoPassengers) manager.InGameCharacter = Template::load(passengersOf(chapter));
    manager.IntroCharacter = introTemplateOf(chapter);
    manager.StartVehicleSide = VehicleSide::RIGHT;
    // `AtFirstStop` and `NoPassengers` leave both flags false; what tells them apart is that only
    // the former has an `InGameCharacter` loaded.
    manager.isCharacterVisibleatStart = boarding == Boarding::AtStart;
    manager.isCharacterAlreadyInside = boarding == Boarding::AlreadyInside;
    manager.useInstructorInCharge();
    return manager;
}

PSCharacterAnimationSettings& addPassengerStop(Object& spot, ParkingType type) {
    auto& stop = spot.add<PSCharacterAnimationSettings>();
    stop.parkType = type;
    stop.Entry_Exit_side = VehicleSide::RIGHT;
    stop.CAR_distanceFromSpot = stop.BUS_distanceFromSpot = 3.2f;
    stop.isSecondEntrySpot = true;
    // The complement keeps every layer except the two named: for layers 3 and 5, bits 3 and 5 are
    // cleared and all others stay set.
    stop.mask = ~(layerBit(ZivGameConstants::PLAYER_LAYER) | layerBit(ZivGameConstants::AI_LAYER));
    stop.CharCollider = spot.addChild("Character Point").add<SphereCollider>().setTrigger(true);
    return stop;
}

PapaGrumboldManager& addCompanion(Scene& scene, const Pose& carStart) {
    const BuildScope building;
    // The companion's root is placed from a point at about the height of a seat.
    constexpr float kSeatHeight = 0.7f;
    // The root's offset of -0.7 cancels this lift, so on level ground he stands at the height of
    // the car's start: a start at 0.2 puts the anchor at 0.9 and the root back at 0.2.
    Object& anchor = scene.add("Companion", carStart.position + kSeatHeight * kUp, carStart.rotation);
    Object& person =
        anchor.addChild("Companion Root", {2.4f, -kSeatHeight, 0}).addChild("Grumbold", {}, euler(0, -90, 0));
    art::buildPerson(person, art::cast::companion(), Detail::Near, "Companion");

    auto& manager = person.add<PapaGrumboldManager>();
    manager.grumboldCharacter = person.add<Animator>(companionAnimator());
    manager.characterMesh = person.findChild(joints::kHips);
    // The ride states shared with passengers call the steering as he gets out, so he needs it too.
    person.add<PassengerSteering>();
    return manager;
}

namespace {

/// Four people standing round `place`, each drawn from `candidates`.
void addStanding(Object& place, std::vector<Template> candidates) {
    const BuildScope building;
    auto& standing = place.add<InstantiateRandomCharacter>();
    standing.RandomCharacters = std::move(candidates);
    // The first four places lie about 0.6 m from the middle, one on each side; the other three are
    // about 1 m out at the corners.
    for (const Vec2& spot : std::span(kStandingPlaces).first(4)) {
        const Vec3 position{spot.x, 0, spot.y};
        // Turns each person towards the middle: from (0.62, 0, -0.05) the view is along (-0.62, 0,
        // 0.05). A place exactly at the middle would give no direction to look in.
        standing.SpawnPoints.emplace_back(place.addChild("Spawn Point", position, lookRotation(-position)));
    }
}

} // namespace

void addBystanders(Object& place) {
    std::vector<Template> townspeople;
    for (int i = 0; i < kCandidates; ++i) {
        // `i` is captured by value, since the builder can run after the loop has ended.
        townspeople.emplace_back("Bystander", [i](Object& person) {
            art::buildPerson(person, art::cast::townsperson(i), Detail::Crowd, fmt::format("Bystander{}", i));
            addUnhurriedAnimator(person, bystanderAnimator());
        });
    }
    addStanding(place, std::move(townspeople));
}

void addWaitingPupils(Object& place) {
    std::vector<Template> pupils;
    for (int i = 0; i < kCandidates; ++i) {
        pupils.emplace_back("Pupil", [i](Object& person) {
            art::buildPerson(person, art::cast::pupil(i), Detail::Crowd, fmt::format("WaitingPupil{}", i));
            addUnhurriedAnimator(person, bystanderAnimator());
        });
    }
    addStanding(place, std::move(pupils));
}

void addPassengerDoor(Object& car, Vec3 entrance) {
    constexpr float kAboveAnyKerb = 1;
    auto& settings = car.add<VehicleCharacterSettings>();
    // `distanceToDoor` repeats the sideways offset used here, so change the two together. For an
    // entrance at (0.9, 0, 0.2) the group starts at (2.5, 1, 0.2), and the exit target lies 4.8 m
    // from the entrance along `kRight`.
    settings.initialPos = entrance + Vec3{kGroupStandOff, kAboveAnyKerb, 0};
    settings.distanceToDoor = kGroupStandOff;
    settings.characterExitTarget = car.addChild("Exit Target", entrance + 3 * kGroupStandOff * kRight);
}

} // namespace kb::scenes
