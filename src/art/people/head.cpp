/*
 * Models a head on a sphere of radius 1, in whatever place and scale the caller has set on the
 * mesh builder. Flat features such as eyes and mouth are given as seen from the front and
 * projected onto the sphere, each on a numbered layer that lifts it clear of those beneath. Hair
 * and beard are shells computed from a yaw round the head and an angle or height down from the
 * crown, and hats are turned or lofted shapes set over them. Paired features are described for one
 * side and mirrored. The level of detail lowers the face counts and drops small features
 * altogether.
 */
#include "art/people/head.hpp"

#include "art/geometry/mesh_builder.hpp"

namespace kb::art {
namespace {

constexpr Color kInk = Color::hex(0x231A1E);
constexpr Color kIris = Color::hex(0x5A3A28);
constexpr Color kMouth = Color::hex(0x7A2230);
constexpr Color kTongue = Color::hex(0xF0757F);
constexpr Color kBlush = Color::hex(0xF2706B);
constexpr Color kFur = Color::hex(0xF7F9FC);
// The eye on the +x side; `bothSides` supplies the other.
constexpr Vec2 kEye{0.37f, 0.0f};
/// How far apart features are painted over one another.
constexpr float kLayer = 0.008f;

/// The cut of a shell of hair. Its hem is given as heights on the head, from 1 at the crown.
struct Haircut {
    // Heights of the hem at the front, the sides and the back. Below -1 it passes under the skull,
    // which only a cut that hangs can do.
    float fringe;
    float temples;
    float nape;
    // The shell's radius, where the skull's is 1.
    float volume;
    float parting; ///< lifts one side of the fringe and drops the other
    bool hangs;    ///< falls straight from the widest point, instead of following the skull
};

// The default serves the ponytail, the pigtails and the bun. `Balding` does not get here, since
// `drawHair` returns before asking for a cut.
Haircut haircutOf(HairStyle style) {
    switch (style) {
    case HairStyle::Short: return {0.52f, 0.02f, -0.6f, 1.1f, 0.14f, false};
    case HairStyle::Quiff:
    case HairStyle::Curly: return {0.62f, 0.05f, -0.55f, 1.08f, 0, false};
    case HairStyle::Bob: return {0.46f, -0.72f, -0.78f, 1.14f, 0.06f, true};
    case HairStyle::Long: return {0.56f, -1.05f, -1.4f, 1.13f, -0.2f, true};
    default: return {0.54f, -0.05f, -0.62f, 1.09f, -0.16f, false};
    }
}

/// The point of the face that is seen at (x, y) from straight in front.
Vec3 onFace(Vec2 at, float lift = 0) { return Vec3{at, std::sqrt(std::max(0.0f, 1 - glm::dot(at, at)))} * (1 + lift); }

class HeadArtist {
public:
    HeadArtist(MeshBuilder& builder, const Look& look, Detail detail)
        : b_(builder), look_(look), detail_(detail), sides_(byDetail(detail, 8, 12, 28)),
          smallSides_(byDetail(detail, 4, 6, 14)) {}

    // The ears take the skin colour still set from the skull, so they must come before the nose,
    // which changes it.
    void draw() {
        b_.smooth(89).color(look_.skin).sphere({}, 1, sides_);
        if (detail_ != Detail::Crowd) {
            b_.bothSides([&] { b_.ellipsoid({0.98f, -0.1f, 0}, {0.13f, 0.2f, 0.13f}, smallSides_); });
            b_.color(lerp(look_.skin, kBlush, 0.16f))
                .ellipsoid({0, -0.2f, 0.97f}, {0.115f, 0.095f, 0.12f}, smallSides_);
        }
        b_.bothSides([&] { drawEye(); });
        drawWhiskers();
        drawMouth();
        drawHair();
        drawGlasses();
        drawHat();
    }

private:
    /// Paints a shape, which must be seen whole from its middle, on the face.
    void paint(const Outline& shape, Color color, int layer) {
        // The winding decides which way the faces look, so outlines may be given in either
        // direction.
        const Outline outline = anticlockwise(shape);
        // Only the position is lifted by the layer. The normal stays that of the sphere, so paint
        // is shaded like the skin round it.
        const auto corner = [&](Vec2 at) { return Vertex{onFace(at, kLayer * float(layer)), onFace(at)}; };
        Vec2 middle;
        for (const Vec2& point : outline) middle += point / float(outline.size());
        b_.color(color);
        for (std::size_t i = 0; i < outline.size(); ++i)
            b_.face({corner(middle), corner(outline[i]), corner(outline[(i + 1) % outline.size()])});
    }
    void paintOval(Vec2 centre, Vec2 radii, Color color, int layer) {
        paint(ellipse(centre, radii, byDetail(detail_, 5, 7, 20)), color, layer);
    }
    /// A line between two points whose middle is raised by `arch`.
    void drawLine(Vec2 from, Vec2 to, float arch, float radius, Color color, float lift = 0) {
        const int segments = byDetail(detail_, 1, 2, 8);
        Points path;
        for (int i = 0; i <= segments; ++i) {
            const float t = float(i) / float(segments);
            // 4t(1 - t) is 0 at both ends and 1 in the middle, so the line peaks at exactly
            // `arch`. With the single segment of `Detail::Crowd` only the ends are used, and the
            // line is straight.
            path.push_back(onFace(lerp(from, to, t) + Vec2{0, 4 * arch * t * (1 - t)}, lift));
        }
        b_.color(color).tube(path, radius, byDetail(detail_, 3, 3, 8), false);
        if (detail_ == Detail::CloseUp) b_.sphere(path.front(), radius, 8).sphere(path.back(), radius, 8);
    }

