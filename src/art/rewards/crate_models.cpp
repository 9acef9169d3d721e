/*
 * Builds a reward chest as separate meshes, coloured by a `Dress`: body, lid and treasure, with a
 * fan of rays that is the same for each crate. A dress starts from one of the three plain ones,
 * may pass through `seasonal` and `combo`, and then goes to the mesh functions, which should all
 * be given the same one so that the parts match. The body and treasure are measured from the
 * chest's floor but the lid from its hinge, so the lid's object belongs at `kHingeY` and
 * `kHingeZ`. Meshes are built anew on each call, while the two materials are made on first use and
 * shared.
 */
#include "art/rewards/crate_models.hpp"

#include "art/geometry/mesh_builder.hpp"
#include "engine/core/random.hpp"
#include "engine/render/material.hpp"

#include <cmath>

namespace kb::art::crates {
namespace {

// The curve's height above the hinge: a shut lid's wood tops out at 0.78 + 0.36 = 1.14.
constexpr float kLidRise = 0.36f;
constexpr float kPlank = 0.03f; // how far the planks stand out
constexpr float kBand = 0.07f;  // the width of a metal band
constexpr float kBandOut = 0.025f;
constexpr int kArchSteps = 10;

Color hex(std::uint32_t rgb) { return Color::hex(rgb); }

/// The lid's curve, from front to back, as (z, y) about the hinge.
Outline arch(float grow) {
    Outline outline;
    const float half = kDepth / 2 + grow;
    for (int i = 0; i <= kArchSteps; ++i) {
        const float t = kPi * static_cast<float>(i) / kArchSteps;
        // With `grow` 0 this runs from z -1.05 at the front, over a crown 0.36 high at the middle,
        // to the hinge at 0. `grow` pushes the curve out at both ends and at the crown, so that a
        // band laid with it stands clear of the wood.
        outline.push_back({-kDepth / 2 - half * std::cos(t), (kLidRise + grow) * std::sin(t)});
    }
    return outline;
}

// Splits the height into three boards with a gap of 0.024 between them, through which the dark
// inner box shows. From 0 to 0.78 each gets 0.26, and the first fills 0.012 to 0.248.
void planks(MeshBuilder& b, const Dress& dress, float fromY, float toY) {
    constexpr int kPlanks = 3;
    const float step = (toY - fromY) / kPlanks;
    for (int i = 0; i < kPlanks; ++i) {
        const float y0 = fromY + step * static_cast<float>(i) + 0.012f, y1 = y0 + step - 0.024f;
        const Color wood = i % 2 ? dress.wood : dress.wood.shaded(0.93f);
        // The combo stripe takes the middle board alone; the outer two keep their slightly darker
        // wood.
        b.color(dress.stripes && i == 1 ? dress.stripe : wood)
            .roundedBox({0, (y0 + y1) / 2, 0}, {kWidth + kPlank, y1 - y0, kDepth + kPlank}, 0.015f);
    }
}

void bands(MeshBuilder& b, const Dress& dress) {
    b.color(dress.metal);
    // `lidMesh` sets its bands at the same x and width, so that they run on unbroken when the lid
    // is shut.
    for (const float x : {-kWidth * 0.3f, kWidth * 0.3f})
        b.box({x, kBodyHeight / 2, 0}, {kBand, kBodyHeight + 0.02f, kDepth + kPlank + 2 * kBandOut});
    // Corner posts, darker, where the planks meet.
    b.color(dress.metalDark);
    for (const float x : {-1.f, 1.f})
        for (const float z : {-1.f, 1.f})
            b.roundedBox({x * kWidth / 2, kBodyHeight / 2, z * kDepth / 2}, {0.09f, kBodyHeight + 0.03f, 0.09f}, 0.02f);
    // A rim round the top, on which the lid closes.
    b.color(dress.metal).box({0, kBodyHeight - 0.03f, 0}, {kWidth + 0.06f, 0.06f, kDepth + 0.06f});
    // The foot plate, from the floor up to 0.05.
    b.color(dress.woodDark).box({0, 0.025f, 0}, {kWidth + 0.06f, 0.05f, kDepth + 0.06f});
}

void lock(MeshBuilder& b, const Dress& dress) {
    // This comes to -0.565, level with the front of the metal bands. The viewer is towards -z, so
    // whatever is to show in front subtracts more.
    const float front = -kDepth / 2 - kPlank - 0.01f;
    b.color(dress.metal).roundedBox({0, kBodyHeight - 0.12f, front - 0.02f}, {0.3f, 0.32f, 0.05f}, 0.04f);
    b.color(dress.metalDark)
        .cylinder({0, kBodyHeight - 0.18f, front - 0.04f}, {0, kBodyHeight - 0.18f, front - 0.06f}, 0.045f, 12);
    b.color(dress.gem).sphere({0, kBodyHeight - 0.04f, front - 0.06f}, 0.06f, 10);
    if (dress.snow) {
        b.color(hex(0x2E9E4F));
        for (const float side : {-1.f, 1.f})
            b.ellipsoid({side * 0.1f, kBodyHeight + 0.02f, front - 0.06f}, {0.09f, 0.035f, 0.02f}, 8);
        // The berry reaches further forward than the leaves, which it would otherwise sink into.
        b.color(hex(0xE5484D)).sphere({0, kBodyHeight + 0.03f, front - 0.08f}, 0.035f, 8);
    }
}

} // namespace

Dress freeDress() {
    return {.wood = hex(0xC98A4B),
            .woodDark = hex(0x7A4A22),
            .metal = hex(0x9AA7B8),
            .metalDark = hex(0x5C6878),
            .gem = hex(0x3BA7F0)};
}

Dress vipDress() {
    return {.wood = hex(0x6B3FA0),
            .woodDark = hex(0x3A1F60),
            .metal = hex(0xFFC21A),
            .metalDark = hex(0xC98A00),
            .gem = hex(0xE5484D)};
}

Dress supremeDress() {
    return {.wood = hex(0x1F3158),
            .woodDark = hex(0x14213D),
            .metal = hex(0xF2F4F8),
            .metalDark = hex(0xA9B4C4),
            .gem = hex(0x2EBD6B)};
}

// Works on its own copy, so the dress passed in stays as it was. It and `combo` set different
// fields, so both can be applied, in either order.
Dress seasonal(Dress dress) {
    dress.snow = true;
    dress.gem = hex(0xE5484D);
    return dress;
}

Dress combo(Dress dress) {
    dress.stripes = true;
    dress.stripe = hex(0x3BA7F0);
    return dress;
}

MeshPtr bodyMesh(const Dress& dress) {
    MeshBuilder b;
    // The inside, dark, seen over the rim when the lid is up.
    b.color(dress.woodDark.shaded(0.6f))
        .box({0, kBodyHeight / 2 + 0.02f, 0}, {kWidth - 0.04f, kBodyHeight, kDepth - 0.04f});
    // The planks are 0.035 proud of the inner box on each side, and the bands stand out beyond the
    // planks in turn.
    planks(b, dress, 0, kBodyHeight);
    bands(b, dress);
    lock(b, dress);
    b.shadeNearGround(0, 0.35f, 0.35f);
    return b.build();
}

MeshPtr lidMesh(const Dress& dress) {
    MeshBuilder b;
    // Half the planks' full width of 1.63, so that the lid's ends are flush with the body's
    // boards.
    const float half = kWidth / 2 + kPlank / 2;
    b.color(dress.wood).smooth(40).extrudeAcross(arch(0), -half, half);
    b.color(dress.metal).smooth(40);
    for (const float x : {-kWidth * 0.3f, kWidth * 0.3f}) b.extrudeAcross(arch(kBandOut), x - kBand / 2, x + kBand / 2);
    // A strip 0.04 wide over each end of the lid, half of it on the wood and half beyond.
    for (const float x : {-half - 0.02f, half - 0.02f}) b.extrudeAcross(arch(0.02f), x, x + 0.04f);
    // The lid's half of the lock.
    b.color(dress.metal).roundedBox({0, 0.06f, -kDepth - kPlank - 0.04f}, {0.22f, 0.14f, 0.04f}, 0.03f);
    if (dress.snow) {
        b.color(hex(0xF7F9FC)).smooth(40);
        Outline cap;
        for (const Vec2& point : arch(0.05f))
            if (point.y > kLidRise * 0.55f) cap.push_back(point);
        // Back along the underside; the top is read from a copy, as the outline grows while it is walked.
        const Outline top = cap;
        // Seven points of the curve lie high enough to carry snow; going back along them 0.06
        // lower closes the outline at fourteen. At the crown the underside comes to 0.35, just
        // inside the wood at 0.36, so no gap shows there.
        for (auto it = top.rbegin(); it != top.rend(); ++it) cap.push_back({it->x, it->y - 0.06f});
        b.extrudeAcross(cap, -half - 0.03f, half + 0.03f);
    }
    return b.build();
}

MeshPtr raysMesh() {
    MeshBuilder b;
    constexpr int kRays = 9;
    constexpr float kLength = 1.5f;
    b.bothSides([&] {
        for (int i = 0; i < kRays; ++i) {
            // Nine rays 15 degrees apart, from -60 to 60. The angle is measured from straight up,
            // hence sine for x and cosine for y.
            const float angle = (-60 + 120 * static_cast<float>(i) / (kRays - 1)) * kDegToRad;
            const Vec2 dir{std::sin(angle), std::cos(angle)};
            const Vec2 side{dir.y, -dir.x};
            // Widths go round 0.05, 0.08 and 0.11. The far end reaches four times that to either
            // side, so neighbours overlap there and, drawn additively, brighten each other.
            const float width = 0.05f + 0.03f * static_cast<float>(i % 3);
            const Vec3 tip{dir.x * kLength, dir.y * kLength, 0};
            b.color(Color{1, 0.9f, 0.55f, 1})
                .triangle({-side.x * 0.05f, 0, 0}, tip + Vec3{side.x, side.y, 0} * (width * 4),
                          tip - Vec3{side.x, side.y, 0} * (width * 4));
        }
    });
    return b.build();
}

MeshPtr treasureMesh(const Dress& dress) {
    MeshBuilder b;
    // A fixed seed heaps the coins alike each time. Adding, dropping or reordering a draw below
    // moves the coins that follow.
    Random random(7);
    const Color gold = hex(0xFFC21A), goldDark = hex(0xE8A400);
    // A heap: coins lying at angles, higher in the middle.
    for (int i = 0; i < 46; ++i) {
        const float x = random.range(-0.62f, 0.62f), z = random.range(-0.36f, 0.36f);
        // About 0.90 high in the middle, falling to about 0.72 at the corners, where the coins
        // sink into the inner box, whose top is at 0.80.
        const float y = kBodyHeight - 0.06f + 0.18f * (1 - std::abs(x) / 0.7f) * (1 - std::abs(z) / 0.45f);
        // Never read, but it must keep its name: it holds this coin's placement until the end of
        // the pass, and the gems below are placed from the chest's own origin again.
        const auto turn = b.at({x, y, z}, random.range(0.f, 360.f));
        b.rotateX(random.range(-25.f, 25.f));
        b.color(i % 3 ? gold : goldDark).cylinder({0, 0, 0}, {0, 0.025f, 0}, 0.09f, 12);
    }
    b.color(dress.gem).sphere({-0.25f, kBodyHeight + 0.14f, -0.05f}, 0.07f, 8);
    b.color(hex(0x2EBD6B)).sphere({0.3f, kBodyHeight + 0.1f, 0.08f}, 0.06f, 8);
    return b.build();
}

// Made on the first call and handed out by reference, so a change to the material shows on all
// crates that use it.
const std::vector<MaterialPtr>& materials() {
    static const std::vector<MaterialPtr> made = [] {
        MaterialPtr paint = Material::paint(Color{1, 1, 1, 1});
        paint->gloss = 0.45f;
        paint->reflectivity = 0.12f;
        return std::vector<MaterialPtr>{paint};
    }();
    return made;
}

const MaterialPtr& raysMaterial() {
    static const MaterialPtr made = Material::additive(Color{1, 0.85f, 0.45f, 0.6f});
    return made;
}

} // namespace kb::art::crates
