// The collectible course that the fun levels and the Christmas hunts share: items to pick up along a lesson's route,
// ramps across its lanes and props that move beside them.
#include "scenes/events/stunt/collectibles.hpp"

#include "art/city/materials.hpp"
#include "art/geometry/mesh_builder.hpp"
#include "art/sound/sounds.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/core/assets.hpp"
#include "engine/core/resources.hpp"
#include "engine/core/scene.hpp"
#include "engine/physics/collider.hpp"
#include "engine/render/material.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/render/texture.hpp"
#include "game/events/stunt/stunt_flow.hpp"
#include "game/level/parking/route_markers.hpp"
#include "game/level/props/moving_obstacles.hpp"
#include "scenes/events/core/collectible_items.hpp"
#include "scenes/events/core/event_level.hpp"
#include "scenes/level/effects.hpp"
#include "scenes/level/lesson/course.hpp"
#include "scenes/level/lesson/lesson.hpp"

#include <fmt/format.h>

#include <map>

namespace kb::scenes {
namespace {

using namespace ui;
using theme::kInk;
using theme::kPaper;

// Metres.
constexpr float kItemHover = 1.6f;
// The radius of the pick-up sphere, whose centre floats at kItemHover. At the height of the road
// the sphere is narrower: the root of 2.4² - 1.6² is about 1.8 metres, so raising the items
// without widening this makes them harder to catch.
constexpr float kItemReach = 2.4f;
// Over a slope of 5 metres this is a grade of 11 percent, a little over 6 degrees.
constexpr float kRampRise = 0.55f;
// The length of each slope along the lane, not an angle. With the top, a ramp takes 5 + 3 + 5 = 13
// metres of road.
constexpr float kRampSlope = 5;
constexpr float kRampTop = 3;
constexpr float kRampWidth = 4.6f;
/// Props stand this far from the lane's middle, clear of the car.
constexpr float kPropAside = 6.5f;

/// A low ramp across the lane: up, a short top and down again, painted so that a car reads it from afar.
MeshPtr rampMesh(std::vector<Vec3>& outline) {
    using art::RampPart;
    const float half = kRampWidth / 2;
    const float length = kRampSlope * 2 + kRampTop;
    // The ramp seen from its side, x along the lane and y up: (-6.5, 0), (-1.5, 0.55), (1.5,
    // 0.55), (6.5, 0). The faces and the collider's corners are taken from the same measures, so
    // what is seen and what is driven on agree.
    const std::vector<Vec2> profile{
        {-length / 2, 0}, {-kRampTop / 2, kRampRise}, {kRampTop / 2, kRampRise}, {length / 2, 0}};
    art::MeshBuilder b;
    // Points the texture at the strip of one ramp part and returns the builder for chaining. The
    // area stays in force for the faces that follow, until another is set.
    const auto paint = [&](RampPart part) -> art::MeshBuilder& {
        return b.uvArea({0, art::rampV(part, 0)}, {1, art::rampV(part, 1)});
    };
    b.flat();
    // Steps by two to take the first and the last stretch, i = 0 and i = 2, and to pass over the
    // flat top between them, which is drawn below in three pieces.
    for (std::size_t i = 0; i + 1 < profile.size(); i += 2) {
        const Vec2 a = profile[i], c = profile[i + 1];
        paint(RampPart::Slope).quad({-half, a.y, a.x}, {-half, c.y, c.x}, {half, c.y, c.x}, {half, a.y, a.x});
    }
    // The top between its two hazard bands, and the bands.
    const float band = kRampTop * art::kRampBandShare, top = kRampTop / 2 - band;
    // Takes the middle of the top's texture, leaving out the share of a band at each end. The two
    // hazard strips below fill exactly those ends, so the top is covered from -1.5 to 1.5 without
    // overlap.
    b.uvArea({0, art::rampV(RampPart::Top, art::kRampBandShare)},
             {1, art::rampV(RampPart::Top, 1 - art::kRampBandShare)})
        .quad({-half, kRampRise, -top}, {-half, kRampRise, top}, {half, kRampRise, top}, {half, kRampRise, -top});
    art::addRampHazard(b, half, kRampRise, -kRampTop / 2, -top);
    art::addRampHazard(b, half, kRampRise, top, kRampTop / 2);
    paint(RampPart::Side)
        .polygon({{-half, 0, -length / 2},
                  {-half, 0, length / 2},
                  {-half, kRampRise, kRampTop / 2},
                  {-half, kRampRise, -kRampTop / 2}});
    // The corners run the other way round than on the first side, so that this face too looks
    // outwards. It still uses the side's texture area set above.
    b.polygon({{half, 0, -length / 2},
               {half, kRampRise, -kRampTop / 2},
               {half, kRampRise, kRampTop / 2},
               {half, 0, length / 2}});
    // Four profile points on two sides give eight corners. The ramp's shape is convex, so they
    // describe it whole and the collider needs no triangles.
    for (const Vec2& point : profile) {
        outline.push_back({-half, point.y, point.x});
        outline.push_back({half, point.y, point.x});
    }
    return b.build();
}

/// The nearest place at or after `along` where a ramp lies wholly on one lane, clear of the junctions and their
/// stop lines; none on a course too short for one.
std::optional<float> clearOfJunctions(const Course& course, float along) {
    // Half a ramp, 5 + 1.5 metres, and 10 metres to spare make 16.5 on either side of the ramp's
    // middle.
    constexpr float kClearance = kRampSlope + kRampTop / 2 + 10;
    for (const Route::Leg& leg : course.route.legs) {
        // A leg is passed over when it is shorter than 33 metres or when its last fitting place
        // lies before the one asked for. With legs 0 to 20 and 30 to 100 and a wish for 12, the
        // first is too short and the second gives 30 + 16.5 = 46.5. This finds the nearest place
        // only while the legs are in driving order.
        if (leg.end - leg.start < 2 * kClearance || leg.end - kClearance < along) continue;
        return std::max(along, leg.start + kClearance);
    }
    // A place asked for beyond the last fitting spot ends here too; the caller then leaves the
    // ramp out and spends no number on it.
    return std::nullopt;
}

void addRamp(Object& parent, const RoadPose& pose, int number) {
    Object& ramp = parent.addChild(fmt::format("Ramp{}", number), pose.position, pose.rotation());
    std::vector<Vec3> outline;
    // rampMesh fills the outline as it builds the mesh, so the renderer has to come before the
    // collider that reads it.
    ramp.add<MeshRenderer>(rampMesh(outline), art::rampMaterial());
    ramp.add<MeshCollider>(outline, std::vector<std::uint32_t>{}, true);
}

/// A swinging hammer on its frame, or a spinning star on a post, beside the course.
void addMover(Object& parent, const RoadPose& pose, const Json& entry, int number) {
    entry.allowOnly({"at", "side", "motion"});
    const float side = entry["side"].asOneOf({"left", "right"}) == 0 ? -1.0f : 1.0f;
    const RoadPose place = pose.moved(side * kPropAside, 0);
    Object& prop = parent.addChild(fmt::format("Mover{}", number), place.position, place.rotation());
    // The position in this list is the value tested below: 0 swings, 1 spins, 2 spins and slides.
    // A new motion belongs at the end.
    const int motion = entry["motion"].asOneOf({"pendulum", "spin", "slide"});
    art::MeshBuilder frame;
    frame.flat()
        .color(Color::hex(0x3C4A66))
        .box({-1.4f, 2.2f, 0}, {0.25f, 4.4f, 0.25f})
        .box({1.4f, 2.2f, 0}, {0.25f, 4.4f, 0.25f});
    frame.box({0, 4.4f, 0}, {3.1f, 0.25f, 0.25f});
    // The hammer's gallows, built above in any case, gives way to a single 3 metre post for the
    // star.
    if (motion != 0) frame = art::MeshBuilder().flat().color(Color::hex(0x3C4A66)).box({0, 1.5f, 0}, {0.2f, 3, 0.2f});
    prop.add<MeshRenderer>(frame.build(), Material::lit());
    // The moving part is a child of its own at the pivot, the beam's height for the hammer, so
    // that it turns about that point while the frame stands still.
    Object& moving = prop.addChild("Moving", {0, motion == 0 ? 4.4f : 3.4f, 0});
    auto& swing = moving.add<StuntObjectPingPong>();
    art::MeshBuilder part;
    part.smooth();
    if (motion == 0) {
        // Modelled downwards from the pivot. The head's axis hangs 2.9 below it and its radius is
        // 0.45, so at rest the lowest point is 4.4 - 3.35 = 1.05 metres above the ground.
        part.color(Color::hex(0x9AA4B8)).cylinder({0, 0, 0}, {0, -2.6f, 0}, 0.08f, 6);
        part.color(kRampColor).cylinder({-0.6f, -2.9f, 0}, {0.6f, -2.9f, 0}, 0.45f, 12);
        swing.isPendulum = true;
        swing.pendulumSpeed = 1.6f;
        swing.MaxAngleDeflection = 40;
    } else {
        for (int arm = 0; arm < 5; ++arm) {
            // Each arm turns from the start position, to 0, 72, 144, 216 and 288 degrees; the
            // scope undoes the turn before the next arm.
            const auto turned = part.scope();
            part.color(theme::kYellow).rotateZ(72.0f * static_cast<float>(arm)).box({0, 0.45f, 0}, {0.36f, 0.9f, 0.3f});
        }
        swing.isYaxisRotate = true;
        swing.rotationSpeed = 90;
        if (motion == 2) {
            // The bounds 2.6 and 4.2 lie 0.8 to either side of the 3.4 at which the star is
            // placed, so the two have to be changed together.
            swing.speed = 0.4f;
            swing.minimumDistance = 2.6f;
            swing.maximumDistance = 4.2f;
        }
    }
    moving.add<MeshRenderer>(part.build(), Material::lit());
}

void addItems(Scene& scene, const Course& course, const Json& fun) {
    const std::string type = fun["item"].asText();
    Object& items = scene.add("Fun Items");
    items.add<AudioSource>().clip = AudioClip::named(art::sounds::kCoin);
    // One mesh serves all the items of the level, which share a single kind.
    const MeshPtr model = funItemMesh(type);
    int number = 1;
    for (const Json& where : fun["items"].items()) {
        const RoadPose pose = course.poseAt(course.locate(where));
        Object& item =
            items.addChild(fmt::format("Item{}", number++), pose.position + kItemHover * kUp, pose.rotation());
        // The trigger lets the car drive through. It sits on the item while Hover sits on the
        // model below it, so the bobbing moves the picture and not the pick-up zone.
        item.add<SphereCollider>(kItemReach).setTrigger(true);
        item.add<StuntCollectible>().particleEffect = pickUpBurst();
        Object& shown = item.addChild("Model");
        shown.add<MeshRenderer>(model, Material::lit());
        shown.add<Hover>();
    }
    // The number starts at 1 and rises with each item, so 1 here means that the list was empty.
    if (number == 1) fun["items"].fail("a fun level needs at least one item");
}

} // namespace

void addCollectibleCourse(Scene& scene, GameManager& level, const Json& document) {
    const Json event = document["event"];
    event.allowOnly({"level", "item", "items", "ramps", "movers", "hides"});
    addEventLevelManager(scene, level, event["level"]);
    // The route belongs to the whole document, not to its event part, so the course is read from
    // the former.
    const Course course(document);
    addItems(scene, course, event);
    Object& props = scene.add("Stunt Course");
    int number = 1;
    // A ramp may land further on than its document asks, or be dropped. Movers stand beside the
    // lane and keep the place they were given.
    for (const Json& where : event["ramps"].items())
        if (const std::optional<float> along = clearOfJunctions(course, course.locate(where)))
            addRamp(props, course.poseAt(*along), number++);
    number = 1;
    for (const Json& entry : event["movers"].items())
        addMover(props, course.poseAt(course.locate(entry["at"])), entry, number++);
    auto& hides = scene.add("Hidden For The Course").add<FunLevelObjectDisabler>();
    for (const Json& name : event["hides"].items()) hides.objectsToHide.push_back(name.asText());
}

void addItemSign(Object& sign, std::string_view itemType, Color rim) {
    // Boards are kept by the rim's colour, so all signs of one colour share a mesh. A new colour
    // first gets an empty entry, which the block below fills through the reference.
    static std::map<std::string, MeshPtr> boards;
    MeshPtr& board = boards[rim.toHex()];
    if (!board) {
        art::MeshBuilder b;
        b.smooth().color(rim).cylinder({0, 0, -0.04f}, {0, 0, 0.04f}, 1.0f, 24);
        // The white disc is smaller but thicker, so it stands 0.02 proud of the rim's disc on both
        // faces and leaves a ring 0.14 wide in view.
        b.color(kWhite).cylinder({0, 0, -0.06f}, {0, 0, 0.06f}, 0.86f, 24);
        b.flat().color(rim).triangle({0, -1.55f, 0}, {0.45f, -1.1f, 0}, {-0.45f, -1.1f, 0});
        // The same triangle in the opposite order, so that the flat chevron shows from behind as
        // well.
        b.triangle({0, -1.55f, 0}, {-0.45f, -1.1f, 0}, {0.45f, -1.1f, 0});
        board = b.build();
    }
    static const MeshPtr face = [] {
        art::MeshBuilder b;
        b.flat().color(kWhite);
        for (const float side : {-1.0f, 1.0f}) {
            // The picture floats 0.02 before the white disc's face. Multiplying x by the side
            // flips the rear quad, so the picture is not mirrored when seen from behind.
            const float z = 0.08f * side;
            b.uvArea({0, 0}, {1, 1})
                .quad({-0.7f * side, -0.7f, z}, {0.7f * side, -0.7f, z}, {0.7f * side, 0.7f, z},
                      {-0.7f * side, 0.7f, z});
        }
        return b.build();
    }();
    sign.add<MeshRenderer>(board, Material::unlit());
    MaterialPtr picture = Material::cutout(Resources::find<Texture>(funItemPictureName(itemType)));
    picture->doubleSided = true;
    sign.addChild("Kind").add<MeshRenderer>(face, picture);
}

void defineCollectibleLevels(std::string_view folder) {
    for (const std::string& file : Assets::names(folder)) {
        const std::string name = file.substr(file.rfind('/') + 1, file.rfind('.') - file.rfind('/') - 1);
        const Json document = Assets::json(file);
        // The document is captured by value, because the level is built after this loop's variable
        // is gone.
        defineEventLevel(name, document, [document](Scene& scene, GameManager& level, const Json&) {
            addCollectibleCourse(scene, level, document);
        });
    }
}

} // namespace kb::scenes