    // Runs once for each side, so the cheek and the brow are drawn from here too. In close-up
    // white, iris and pupil take layers 1 to 3, and the glint is on 4 to lie above them all.
    void drawEye() {
        const float openness = look_.expression == Expression::Stern ? 0.8f : 1;
        if (detail_ == Detail::CloseUp) {
            paintOval(kEye, {0.175f, 0.2f * openness}, kWhite, 1);
            // The shift is towards the nose, and being mirrored it turns both eyes slightly
            // inwards.
            paintOval(kEye - Vec2{0.015f, 0.01f}, {0.125f, 0.15f * openness}, kIris, 2);
            paintOval(kEye - Vec2{0.015f, 0.01f}, {0.08f, 0.1f * openness}, kInk, 3);
            if (look_.physique == Physique::Woman)
                drawLine(kEye + Vec2{-0.13f, 0.13f * openness}, kEye + Vec2{0.2f, 0.1f * openness}, 0.08f, 0.02f, kInk,
                         kLayer);
        } else {
            paintOval(kEye, {0.11f, 0.16f}, kInk, 1);
        }
        if (detail_ == Detail::Crowd) return;
        paint(ellipse(kEye + Vec2{0.025f, 0.06f}, Vec2{0.04f}, smallSides_), kWhite, 4);
        paintOval({0.58f, -0.3f}, {0.14f, 0.095f}, lerp(look_.skin, kBlush, 0.3f), 1);
        drawBrow();
    }

    void drawBrow() {
        const float radius = look_.physique == Physique::Man ? 0.042f : 0.028f;
        const Color color = look_.hair.shaded(0.7f);
        switch (look_.expression) {
        case Expression::Happy: return drawLine({0.22f, 0.33f}, {0.53f, 0.3f}, 0.05f, radius, color);
        case Expression::Sad: return drawLine({0.19f, 0.38f}, {0.55f, 0.25f}, -0.025f, radius, color);
        // The inner end is the lower one, the reverse of `Sad`, which makes the frown.
        case Expression::Stern: return drawLine({0.16f, 0.18f}, {0.55f, 0.33f}, 0, 1.2f * radius, color, 4 * kLayer);
        }
    }

    /// The lower half of an oval, with its corners turned up.
    Outline grin(Vec2 top, Vec2 radii, float curl) const {
        // The arc runs from the left corner through the bottom to the right one, and three points
        // of a parabola lead back along the upper edge. For the open mouth, with its top at -0.41,
        // the corners are at -0.36, the middle of the upper edge at -0.41 and the bottom at -0.63.
        const int steps = byDetail(detail_, 3, 5, 14);
        Outline outline;
        for (int i = 0; i <= steps; ++i) {
            const float angle = kPi * float(i) / float(steps);
            outline.push_back(top + Vec2{-radii.x * std::cos(angle), curl - (radii.y + curl) * std::sin(angle)});
        }
        for (const float x : {0.5f, 0.0f, -0.5f}) outline.push_back(top + Vec2{x * radii.x, curl * x * x});
        return outline;
    }

