/*
 * Builds a person's meshes from a look: a torso, one arm and one leg in two halves each, a head
 * and perhaps a bag. One mesh builder passes through the parts in turn, and each part is either
 * closed off as a mesh of its own or left in the builder to become part of the next. Measurements
 * come from a table by physique, the level of detail sets the number of faces, and a separate flag
 * decides whether the joints are parted. The arm's width, as drawn, also settles from how far off
 * the coarse, parted form will do.
 */
#include "art/people/figure.hpp"

#include "art/geometry/mesh_builder.hpp"
#include "art/people/head.hpp"
#include "engine/animation/curve.hpp"

namespace kb::art {
namespace {

constexpr Color kShirt = Color::hex(0xF7F9FC);
constexpr Color kFur = Color::hex(0xF7F9FC);
constexpr Color kShoes = Color::hex(0x33282A);
constexpr Color kSatchel = Color::hex(0xF29A2E);
// The arm's radius as a share of `Proportions::limb`, which is a leg's: 0.76 * 0.078 gives a man
// 0.059 m.
constexpr float kArmToLeg = 0.76f;
/// The upper arm's radius at the shoulder and at the elbow, as shares of the arm's.
constexpr float kShoulderShare = 1.08f, kElbowShare = 0.94f;

// Makes one figure. It keeps the look by reference, so the look must outlive it; both makers below
// use it up within a single expression.
class Tailor {
public:
    /// `isJointed` parts the figure at every joint as `Detail::Near` does, whatever its faces.
    Tailor(const Look& look, Detail detail, bool isJointed)
        : look_(look), detail_(detail), isJointed_(isJointed), size_(proportionsOf(look.physique)),
          limbSides_(byDetail(detail, 4, 6, 14)), bodySides_(byDetail(detail, 6, 10, 24)) {
        // Half the width at each share of the torso's height.
        girth_ = {{{0.08f, 1.06f * size_.hips},
                   {0.36f, size_.waist},
                   {0.7f, 0.97f * size_.shoulders},
                   {0.86f, size_.shoulders},
                   {0.96f, 0.74f * size_.shoulders},
                   {1.02f, 0.25f * size_.shoulders}},
                  Interpolation::Linear};
        // Four-sided limbs turn 90 degrees from one face to the next, within the 95 set for
        // `Detail::Crowd`; the six sides of `Detail::Near` turn 60, within 75.
        b_.smooth(detail == Detail::Crowd ? 95 : 75);
    }

    // The order matters: a lower part is drawn before the one it hangs from. When the joints are
    // not parted, its faces stay in the builder and the next `build()` takes them in, so the
    // torso's mesh then also holds the head and the bag.
    Figure make() {
        Figure figure{look_.physique};
        // Draws a part as a mesh of its own, or into the mesh that comes next.
        const auto part = [&](Vec3 joint, void (Tailor::*draw)()) -> MeshPtr {
            {
                // A mesh of its own is drawn with its joint at the origin; a merged part is moved
                // to where that joint lies on its parent. The inner block ends the move before
                // `build()` runs.
                const auto saved = b_.at(isJointed_ ? Vec3{} : joint);
                (this->*draw)();
            }
            return isJointed_ ? b_.build() : nullptr;
        };
        figure.head = part(size_.neck(), &Tailor::drawHeadAndNeck);
        if (look_.hasBackpack) figure.backpack = part({}, &Tailor::drawBackpack);
        drawTorso();
        figure.torso = b_.build();
        figure.forearm = part(size_.elbow(), &Tailor::drawForearm);
        drawUpperArm();
        figure.upperArm = b_.build();
        figure.shin = part(size_.knee(), &Tailor::drawShin);
        drawThigh();
        figure.thigh = b_.build();
        return figure;
    }

private:
    /// A limb hanging from a rounded joint at the origin, open at its lower end.
    void limb(float length, float topRadius, float bottomRadius) {
        std::vector<Vec2> profile{{bottomRadius, -length}, {topRadius, 0}};
        const int steps = byDetail(detail_, 2, 2, 4);
        for (int i = 1; i <= steps; ++i) {
            const float angle = kPi / 2 * float(i) / float(steps);
            // The last radius is set to exactly 0, as the float cosine of a right angle is not
            // quite 0 and the dome would not end in a point.
            profile.emplace_back(i == steps ? 0 : topRadius * std::cos(angle), topRadius * std::sin(angle));
        }
        b_.lathe(profile, limbSides_);
    }

