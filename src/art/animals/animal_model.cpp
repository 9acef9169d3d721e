#include "art/animals/animal_designs.hpp"
#include "art/animals/animals.hpp"
#include "art/geometry/mesh_builder.hpp"
#include "art/vehicles/vehicle_materials.hpp"
#include "engine/animation/animator.hpp"
#include "engine/core/log.hpp"
#include "engine/core/object.hpp"
#include "engine/core/resources.hpp"
#include "engine/render/material.hpp"
#include "engine/render/mesh_renderer.hpp"

#include <fmt/format.h>

#include <functional>

namespace kb::art {
namespace {

using namespace animal_joints;
using Keys = AnimationClip::Keys;

constexpr float kTurn = 2 * kPi;
constexpr int kBodySides = 10;
constexpr int kLimbSides = 7;
constexpr float kSeenWithin = 260; // m
/// Where a striped coat's hard stripes give way to soft ones: a stripe is some four pixels across there.
constexpr float kStripesSoftenFrom = 40; // m
/// Of the names under which each kind and variant's meshes are shared.
constexpr auto kMeshesPrefix = "Animals/";

/// One cross-section of a skin: an ellipse about `centre`, `wide` to each side and `high` above and below.
struct Station {
    Vec3 centre;
    float wide;
    float high;
};

/// The colour of one face of a skin: by the ring it starts at, its place around (0 at the top, counting
/// `sides`), and how high it sits on the section, from -1 under it to 1 on top.
using Colouring = std::function<Color(int ring, int side, float up)>;

Vertex corner(Vec3 position, Vec3 normal, Color color) {
    Vertex vertex;
    vertex.position = position;
    vertex.normal = normal;
    vertex.color = color;
    return vertex;
}

Vec3 ellipsePoint(Vec3 right, Vec3 up, const Station& s, float angle) {
    return s.centre + right * (std::sin(angle) * s.wide) + up * (std::cos(angle) * s.high);
}

/// A skin over the stations, smooth-shaded, each face coloured on its own, closed at both ends; or, `blended`, each
/// ring of corners in the colour of the faces that start at it, so that the colours run softly from ring to ring.
void skin(MeshBuilder& b, const std::vector<Station>& stations, int sides, const Colouring& colour,
          bool blended = false) {
    // Its faces' colours are all its own: the builder multiplies them by its colour, which the last part left at
    // whatever it was drawn in (a tail's dark tuft had turned the legs after it black).
    b.color(kWhite);
    const int count = int(stations.size());
    std::vector<Vec3> rights, ups;
    for (int i = 0; i < count; ++i) {
        const Vec3 along =
            normalized(stations[std::min(i + 1, count - 1)].centre - stations[std::max(i - 1, 0)].centre);
        // Up is the world's up, or forward for a section of something that hangs.
        const Vec3 reference = std::abs(along.y) > 0.8f ? kForward : kUp;
        const Vec3 up = normalized(reference - along * glm::dot(reference, along));
        ups.push_back(up);
        rights.push_back(glm::cross(up, along));
    }
    const auto point = [&](int i, int j) {
        return ellipsePoint(rights[i], ups[i], stations[i], kTurn * float(j) / float(sides));
    };
    const auto normal = [&](int i, int j) {
        const float angle = kTurn * float(j) / float(sides);
        const Station& s = stations[i];
        return normalized(rights[i] * (std::sin(angle) / std::max(s.wide, 1e-3f)) +
                          ups[i] * (std::cos(angle) / std::max(s.high, 1e-3f)));
    };
    const auto emit = [&](std::vector<Vertex> corners, Vec3 outwards) {
        const Vec3 facing =
            glm::cross(corners[1].position - corners[0].position, corners[2].position - corners[0].position);
        if (glm::dot(facing, outwards) < 0) std::reverse(corners.begin(), corners.end());
        b.face(corners);
    };
    for (int i = 0; i + 1 < count; ++i) {
        for (int j = 0; j < sides; ++j) {
            const float up = std::cos(kTurn * (float(j) + 0.5f) / float(sides));
            const Color c = colour(i, j, up);
            const Color next = blended ? colour(std::min(i + 1, count - 2), j, up) : c;
            std::vector<Vertex> corners{corner(point(i, j), normal(i, j), c),
                                        corner(point(i, j + 1), normal(i, j + 1), c),
                                        corner(point(i + 1, j + 1), normal(i + 1, j + 1), next),
                                        corner(point(i + 1, j), normal(i + 1, j), next)};
            emit(std::move(corners), normal(i, j) + normal(i + 1, j + 1));
        }
    }
    for (const int end : {0, count - 1}) {
        const Vec3 outwards =
            end == 0 ? stations[0].centre - stations[1].centre : stations[end].centre - stations[end - 1].centre;
        const Color c = colour(end == 0 ? 0 : count - 2, 0, 0);
        std::vector<Vertex> cap;
        for (int j = 0; j < sides; ++j) cap.push_back(corner(point(end, j), normalized(outwards), c));
        emit(std::move(cap), outwards);
    }
}

std::vector<Station> tube(const std::vector<Vec3>& path, float fromRadius, float toRadius) {
    std::vector<Station> stations;
    for (size_t i = 0; i < path.size(); ++i) {
        const float radius = lerp(fromRadius, toRadius, float(i) / float(path.size() - 1));
        stations.push_back({path[i], radius, radius});
    }
    return stations;
}

/// Each part's mesh, around its own joint.
struct AnimalMeshes {
    MeshPtr body, neck, head, trunk, tail, frontUpper, frontLower, backUpper, backLower;
    /// A striped coat's body and neck seen from afar, where the near ones' hard stripes, a pixel or two each,
    /// shimmered into grey noise: the same stripes run softly from ring to ring, a little less dark.
    MeshPtr farBody, farNeck;
    MeshPtr groundShade;
    float frontLeg = 0, backLeg = 0; ///< from the joint to the ground
    Vec3 neckAt, headAt, trunkAt, tailAt, frontAt, backAt;
};

/// Draws a kind's parts from its design.
class Anatomist {
public:
    explicit Anatomist(const AnimalDesign& d) : d_(d) { b_.smooth(80); }