    void drawMouth() {
        // A beard covers the mouth's place at radius 1.05. Layer 2 lies at 1.016 and would be
        // buried; layer 8 lies at 1.064 and shows. The tubes of the sad and stern mouths are
        // lifted by the same difference, 0.048.
        const int layer = look_.whiskers == Whiskers::Beard ? 8 : 2;
        const float lift = kLayer * float(layer - 2);
        if (look_.expression == Expression::Sad)
            return drawLine({-0.19f, -0.55f}, {0.19f, -0.55f}, 0.09f, 0.03f, kMouth, lift);
        if (look_.expression == Expression::Stern)
            return drawLine({-0.2f, -0.5f}, {0.2f, -0.5f}, 0.02f, 0.03f, kMouth, lift);
        paint(grin({0, -0.41f}, {0.29f, 0.22f}, 0.05f), kMouth, layer);
        if (detail_ != Detail::CloseUp) return;
        // Teeth and tongue can share a layer because they do not overlap: the teeth end at -0.48
        // and the tongue starts at -0.53.
        paint(grin({0, -0.415f}, {0.24f, 0.065f}, 0.03f), kWhite, layer + 1);
        paintOval({0, -0.575f}, {0.12f, 0.045f}, kTongue, layer + 1);
    }

    void drawWhiskers() {
        if (look_.whiskers == Whiskers::None || detail_ == Detail::Crowd) return;
        b_.color(look_.hair).bothSides([&] {
            b_.translate(onFace({0.15f, -0.345f}, 0.02f))
                .rotateY(12)
                .rotateZ(-12)
                .ellipsoid({}, {0.2f, 0.075f, 0.08f}, smallSides_);
        });
        if (look_.whiskers != Whiskers::Beard) return;
        // The upper edge climbs from -0.36 at 50 degrees to 0.1 at 90, up towards the ears. A
        // bottom of -1 takes the beard right under the chin.
        band(
            -100, 100, 1.05f, [](float yaw) { return lerp(-0.36f, 0.1f, inverseLerp(50, 90, std::abs(yaw))); }, -1);
    }

    // Yaw is in degrees: 0 is the front, +z, and 90 is the +x side.
    static Vec3 around(float yaw, float radius, float height) {
        return {radius * std::sin(yaw * kDegToRad), height, radius * std::cos(yaw * kDegToRad)};
    }

    /// A patch of hair on the skull between two yaws, whose edges sink into it.
    template <class TopAt> void band(float fromYaw, float toYaw, float volume, TopAt topAt, float bottom) {
        const int rowCount = sides_ / 3;
        std::vector<Points> rows(rowCount + 1);
        for (int row = 0; row <= rowCount; ++row) {
            for (int column = 0; column <= sides_; ++column) {
                const float yaw = lerp(fromYaw, toYaw, float(column) / float(sides_));
                // Starting from 0.9 puts row 1 almost level with the top edge: with four rows it
                // is only 0.1 / 3.1 = 0.03 of the way down. The hair therefore rises steeply from
                // its sunken edge to full volume.
                const float t = inverseLerp(0.9f, float(rowCount), float(row));
                const float polar = lerp(std::acos(topAt(yaw)), std::acos(bottom), t);
                const bool isEdge = row == 0 || row == rowCount || column == 0 || column == sides_;
                // 0.96 is inside the skull, so the open border of the sheet is hidden on all four
                // sides.
                rows[row].push_back(around(yaw, std::sin(polar), std::cos(polar)) * (isEdge ? 0.96f : volume));
            }
        }
        b_.sheet(rows);
    }

    static float hemAt(const Haircut& cut, float yaw) {
        // Degrees from the front, the same to the left and right. Only the parting tells the sides
        // apart: for `Short` the hem is at 0.55 at yaw 30 and at 0.41 at yaw 330.
        const float fromFront = std::abs(deltaAngle(0, yaw));
        const float fringe =
            cut.fringe + cut.parting * std::sin(yaw * kDegToRad) - 0.12f * std::pow(fromFront / 50, 2.0f);
        const float behind = smoothStep(cut.temples, cut.nape, inverseLerp(95, 140, fromFront));
        return smoothStep(fringe, behind, inverseLerp(48, 76, fromFront));
    }