    void drawHeadAndNeck() {
        if (isJointed_)
            b_.color(look_.skin.shaded(0.88f))
                .cylinder({0, -0.03f, 0}, {0, 0.06f, 0}, 0.3f * size_.head, limbSides_, false);
        // The centre lies 0.98 head radii above the neck joint and the head reaches 0.98 radii
        // down from it, so the chin just touches the joint. The neck has to come first, since this
        // move applies to all that follows.
        b_.translate(size_.headCentre()).scale(size_.head * Vec3{1, 0.98f, 0.95f});
        drawHead(b_, look_, detail_);
    }

    void drawTorso() {
        const auto saved = b_.scope();
        // Both forms of a jointed figure share its materials, slot by slot.
        const bool isPatterned = look_.top == Top::Vest && isJointed_;
        std::vector<Vec2> profile;
        for (const auto& key : girth_.keys) profile.emplace_back(key.value, key.time * size_.torso);
        // The merged form keeps three of the six levels: hips, shoulders and the base of the neck.
        if (!isJointed_) profile = {profile[0], profile[3], profile[5]};
        // This flattening stays in force to the end of the method, so what follows is given as if
        // the body were round.
        b_.scale({1, 1, size_.depth}).color(isPatterned ? kWhite : look_.topColor).lathe(profile, bodySides_);

        b_.slot(isPatterned ? 1 : 0).color(look_.bottomColor);
        // The belt is higher than the top's lower edge and narrower than the top is there, so the
        // two overlap without a gap: for a man 0.167 m inside about 0.195 m.
        const Vec2 belt{0.9f * size_.hips, 0.14f * size_.torso};
        if (look_.bottom == Bottom::Skirt) {
            const float hem = -0.42f * size_.leg;
            b_.scale({1, 1, 0.98f})
                .lathe({{0, hem}, {1.6f * size_.hips, hem}, {1.14f * size_.hips, -0.08f * size_.leg}, belt},
                       bodySides_);
        } else {
            b_.lathe({{0, -0.13f * size_.leg}, {size_.hips, -0.05f * size_.leg}, belt}, bodySides_);
        }
        // A jointed figure's shirt front, tie and trim are patches of colour a few pixels across even where
        // it is drawn in the fewest faces.
        if (isJointed_) drawNeckline();
    }

    /// A band down the front of the torso, from (half width, share of the height) pairs, top first.
    void chestStrip(const std::vector<Vec2>& edge, Color color, float lift) {
        const int columns = byDetail(detail_, 1, 2, 6);
        std::vector<Points> rows;
        for (const Vec2& level : edge) {
            const float radius = girth_.at(level.y) + lift;
            // The cap keeps the square root below well above zero where the neck narrows. A man's
            // lapels ask for 0.3 * 0.22 = 0.066 m at height 1.02, but the radius there is only
            // 0.055 + 0.004, so they get 0.056 m.
            const float half = std::min(level.x * size_.shoulders, 0.95f * radius);
            Points& row = rows.emplace_back();
            for (int i = 0; i <= columns; ++i) {
                const float x = lerp(-half, half, float(i) / float(columns));
                row.emplace_back(x, level.y * size_.torso + lift / 2, std::sqrt(radius * radius - x * x));
            }
        }
        b_.color(color).sheet(rows);
    }

    /// A band of fur round the hem and down the front, and a collar.
    void drawFurTrim() {
        const float hem = girth_.at(0.1f) + 0.018f;
        b_.color(kFur).lathe({{hem, 0.02f * size_.torso}, {hem + 0.006f, 0.15f * size_.torso}}, bodySides_);
        chestStrip({{0.16f, 1.0f}, {0.17f, 0.86f}, {0.17f, 0.5f}, {0.17f, 0.15f}}, kFur, 0.014f);
        // Undoing the depth makes the collar round again. It comes last because the strips need
        // the flattening.
        b_.scale({1, 1, 1 / size_.depth})
            .torus({0, 0.97f * size_.torso, 0}, 0.42f * size_.head, 0.05f, byDetail(detail_, 6, 8, 20),
                   byDetail(detail_, 3, 4, 8));
    }