    AnimalMeshes make() {
        AnimalMeshes m;
        const float half = d_.length / 2;
        // Tapering legs stand in under the body, where their thighs' tops lie within it.
        const float inset = lerp(1.f, 0.6f, d_.legTaper);
        m.frontAt = {d_.halfWidth * 0.6f * inset, backY(0.84f) - d_.halfHeight * 0.4f, d_.length * 0.34f};
        m.backAt = {d_.halfWidth * 0.62f * inset, backY(0.14f) - d_.halfHeight * 0.4f, -d_.length * 0.35f};
        m.frontLeg = d_.bodyHeight + m.frontAt.y;
        m.backLeg = d_.bodyHeight + m.backAt.y;
        m.neckAt = {0, backY(0.95f) + d_.halfHeight * 0.35f, half - d_.neckRadius * 0.8f};
        m.headAt = neckWay() * d_.neckLength;
        m.tailAt = {0, backY(0.02f) + d_.halfHeight * 0.45f, -half + 0.04f};

        drawBody();
        m.body = b_.build();
        drawNeck();
        m.neck = b_.build();
        if (d_.marking == Coat::Stripes) {
            drawBody(true);
            m.farBody = b_.build();
            drawNeck(true);
            m.farNeck = b_.build();
        }
        m.trunkAt = drawHead();
        m.head = b_.build();
        if (d_.trunk) {
            drawTrunk();
            m.trunk = b_.build();
        }
        drawTail();
        m.tail = b_.build();
        m.frontUpper = drawUpperLeg(m.frontLeg, 1.45f);
        m.frontLower = drawLowerLeg(m.frontLeg);
        m.backUpper = drawUpperLeg(m.backLeg, 1.8f);
        m.backLower = drawLowerLeg(m.backLeg);
        return m;
    }

private:
    /// The height of the middle of the body at a share of its length from the rump.
    float backY(float t) const { return d_.slope * (t - 0.5f); }
    Vec3 neckWay() const { return {0, std::sin(d_.neckPitch * kDegToRad), std::cos(d_.neckPitch * kDegToRad)}; }

    Color coatAt(int ring, int side, float up, bool far = false) const {
        switch (d_.marking) {
        case Coat::Plain: break;
        case Coat::Stripes:
            if (up > -0.75f) return ring % 2 == 1 ? (far ? lerp(d_.dark, d_.coat, 0.2f) : d_.dark) : d_.coat;
            break;
        case Coat::Patches:
            if (up > -0.6f) return ring % 3 != 0 && (side + ring / 3) % 3 != 0 ? d_.dark : d_.coat;
            break;
        }
        return up < -0.55f ? d_.belly : d_.coat;
    }