    void drawHairShell(Haircut cut) {
        // Coarse facets cut corners, and would let the scalp through.
        if (detail_ == Detail::Crowd) cut.volume += 0.07f;
        const int ringCount = byDetail(detail_, 3, 5, 12);
        const int columns = byDetail(detail_, 9, 16, 56);
        // One ring for each step from 0 to `ringCount`, and one more for the hem turned in.
        std::vector<Points> rings(ringCount + 2);
        for (int column = 0; column < columns; ++column) {
            const float yaw = 360 * float(column) / float(columns);
            const float hem = hemAt(cut, yaw);
            // The length from crown to hem, as an angle. Past the widest point a hanging cut
            // counts it as plain distance down, so a hem of -1.05 gives a fall of 1.05 and ends at
            // that height. Otherwise the angle is the one at which a shell of this volume reaches
            // the hem.
            const float reach = cut.hangs && hem < 0 ? kPi / 2 - hem : std::acos(hem / cut.volume);
            for (int ring = 0; ring <= ringCount; ++ring) {
                const float along = lerp(0.02f, reach, float(ring) / float(ringCount));
                const float fall = cut.hangs ? along - kPi / 2 : 0;
                rings[ring].push_back(fall > 0 ? around(yaw, cut.volume - 0.1f * fall * fall, -fall)
                                               : around(yaw, std::sin(along), std::cos(along)) * cut.volume);
            }
            // Turning the hem in gives the hair its thickness.
            rings.back().push_back(rings[ringCount].back() * Vec3{0.6f, 0.95f, 0.6f});
        }
        b_.loft(rings, detail_ != Detail::Crowd);
    }

    void drawCurls() {
        const int count = byDetail(detail_, 0, 12, 46);
        constexpr float kGoldenAngle = 137.5f;
        for (int i = 0; i < count; ++i) {
            // Equal steps in height, from near 1 down to about -0.25, with a golden-angle turn
            // between them, spread the curls evenly without visible rows. At `Detail::Crowd` the
            // count is 0 and the loop does not run.
            const float height = 1 - 1.25f * (float(i) + 0.5f) / float(count);
            const Vec3 place = around(kGoldenAngle * float(i), std::sqrt(1 - height * height), height);
            // Leaves out the curls that would hang over the face: those in front and no higher
            // than 0.6.
            if (place.z < 0.15f || height > 0.6f)
                b_.sphere(place, detail_ == Detail::CloseUp ? 0.33f : 0.45f, smallSides_);
        }
    }

    void drawBunch(Vec3 root, float pitch, float roll, float length) {
        const auto saved = b_.at(root);
        // The ellipsoid's centre is one `length` below the root and its half height is the same,
        // so its tip stays at the root, under the band, whatever the tilt.
        b_.rotateX(pitch)
            .rotateZ(roll)
            .color(look_.hair)
            .ellipsoid({0, -length, 0}, {0.28f, length, 0.28f}, smallSides_);
        if (detail_ != Detail::Crowd) b_.color(look_.accent).sphere({}, 0.19f, smallSides_);
    }

    void drawHair() {
        b_.color(look_.hair);
        // The yaws pass round the back, leaving 140 degrees in front bare as well as the crown
        // above 0.42.
        if (look_.hairStyle == HairStyle::Balding)
            return band(
                70, 290, 1.12f, [](float) { return 0.42f; }, -0.55f);
        drawHairShell(haircutOf(look_.hairStyle));
        // A quiff, curls or a bun would poke through a hat and are left out under one. Tails and
        // bunches hang clear of it and stay.
        const bool isCovered = look_.hat != Hat::None;
        if (look_.hairStyle == HairStyle::Quiff && !isCovered) {
            const auto saved = b_.at({0.08f, 0.86f, 0.48f});
            b_.rotateZ(10).rotateX(-15).ellipsoid({}, {0.66f, 0.33f, 0.5f}, smallSides_);
        }
        if (look_.hairStyle == HairStyle::Curly && !isCovered) drawCurls();
        if (look_.hairStyle == HairStyle::Bun && !isCovered) b_.sphere({0, 1.1f, -0.45f}, 0.44f, smallSides_);
        if (look_.hairStyle == HairStyle::Ponytail) drawBunch({0, 0.45f, -1.05f}, 20, 14, 0.7f);
        if (look_.hairStyle == HairStyle::Pigtails)
            b_.bothSides([&] { drawBunch({1.05f, 0.35f, -0.25f}, 0, 28, 0.5f); });
    }