    // Each layer has a larger lift than the one it covers: lapels 0.004, shirt front 0.009, tie
    // 0.016. Fur on a jacket takes the place of them all.
    void drawNeckline() {
        if (look_.hasFurTrim && look_.top == Top::Jacket) return drawFurTrim();
        if (look_.top == Top::Jacket) {
            chestStrip({{0.3f, 1.02f}, {0.52f, 0.96f}, {0.54f, 0.86f}, {0.4f, 0.7f}, {0.02f, 0.36f}},
                       look_.topColor.shaded(0.74f), 0.004f);
            chestStrip({{0.25f, 1.02f}, {0.34f, 0.96f}, {0.3f, 0.86f}, {0.19f, 0.7f}, {0.01f, 0.46f}}, kShirt, 0.009f);
        } else if (look_.top == Top::Vest) {
            chestStrip({{0.25f, 1.02f}, {0.38f, 0.96f}, {0.26f, 0.86f}, {0.01f, 0.7f}}, kShirt, 0.007f);
        }
        if (look_.hasTie)
            chestStrip({{0.1f, 0.97f}, {0.05f, 0.88f}, {0.06f, 0.86f}, {0.11f, 0.7f}, {0.01f, 0.58f}}, look_.accent,
                       0.016f);
        const bool hasShirt = look_.top == Top::Jacket || look_.top == Top::Vest;
        b_.color(hasShirt ? kShirt : look_.topColor.shaded(0.78f)).scale({1, 1, 1 / size_.depth});
        // The collar, under a pixel thick wherever the fewest faces are drawn, is left out of them.
        if (detail_ != Detail::Crowd)
            b_.torus({0, size_.torso, 0.004f}, 0.34f * size_.head, 0.017f, byDetail(detail_, 0, 6, 18),
                     byDetail(detail_, 0, 3, 8));
    }

    void drawBackpack() {
        const Color cloth = isJointed_ ? kWhite : kSatchel;
        const Vec3 size{1.7f * size_.shoulders, 0.74f * size_.torso, 0.14f};
        // The torso's flattening does not apply here, so the depth is multiplied in by hand. The
        // centre is 0.049 m behind the back and half the bag is 0.07 m, which sinks it 0.021 m
        // into the body.
        const Vec3 centre{0, 0.54f * size_.torso, -size_.shoulders * size_.depth - 0.35f * size.z};
        b_.color(cloth);
        if (detail_ == Detail::Crowd) {
            b_.box(centre, size);
            return;
        }
        b_.roundedBox(centre, size, 0.05f, byDetail(detail_, 1, 1, 3));
        b_.color(cloth.shaded(0.72f))
            .box(centre - Vec3{0, 0.16f * size.y, 0.5f * size.z}, size * Vec3{0.55f, 0.3f, 0.3f});
        b_.bothSides([&] {
            const float x = 0.6f * size_.shoulders;
            const float front = 0.82f * size_.shoulders * size_.depth;
            b_.tube({{x, 0.88f * size_.torso, -front},
                     {x, size_.torso, 0},
                     {x, 0.87f * size_.torso, front},
                     {1.2f * x, 0.45f * size_.torso, 0.7f * front}},
                    0.016f, limbSides_ / 2, false);
        });
    }

    bool hasShortSleeves() const { return look_.top == Top::TShirt || look_.top == Top::Vest; }

    void drawUpperArm() {
        const float radius = kArmToLeg * size_.limb;
        b_.color(look_.top == Top::Vest ? kShirt : look_.topColor);
        // `upperArmWidth` uses the same elbow share, so the distance for the coarse form follows
        // the arm as drawn here.
        limb(-size_.elbow().y, kShoulderShare * radius, kElbowShare * radius);
    }

    void drawForearm() {
        const float radius = kArmToLeg * size_.limb * (hasShortSleeves() ? 0.8f : 0.94f);
        b_.color(hasShortSleeves() ? look_.skin : look_.topColor);
        const float length = -size_.wrist().y - 0.4f * radius;
        limb(length, radius, 0.8f * radius);
        // `wrist().y` is negative, so the cuff runs upwards from the sleeve's end, by 0.16 of the
        // forearm. The sleeve has tapered to 0.8 of its radius there, and the cuff stands out
        // round it.
        if (look_.hasFurTrim && !hasShortSleeves() && isJointed_)
            b_.color(kFur).cylinder({0, -length, 0}, {0, -length - 0.16f * size_.wrist().y, 0}, 0.98f * radius,
                                    limbSides_, false);
        b_.color(look_.skin).ellipsoid(size_.wrist(), size_.limb * Vec3{0.72f, 0.92f, 0.72f}, limbSides_);
        if (detail_ == Detail::CloseUp)
            b_.sphere(size_.wrist() + size_.limb * Vec3{0, 0.2f, 0.62f}, 0.3f * size_.limb, 10);
    }