    void drawBody(bool far = false) {
        const int rings = d_.marking == Coat::Stripes ? 17 : d_.marking == Coat::Patches ? 13 : 9;
        std::vector<Station> stations;
        for (int i = 0; i < rings; ++i) {
            const float t = float(i) / float(rings - 1);
            const float round = std::pow(std::sin(kPi * (0.05f + 0.9f * t)), d_.rounding);
            const float tuck = d_.waist * std::exp(-std::pow((t - 0.42f) / 0.22f, 2.0f));
            // Deepest at the girth behind the forelegs, its belly falling there rather than the back rising, and
            // widest over the haunches.
            const float girth = d_.girth * std::exp(-std::pow((t - 0.68f) / 0.2f, 2.0f));
            const float haunches = d_.haunches * std::exp(-std::pow((t - 0.2f) / 0.16f, 2.0f));
            const float high = d_.halfHeight * round * (1 - tuck + girth);
            stations.push_back({{0, backY(t) + d_.halfHeight * (tuck - girth), -d_.length / 2 + t * d_.length},
                                d_.halfWidth * round * (1 - 0.5f * tuck + haunches),
                                high});
        }
        skin(
            b_, stations, kBodySides, [this, far](int ring, int side, float up) { return coatAt(ring, side, up, far); },
            far);
    }

    void drawNeck(bool far = false) {
        const Vec3 way = neckWay();
        const int rings = d_.marking == Coat::Plain ? 4 : d_.marking == Coat::Stripes ? 8 : 10;
        std::vector<Station> stations;
        // Across the neck, in the upright plane through it: a deep neck swells that way at its foot, into the chest
        // and the withers, and its crest arches a little over its middle.
        const Vec3 crest{0, std::cos(d_.neckPitch * kDegToRad), -std::sin(d_.neckPitch * kDegToRad)};
        for (int i = 0; i < rings; ++i) {
            const float t = float(i) / float(rings - 1);
            const float radius = d_.neckRadius * lerp(1.15f, 0.8f, t);
            // The foot's ring as round as it was, sunk in the body: swollen, it stood out of the chest as a collar.
            const float deep = i == 0 ? 1 : lerp(d_.neckDepth, 1.f, t);
            const float arch = (d_.neckDepth - 1) * d_.neckRadius * 0.5f * std::sin(kPi * t);
            stations.push_back({way * (d_.neckLength * t - d_.neckRadius * 0.6f) + crest * arch,
                                radius * lerp(0.85f, 0.75f, (d_.neckDepth - 1) * t), radius * deep});
        }
        skin(
            b_, stations, kLimbSides + 1,
            [this, far](int ring, int side, float up) { return coatAt(ring, side, up, far); }, far);
        if (d_.mane) {
            const Vec3 back{0, std::cos(d_.neckPitch * kDegToRad), -std::sin(d_.neckPitch * kDegToRad)};
            b_.color(d_.dark).beam(back * d_.neckRadius * 0.8f, way * d_.neckLength + back * d_.neckRadius * 0.9f,
                                   {0.05f, 0.16f});
        }
    }