    void drawGlasses() {
        if (look_.glasses == Glasses::None || detail_ == Detail::Crowd) return;
        constexpr float kRim = 0.28f;
        const int wire = byDetail(detail_, 3, 3, 6);
        b_.color(kInk).cylinder({-0.11f, 0.06f, 1.05f}, {0.11f, 0.06f, 1.05f}, 0.025f, wire, false);
        b_.bothSides([&] {
            b_.tube({{0.64f, 0.05f, 0.93f}, {0.93f, 0.07f, 0.52f}, {1.02f, 0.08f, 0}}, 0.025f, wire, false);
            // This moves all that follows to the lens, so the side arm is drawn before it. The rim
            // is turned upright because a torus lies flat, as the fur band of the stocking cap
            // does.
            b_.translate({kEye.x + 0.01f, kEye.y, 1.0f}).rotateY(14);
            if (look_.glasses == Glasses::Dark)
                b_.ellipsoid({}, {kRim + 0.02f, kRim - 0.04f, 0.04f}, smallSides_);
            else
                b_.rotateX(90).torus({}, kRim, 0.028f, byDetail(detail_, 0, 8, 24), wire);
        });
    }

    void drawHat() {
        if (look_.hat == Hat::None) return;
        const auto saved = b_.scope();
        b_.rotateX(-12).smooth(50).color(look_.accent);
        if (look_.hat == Hat::Cap) {
            b_.lathe({{0, 0.4f}, {1.1f, 0.4f}, {1.0f, 0.78f}, {0.72f, 1.08f}, {0.36f, 1.21f}, {0, 1.24f}}, sides_);
            b_.color(look_.accent.shaded(0.75f)).ellipsoid({0, 0.45f, 0.9f}, {0.75f, 0.06f, 0.68f}, smallSides_ + 2);
            return;
        }
        if (look_.hat == Hat::Stocking) return drawStocking();
        b_.lathe({{0, 0.48f}, {1.55f, 0.48f}, {1.55f, 0.55f}, {1.02f, 0.58f}, {0.88f, 1.22f}, {0, 1.32f}}, sides_);
        // At its upper edge the ribbon has radius 1.0 where the hat has narrowed to about 0.98,
        // which keeps it outside the felt.
        b_.color(kInk).lathe({{1.04f, 0.57f}, {1.0f, 0.78f}}, sides_);
    }

    /// Rings round a spine that rises from the crown and bends back and to one side, narrowing to the bobble.
    void drawStocking() {
        constexpr Vec3 kRoot{0, 0.5f, 0};
        constexpr Vec3 kBend{0, 1.95f, -0.1f};
        constexpr Vec3 kTip{0.6f, 1.3f, -1.05f};
        const int ringCount = byDetail(detail_, 3, 6, 14);
        std::vector<Points> rings;
        Vec3 across{1, 0, 0};
        for (int ring = 0; ring <= ringCount; ++ring) {
            const float t = float(ring) / float(ringCount);
            // A quadratic Bézier curve, which is pulled towards `kBend` without reaching it:
            // halfway along, the height is 1.43, not 1.95. The same blend of the two legs gives
            // its direction below.
            const Vec3 centre = lerp(lerp(kRoot, kBend, t), lerp(kBend, kTip, t), t);
            const Vec3 along = glm::normalize(lerp(kBend - kRoot, kTip - kBend, t));
            // Carries the previous ring's axis over, less whatever part of it points along the
            // spine. Choosing a fresh axis for each ring could twist the cap between rings.
            across = glm::normalize(across - along * glm::dot(across, along));
            const Vec3 other = glm::cross(across, along);
            // The power makes the cap narrow sooner than a straight taper: halfway the radius is
            // 0.48 instead of 0.56.
            const float radius = lerp(1.04f, 0.07f, std::pow(t, 0.8f));
            Points& points = rings.emplace_back();
            for (int side = 0; side < sides_; ++side) {
                const float angle = 2 * kPi * float(side) / float(sides_);
                points.push_back(centre + radius * (std::cos(angle) * across + std::sin(angle) * other));
            }
        }
        b_.loft(rings, false);
        // The band covers the cap's open lower end, and the bobble of 0.24 swallows the last ring
        // of 0.07.
        b_.color(kFur).torus(kRoot + Vec3{0, 0.04f, 0}, 1.02f, 0.17f, sides_, smallSides_);
        b_.sphere(kTip, 0.24f, smallSides_);
    }

    MeshBuilder& b_;
    const Look& look_;
    Detail detail_;
    int sides_;
    int smallSides_;
};

} // namespace

// The scope ends after the artist is done, so its moves and turns do not carry over into what the
// caller draws next with the same builder.
void drawHead(MeshBuilder& builder, const Look& look, Detail detail) {
    const auto saved = builder.scope();
    HeadArtist(builder, look, detail).draw();
}

} // namespace kb::art