    void drawThigh() {
        const bool isBare = look_.bottom == Bottom::Skirt;
        b_.color(isBare ? look_.skin : look_.bottomColor);
        // For a skirt or trousers the lower radius is the one `drawShin` starts with, so the knee
        // has no step. Shorts end at 0.96 round a shin of 0.76, which shows as their edge.
        limb(-size_.knee().y, size_.limb * (isBare ? 0.85f : 1.16f), size_.limb * (isBare ? 0.76f : 0.96f));
    }

    void drawShin() {
        const bool isBare = look_.bottom != Bottom::Trousers;
        // `knee().y` is negative, which leaves 0.52 of the leg: 0.41 m for a man. The shin itself
        // ends 0.6 of `limb` above that, hidden in the shoe.
        const float length = size_.leg + size_.knee().y;
        const float radius = size_.limb * (isBare ? 0.76f : 0.96f);
        b_.color(isBare ? look_.skin : look_.bottomColor);
        limb(length - 0.6f * size_.limb, radius, 0.82f * radius);
        if (isBare && look_.physique == Physique::Child && isJointed_)
            b_.color(kShirt).cylinder({0, -0.55f * length, 0}, {0, -0.9f * length, 0}, radius, limbSides_, false);

        const Vec3 shoe = size_.limb * Vec3{1.9f, 1.25f, 3.3f};
        const Vec3 centre{0, shoe.y / 2 - length, 0.2f * shoe.z};
        b_.color(kShoes);
        if (detail_ == Detail::Crowd)
            b_.box(centre, 0.85f * shoe);
        else
            b_.roundedBox(centre, shoe, 0.42f * shoe.y, byDetail(detail_, 1, 1, 3));
    }

    const Look& look_;
    Detail detail_;
    bool isJointed_;
    const Proportions& size_;
    int limbSides_;
    int bodySides_;
    Curve<float> girth_;
    MeshBuilder b_;
};

} // namespace

// The rows stand in the order of `Physique`, whose value is the index, so the two must change
// together. The table is static, and `Tailor` can keep a reference to a row.
const Proportions& proportionsOf(Physique physique) {
    static constexpr Proportions kByPhysique[] = {
        {.leg = 0.47f,
         .torso = 0.38f,
         .shoulders = 0.15f,
         .waist = 0.145f,
         .hips = 0.135f,
         .depth = 0.74f,
         .arm = 0.34f,
         .limb = 0.058f,
         .head = 0.18f},
        {.leg = 0.77f,
         .torso = 0.52f,
         .shoulders = 0.18f,
         .waist = 0.15f,
         .hips = 0.17f,
         .depth = 0.7f,
         .arm = 0.5f,
         .limb = 0.068f,
         .head = 0.19f},
        {.leg = 0.79f,
         .torso = 0.57f,
         .shoulders = 0.22f,
         .waist = 0.195f,
         .hips = 0.185f,
         .depth = 0.66f,
         .arm = 0.55f,
         .limb = 0.078f,
         .head = 0.195f},
    };
    return kByPhysique[static_cast<int>(physique)];
}

float upperArmWidth(const Proportions& size) { return 2 * kElbowShare * kArmToLeg * size.limb; }

float distantFormFrom(Physique physique) {
    // Pixels a metre at a metre from the eye, in a picture 720 pixels high through a lens of 55 degrees.
    constexpr float kPixelsAMetreAtAMetre = 360 / 0.5206f; // tan(27.5 degrees)
    constexpr float kArmPixels = 2;
    return kPixelsAMetreAtAMetre * upperArmWidth(proportionsOf(physique)) / kArmPixels;
}

Figure makeFigure(const Look& look, Detail detail) { return Tailor(look, detail, detail != Detail::Crowd).make(); }

// Unlike `makeFigure` at `Detail::Crowd`, this also draws the neck, the neckline and any fur,
// since those depend on the joints being parted.
Figure makeDistantFigure(const Look& look) { return Tailor(look, Detail::Crowd, true).make(); }

} // namespace kb::art