    /// Returns where a trunk hangs from.
    Vec3 drawHead() {
        const float r = d_.headRadius, l = d_.headLength, m = d_.muzzle;
        const auto tilted = b_.scope();
        b_.rotateX(d_.headDown);
        const bool broad = m > 1;
        // A deep head is deepest at its jaw and narrows sideways to its nose, as a horse's does.
        const float deep = d_.headDepth, slim = 1 - 0.35f * (deep - 1);
        const std::vector<Station> stations{{{0, 0, -0.3f * l}, 0.7f * r, 0.7f * r},
                                            {{0, (0.05f - 0.15f * (deep - 1)) * r, -0.12f * l}, r, deep * r},
                                            {{0, 0, 0.25f * l}, 0.85f * r * slim, 0.9f * r * lerp(1.f, deep, 0.5f)},
                                            {{0, -0.1f * r, 0.6f * l}, (broad ? 1.2f : 1) * m * r * slim, 0.8f * m * r},
                                            {{0, -0.15f * r, 0.72f * l}, 0.75f * m * r, 0.6f * m * r}};
        const Color muzzle = d_.marking == Coat::Stripes ? d_.dark : d_.coat;
        skin(b_, stations, kBodySides - 2, [&](int ring, int, float up) {
            if (ring >= 3) return muzzle;
            return up < -0.5f ? d_.belly : d_.coat;
        });
        // Eyes and ears.
        const Color eye = Color::hex(0x15110F);
        b_.bothSides([&] {
            if (d_.eyesOnTop) {
                b_.color(d_.coat).sphere({0.5f * r, 0.8f * r, 0.02f * l}, 0.22f * r, 6);
                b_.color(eye).sphere({0.55f * r, 0.9f * r, 0.07f * l}, 0.1f * r, 6);
            } else {
                b_.color(eye).sphere({0.82f * r, 0.3f * r, 0.08f * l}, std::max(0.12f * r, 0.018f), 6);
            }
            if (d_.trunk) {
                b_.color(d_.coat.shaded(0.94f))
                    .ellipsoid({r * 0.95f + d_.earSize * 0.2f, 0.05f * r, -0.12f * l},
                               {0.07f, d_.earSize * 0.75f, d_.earSize * 0.6f}, 8);
                b_.color(Color::hex(0xF1E9D8))
                    .cone({0.45f * r, -0.55f * r, 0.5f * l}, {0.5f * r, -0.9f * r, 0.5f * l + 0.75f * r}, 0.09f * r,
                          0.02f, 6);
            } else {
                b_.color(d_.coat).cone({0.5f * r, 0.75f * r, -0.12f * l},
                                       {0.5f * r + 0.45f * d_.earSize, 0.75f * r + 0.9f * d_.earSize, -0.2f * l},
                                       0.32f * d_.earSize, 0.04f * d_.earSize, 5);
            }
            if (d_.ossicones) {
                b_.color(d_.dark).cylinder({0.3f * r, 0.8f * r, -0.1f * l}, {0.32f * r, 0.8f * r + 0.15f, -0.14f * l},
                                           0.025f, 5);
                b_.sphere({0.32f * r, 0.8f * r + 0.15f, -0.14f * l}, 0.035f, 5);
            }
            if (d_.lyreHorns) {
                const Vec3 root{0.3f * r, 0.85f * r, -0.05f * l};
                b_.color(d_.dark).tube({root, root + Vec3{0.05f, 0.12f, -0.08f}, root + Vec3{0.09f, 0.26f, -0.1f},
                                        root + Vec3{0.06f, 0.38f, -0.04f}},
                                       0.018f, 4);
            }
        });
        if (d_.noseHorns) {
            const Color horn = d_.hoof.shaded(1.5f);
            b_.color(horn).cone({0, 0.45f * m * r, 0.58f * l}, {0, 0.45f * m * r + 0.42f, 0.66f * l + 0.1f},
                                0.11f * r * 1.4f, 0.01f, 6);
            b_.cone({0, 0.7f * r, 0.3f * l}, {0, 0.7f * r + 0.2f, 0.34f * l}, 0.08f, 0.01f, 6);
        }
        if (d_.lionMane) {
            b_.color(lerp(d_.dark, d_.coat, 0.35f))
                .ellipsoid({0, 0.05f * r, -0.2f * l}, {1.55f * r, 1.6f * r, 1.1f * r}, 9);
            b_.color(d_.dark.shaded(0.8f)).sphere({0, -0.05f * r, 0.73f * l}, 0.12f * r, 5);
        }
        return euler(d_.headDown, 0, 0) * Vec3{0, -0.2f * r, 0.68f * l};
    }

    void drawTrunk() {
        const float r = d_.headRadius * d_.muzzle;
        const float drop = d_.bodyHeight * 0.72f;
        skin(b_,
             tube({{0, 0, 0},
                   {0, -0.3f * drop, 0.1f},
                   {0, -0.65f * drop, 0.12f},
                   {0, -0.92f * drop, 0.2f},
                   {0, -drop, 0.32f}},
                  0.8f * r, 0.09f),
             kLimbSides, [this](int, int, float) { return d_.coat; });
    }

    void drawTail() {
        const float l = d_.tailLength;
        const float radius = std::max(0.025f, d_.legRadius * 0.28f);
        skin(b_,
             tube({{0, 0, 0.05f}, {0, -0.15f * l, -0.12f}, {0, -0.6f * l, -0.18f}, {0, -l, -0.2f}}, radius,
                  radius * 0.6f),
             5, [this](int, int, float) { return d_.coat; });
        if (d_.marking != Coat::Plain || d_.lionMane || d_.trunk || d_.figures.species == "lion")
            b_.color(d_.dark).ellipsoid({0, -l, -0.2f}, {radius * 1.6f, 0.12f * l + 0.05f, radius * 1.6f}, 5);
    }

    MeshPtr drawUpperLeg(float leg, float thigh) {
        const float upper = 0.5f * leg;
        std::vector<Station> stations = tube({{0, d_.legRadius * 1.2f, 0}, {0, -0.5f * upper, 0}, {0, -upper, 0}},
                                             d_.legRadius * thigh, d_.legRadius * 0.92f);
        if (d_.legTaper > 0) {
            // A tapering leg's thigh or shoulder is flattened sideways and long fore and aft where it leaves the body,
            // and thins fast to the knee: a post of one girth stood out under the body as a block.
            const float k = d_.legTaper, r = d_.legRadius;
            stations = {{{0, r * 1.2f, 0}, r * thigh * lerp(1.f, 0.55f, k), r * thigh * lerp(1.f, 1.1f, k)},
                        {{0, -0.45f * upper, 0}, r * lerp(thigh, 1.05f, k) * 0.8f, r * lerp(thigh, 1.2f, k)},
                        {{0, -upper, 0}, r * lerp(0.92f, 0.7f, k), r * lerp(0.92f, 0.78f, k)}};
        }
        const int rings = int(stations.size());
        // A striped thigh's band half dark: as dark as the stripes, the band round the top of each leg read from afar
        // as a black block under the body.
        skin(b_, stations, kLimbSides, [&, rings](int ring, int side, float up) {
            return d_.marking == Coat::Stripes ? (ring % 2 == 1 ? lerp(d_.dark, d_.coat, 0.45f) : d_.coat)
                                               : coatAt(ring + rings, side, up);
        });
        return b_.build();
    }

    MeshPtr drawLowerLeg(float leg) {
        const float lower = 0.5f * leg;
        const bool padded = d_.footRadius > d_.legRadius; // elephants and hippos stand on round pads
        // A tapering leg's knee as broad as its thigh's foot, its shank slimmer down to the fetlock.
        const float knee = lerp(0.92f, 0.74f, d_.legTaper), shank = lerp(0.75f, 0.5f, d_.legTaper);
        const float fetlock = lerp(0.62f, 0.56f, d_.legTaper);
        std::vector<Station> stations{
            {{0, 0, 0}, d_.legRadius * knee, d_.legRadius * knee},
            {{0, -0.45f * lower, 0}, d_.legRadius * shank, d_.legRadius * shank},
            {{0, -0.84f * lower, 0}, d_.legRadius * fetlock, d_.legRadius * fetlock},
            {{0, -0.9f * lower, 0.01f}, d_.footRadius, d_.footRadius},
            {{0, -lower, 0.02f}, d_.footRadius * (padded ? 1.05f : 1.15f), d_.footRadius * (padded ? 1.05f : 1.15f)}};
        skin(b_, stations, kLimbSides, [&](int ring, int, float) {
            if (ring >= 3) return d_.hoof;
            // Banded on from the thigh's dark band, pale at the knee, so that from afar a zebra's legs read as striped
            // rather than as black stockings.
            return d_.marking == Coat::Stripes && ring % 2 == 1 ? d_.dark : d_.coat;
        });
        return b_.build();
    }

    const AnimalDesign& d_;
    MeshBuilder b_;
};

// The clips, for a rig of `AnimalMeshes`. A leg swings forward with a negative pitch; a neck goes down with a
// positive one.

constexpr const char* kLegs[] = {"Body/BackLeft", "Body/FrontLeft", "Body/BackRight", "Body/FrontRight"};

/// A leg's swing and knee over a stride, `phase` of a stride late, sampled so that the clip can loop.
void addLeg(AnimationClip& clip, int leg, float lap, float phase, float swing, float stance, bool front) {
    constexpr int kSamples = 12;
    Keys upper, lower;
    for (int i = 0; i <= kSamples; ++i) {
        const float time = lap * float(i) / kSamples;
        float u = float(i) / kSamples - phase;
        u -= std::floor(u);
        float pitch, knee;
        if (u < stance) {
            pitch = lerp(-swing, swing, u / stance);
            knee = 4;
        } else {
            const float s = (u - stance) / (1 - stance);
            pitch = lerp(swing, -swing, s);
            knee = (25 + 1.6f * swing) * std::sin(kPi * s);
        }
        upper.push_back({time, {pitch, 0, 0}});
        lower.push_back({time, {front ? knee : -0.6f * knee, 0, 0}});
    }
    clip.rotation(kLegs[leg], std::move(upper)).rotation(std::string(kLegs[leg]) + "/Lower", std::move(lower));
}

Keys sway(Vec3 from, Vec3 to, float seconds, int times = 1) {
    Keys keys;
    for (int i = 0; i <= 2 * times; ++i)
        keys.push_back({seconds * float(i) / float(2 * times), i % 2 == 0 ? from : to});
    return keys;
}

AnimationClip gait(const AnimalDesign& d, const AnimalMeshes& m, float speed, bool run) {
    const float swing = run ? d.runSwing : d.walkSwing;
    const float leg = 0.5f * (m.frontLeg + m.backLeg);
    const float stance = run ? 0.4f : 0.62f;
    // The feet keep up with the ground: a stance covers the distance that the swing spans.
    const float stride = 2 * leg * std::sin(swing * kDegToRad);
    const float lap = std::max(0.3f, stride / (speed * stance));
    AnimationClip clip = AnimationClip::looping(lap);
    const float phases[] = {0, run ? 0.55f : 0.25f, run ? 0.1f : 0.5f, run ? 0.65f : 0.75f};
    for (int i = 0; i < 4; ++i) addLeg(clip, i, lap, phases[i], swing, stance, i % 2 == 1);
    const float bob = run ? 0.05f * leg : 0.015f * leg;
    clip.offset(kBody, sway({0, -bob, 0}, {0, bob, 0}, lap, run ? 1 : 2))
        .rotation(kBody, sway({run ? -4.f : -1.f, 0, 0}, {run ? 4.f : 1.f, 0, 0}, lap))
        .rotation(kNeck, sway({run ? -6.f : 2.f, 0, 0}, {run ? 2.f : -2.f, 0, 0}, lap, run ? 1 : 2))
        .rotation(kTail, sway({run ? -40.f : 0, 0, -10}, {run ? -30.f : 0, 0, 10}, lap));
    if (d.trunk) clip.rotation(kTrunk, sway({-6, 0, -4}, {6, 0, 4}, lap));
    return clip;
}

AnimationClip stand(const AnimalDesign& d) {
    constexpr float kSeconds = 6;
    AnimationClip clip = AnimationClip::looping(kSeconds);
    clip.rotation(
            kHead,
            {{0, {}}, {1.4f, {0, 26, 0}}, {2.6f, {0, 26, 0}}, {3.8f, {4, -22, 0}}, {5, {4, -22, 0}}, {kSeconds, {}}})
        .rotation(kNeck, sway({0, 0, 0}, {-4, 0, 0}, kSeconds, 2))
        .offset(kBody, sway({}, {0, 0.012f * d.halfHeight, 0}, kSeconds, 3))
        .rotation(kTail, sway({0, 0, -16}, {0, 0, 16}, kSeconds, 3));
    if (d.trunk) clip.rotation(kTrunk, sway({-4, 0, -8}, {10, 0, 8}, kSeconds, 2));
    return clip;
}

AnimationClip graze(const AnimalDesign& d) {
    constexpr float kSeconds = 4;
    AnimationClip clip = AnimationClip::looping(kSeconds);
    if (d.ossicones) {
        // A giraffe browses up in the trees.
        clip.rotation(kNeck, sway({-14, 0, 0}, {-17, 0, 0}, kSeconds, 2))
            .rotation(kHead, sway({-24, 6, 0}, {-30, -6, 0}, kSeconds, 4));
    } else if (d.trunk) {
        clip.rotation(kTrunk, {{0, {0, 0, 0}}, {1.2f, {-75, 0, 0}}, {2.2f, {-75, 0, 0}}, {kSeconds, {0, 0, 0}}})
            .rotation(kHead, sway({-4, 0, 0}, {-8, 0, 0}, kSeconds));
    } else {
        const float down = std::max(0.f, d.neckPitch) + 30;
        clip.rotation(kNeck, sway({down, 0, 0}, {down + 3, 0, 0}, kSeconds, 2))
            .rotation(kHead, sway({30, -8, 0}, {36, 8, 0}, kSeconds, 4));
    }
    clip.rotation(kTail, sway({0, 0, -18}, {0, 0, 18}, kSeconds, 2));
    return clip;
}

AnimationClip rest(const AnimalDesign& d, const AnimalMeshes& m) {
    constexpr float kSeconds = 5;
    const float down = 0.5f * (m.frontLeg + m.backLeg) * 0.72f;
    AnimationClip clip = AnimationClip::looping(kSeconds);
    clip.offset(kBody, sway({0, -down, 0}, {0, -down + 0.015f * d.halfHeight, 0}, kSeconds, 2))
        .rotation(kNeck, {{0, {12, 0, 0}}})
        .rotation(kHead, sway({6, -8, 0}, {6, 10, 0}, kSeconds))
        .rotation(kTail, {{0, {0, 0, 60}}});
    for (int i = 0; i < 4; ++i) {
        const bool front = i % 2 == 1;
        clip.rotation(kLegs[i], {{0, {front ? -78.f : -62.f, 0, i < 2 ? -8.f : 8.f}}})
            .rotation(std::string(kLegs[i]) + "/Lower", {{0, {front ? 150.f : 140.f, 0, 0}}});
    }
    return clip;
}

AnimationClip swim(const AnimalDesign& d, float speed) {
    const float lap = std::max(0.8f, 1.4f / std::max(speed, 0.1f));
    AnimationClip clip = AnimationClip::looping(lap);
    for (int i = 0; i < 4; ++i) addLeg(clip, i, lap, 0.25f * float(i), 26, 0.5f, i % 2 == 1);
    clip.rotation(kNeck, {{0, {-6, 0, 0}}})
        .offset(kBody, sway({0, -0.02f, 0}, {0, 0.02f, 0}, lap))
        .rotation(kHead, sway({-4, -4, 0}, {-4, 4, 0}, lap));
    static_cast<void>(d);
    return clip;
}

AnimationClip bob() {
    constexpr float kSeconds = 3;
    return AnimationClip::looping(kSeconds)
        .offset(kBody, sway({0, -0.05f, 0}, {0, 0.05f, 0}, kSeconds))
        .rotation(kHead, sway({-3, -12, 0}, {-6, 12, 0}, kSeconds))
        .rotation(kTail, sway({0, 0, -10}, {0, 0, 10}, kSeconds));
}

AnimatorControllerPtr controllerOf(const AnimalDesign& d, const AnimalMeshes& m) {
    auto controller = std::make_shared<AnimatorController>();
    const AnimalFigures& f = d.figures;
    controller->addState("Stand", stand(d));
    controller->addState("Graze", graze(d));
    controller->addState("Rest", rest(d, m));
    controller->addState("Walk", gait(d, m, f.walkSpeed, false));
    controller->addState("Run", gait(d, m, f.runSpeed, true));
    controller->addState("Swim", swim(d, f.swimSpeed));
    controller->addState("Float", bob());
    return controller;
}

/// The soft shade on the ground under an animal, for where the sun's shadow map does not reach: the herds graze
/// 40 m and more from the road, where without it they stood on the plain as if pasted on. An oval a little wider
/// than the body and as long, darkest under its middle and gone at its rim, in the vehicles' contact shadow's
/// material, so that every animal's is drawn with the car's in one draw; its shading is in its corners, so that no
/// pixel of it reads a picture.
MeshPtr makeGroundShade(const AnimalDesign& d) {
    constexpr int kRim = 8;
    constexpr float kMiddle = 1; // of the material's darkness
    const Vec2 radii{d.halfWidth * 2.2f, d.length * 0.56f};
    Mesh mesh;
    mesh.subMeshes.resize(1);
    mesh.vertices.push_back({{0, 0, 0}, kUp, {}, kWhite.withAlpha(kMiddle)});
    for (int i = 0; i < kRim; ++i) {
        const float angle = kTurn * static_cast<float>(i) / kRim;
        mesh.vertices.push_back(
            {{std::sin(angle) * radii.x, 0, std::cos(angle) * radii.y}, kUp, {}, kWhite.withAlpha(0)});
    }
    for (std::uint32_t i = 0; i < kRim; ++i)
        mesh.subMeshes[0].insert(mesh.subMeshes[0].end(), {0, 1 + i, 1 + (i + 1) % kRim});
    return makeMesh(std::move(mesh));
}

/// Draws `mesh` on `object` over `range`.
void show(Object& object, const MeshPtr& mesh, const MaterialPtr& material, DistanceRange range, bool shaded) {
    auto& renderer = object.add<MeshRenderer>(mesh, material);
    renderer.castShadows = true;
    renderer.setVisibleRange(range);
    // Under a body as broad as an elephant's, a shadow map would leave the legs black.
    renderer.receiveShadows = shaded;
}

/// A joint wearing `mesh`, and from `kStripesSoftenFrom` on `far` in its place, on a child of its own.
Object& joint(Object& parent, std::string name, Vec3 at, const MeshPtr& mesh, const MaterialPtr& material,
              bool shaded = true, const MeshPtr& far = {}) {
    Object& child = parent.addChild(std::move(name), at);
    if (!mesh) return child;
    show(child, mesh, material, {0, far ? kStripesSoftenFrom : kSeenWithin}, shaded);
    if (far) show(child.addChild("Far"), far, material, {kStripesSoftenFrom, kSeenWithin}, shaded);
    return child;
}

int kindIndex(std::string_view species) {
    const auto kinds = animalKinds();
    for (size_t i = 0; i < kinds.size(); ++i)
        if (kinds[i].species == species) return int(i);
    return -1;
}

} // namespace

Animator& buildAnimal(Object& root, std::string_view species, int variant) {
    int kind = kindIndex(species);
    if (kind < 0) {
        Log::error("there is no animal of the kind {}", species);
        kind = 0;
    }
    variant = std::abs(variant) % 12;
    const std::string name = fmt::format("{}{}{}", kMeshesPrefix, animalKinds()[size_t(kind)].species, variant);
    const AnimalDesign design = designOf(kind, variant);
    const auto meshes = Resources::cached<const AnimalMeshes>(name, [&] {
        auto made = std::make_shared<AnimalMeshes>(Anatomist(design).make());
        made->groundShade = makeGroundShade(design);
        return made;
    });
    const MaterialPtr coat = Resources::cached<Material>("Animals/Coat", [] { return Material::lit(); });
    const AnimalMeshes& m = *meshes;
    if (!design.figures.swims) {
        // Just over the ground, as the car's is over the road.
        auto& shade = root.addChild("GroundShade", {0, 0.05f, 0})
                          .add<MeshRenderer>(m.groundShade, vehicles::contactShadowMaterial());
        shade.castShadows = false;
        shade.setVisibleRange({0, kSeenWithin});
    }

    Object& body = joint(root, kBody, {0, design.bodyHeight, 0}, m.body, coat, true, m.farBody);
    Object& neck = joint(body, "Neck", m.neckAt, m.neck, coat, true, m.farNeck);
    Object& head = joint(neck, "Head", m.headAt, m.head, coat);
    if (m.trunk) joint(head, "Trunk", m.trunkAt, m.trunk, coat);
    joint(body, "Tail", m.tailAt, m.tail, coat);
    for (const float side : {-1.f, 1.f}) {
        const std::string prefix = side < 0 ? "Left" : "Right";
        const Vec3 mirror{side, 1, 1};
        Object& front = joint(body, "Front" + prefix, mirror * m.frontAt, m.frontUpper, coat, false);
        joint(front, "Lower", {0, -0.5f * m.frontLeg, 0}, m.frontLower, coat, false);
        Object& back = joint(body, "Back" + prefix, mirror * m.backAt, m.backUpper, coat, false);
        joint(back, "Lower", {0, -0.5f * m.backLeg, 0}, m.backLower, coat, false);
    }
    const auto controller = Resources::cached<const AnimatorController>(name, [&] { return controllerOf(design, m); });
    auto& animator = root.add<Animator>(controller);
    animator.appliesRootMotion = false;
    return animator;
}

void letGoOfAnimalMeshes() {
    for (const std::string& name : Resources::names<const AnimalMeshes>(kMeshesPrefix))
        Resources::unload<const AnimalMeshes>(name);
}

} // namespace kb::art
