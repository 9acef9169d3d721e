/*
 * Paints a vehicle's pattern from the places noted in its marks: sill, belt, banner, front and
 * rear. Each livery is a function on the Coachwork, found by name in the table at the end. Flat
 * shapes are overlaid on the flank, while bands that go round the body are cut out of a copy of
 * its shell, lifted and given a new finish. Two of the liveries also move the banner, so anything
 * that reads the banner has to run after them to find its new place.
 */
#include "art/vehicles/extras.hpp"

namespace kb::art::vehicles {
namespace {

using namespace finish;

// In the side view an outline's x runs along the vehicle, rising towards the front, and its y is
// the height.
void paintSides(Coachwork& work, const Outline& outline, Finish finish, int layer = 1) {
    work.overlay(work.marks.flank, {View::Sides, outline}, finish, layer);
}

/// A band right round the vehicle.
void paintBand(Coachwork& work, const Shell& shell, float bottom, float top, Finish finish) {
    // Each cut takes its piece out of `rest`, so a face caught by one view is not painted again by
    // the next. The shell passed in stays whole.
    Shell rest = shell, band;
    for (const View view : {View::Sides, View::Front, View::Rear}) {
        band.add(rest.cut({view, rectangle({work.marks.rear - 1, bottom}, {work.marks.front + 1, top})}));
    }
    // The lift keeps the band just clear of the paint it covers, so the two don't flicker through
    // each other.
    work.keep(band.lift(0.002f).refinish(finish));
}

/// The height that lies `share` of the way from the sill to the windows.
float flankHeight(const Coachwork& work, float share) { return glm::mix(work.marks.sill, work.marks.belt, share); }

/// A repeatable scatter in 0..1, so that a pattern looks hand painted.
float scatter(int index) { return glm::fract(float(index) * 0.618034f + 0.3f); }

void racingStripes(Coachwork& work) {
    // One unit past both ends, so the stripe runs the whole length. Its mirrored twin leaves a gap
    // of 0.08 down the middle.
    const Stencil stripe{View::Top, rectangle({0.04f, work.marks.rear - 1}, {0.26f, work.marks.front + 1})};
    work.overlayPair(work.marks.top, stripe, work.accent());
}

void darkBonnet(Coachwork& work) {
    // From just behind the cabin's front to 0.3 short of the nose, narrowing on the way.
    const float rear = work.marks.cabin.front - 0.05f, front = work.marks.front - 0.3f;
    work.overlay(work.marks.flank, {View::Top, {{-0.58f, rear}, {0.58f, rear}, {0.36f, front}, {-0.36f, front}}},
                 kGlossBlack);
}

void sideStripe(Coachwork& work) {
    const float y = flankHeight(work, 0.9f);
    paintSides(work, rectangle({work.marks.rear, y - 0.03f}, {work.marks.front, y + 0.03f}), work.accent());
}

void waistBand(Coachwork& work) {
    paintBand(work, work.marks.flank, flankHeight(work, 0.66f), flankHeight(work, 0.84f), work.accent());
}

// Starts at the ground rather than the sill, so whatever hangs below the sill is painted too.
void skirt(Coachwork& work) { paintBand(work, work.marks.flank, 0, flankHeight(work, 0.3f), work.accent()); }

void deckBand(Coachwork& work) {
    paintBand(work, work.marks.flank, work.marks.banner.min.y - 0.08f, work.marks.banner.max.y + 0.08f, work.accent());
}

/// Everything above a bus's waist.
void upperHalf(Coachwork& work) {
    Shell rest = work.marks.flank;
    const Outline everything = rectangle(Vec2(-work.marks.front - 1), Vec2(work.marks.front + 1));
    // Taking the roof out of `rest` first keeps the band below from painting it a second time.
    Shell roof = rest.cut({View::Top, everything});
    for (const View view : {View::Sides, View::Front, View::Rear})
        roof.cut({view, rectangle({work.marks.rear - 1, 0}, {work.marks.front + 1, work.marks.belt})});
    work.keep(roof.lift(0.002f).refinish(work.accent()));
    paintBand(work, rest, work.marks.belt, work.model.size.y, work.accent());
}

/// A wave that climbs towards the rear, as coaches wear.
void swoosh(Coachwork& work) {
    constexpr int kPieces = 8;
    // `rise` falls from 1 at the rear to 0 at the front. The main band's foot therefore drops from
    // 0.44 of the flank to 0.08, and its depth shrinks from about 0.22 to 0.06.
    const auto edge = [&](int piece, float lift) {
        const float along = float(piece) / kPieces, rise = (1 - along) * (1 - along);
        return Vec2(glm::mix(work.marks.rear, work.marks.front, along),
                    flankHeight(work, 0.08f + rise * 0.36f + lift * (0.4f + rise)));
    };
    // Neighbouring pieces share their end points, so the straight parts join into one curve
    // without gaps.
    for (int piece = 0; piece < kPieces; ++piece) {
        paintSides(work, {edge(piece, 0), edge(piece + 1, 0), edge(piece + 1, 0.16f), edge(piece, 0.16f)},
                   work.accent());
        // A thin line above the main band, which stops at a lift of 0.16.
        paintSides(work, {edge(piece, 0.19f), edge(piece + 1, 0.19f), edge(piece + 1, 0.24f), edge(piece, 0.24f)},
                   {kEnamelSlot, work.design.letteringColor});
    }
}

void doorPanel(Coachwork& work) {
    const Rect& banner = work.marks.banner;
    paintSides(
        work,
        rectangle({banner.min.x - 0.02f, work.marks.sill + 0.1f}, {banner.max.x + 0.02f, work.marks.belt + 0.05f}),
        work.accent());
}

void chequers(Coachwork& work) {
    const float size = (work.marks.belt - work.marks.sill) * 0.12f + 0.02f;
    // The pattern hangs below the banner, or below the belt where the banner sits higher than
    // that.
    const float top = work.marks.banner.min.y > work.marks.belt ? work.marks.belt : work.marks.banner.min.y;
    int column = 0;
    for (float z = work.marks.rear + 0.15f; z < work.marks.front - 0.4f; z += 2 * size, ++column) {
        // Pieces are twice as long as high, and odd columns drop by one row, which makes two
        // staggered rows.
        const float y = top - size * float(1 + column % 2);
        paintSides(work, rectangle({z, y}, {z + 2 * size, y + size}), work.accent());
    }
}

void zebra(Coachwork& work) {
    const float top = work.marks.banner.max.y + 0.2f;
    int index = 0;
    for (float z = work.marks.rear + 0.1f; z < work.marks.front; z += 0.3f, ++index) {
        // Stripes take turns to hang from the top and to rise from the sill.
        const bool hanging = index % 2 == 0;
        // The tip goes 0.75 to 1.05 of the way across, so some stripes run slightly past the far
        // edge. The first one, with a scatter of 0.3, goes 0.84.
        const float root = hanging ? top : work.marks.sill,
                    tip = glm::mix(root, hanging ? work.marks.sill : top, 0.75f + 0.3f * scatter(index));
        // Leans from -0.06 to 0.24, mostly forwards; the offset of 7 keeps the lean from following
        // the length.
        const float lean = 0.3f * (scatter(index + 7) - 0.2f), middle = (root + tip) / 2;
        paintSides(work,
                   {{z, root},
                    {z + 0.15f, root},
                    {z + 0.16f + lean / 2, middle},
                    {z + lean, tip},
                    {z + lean / 2 - 0.03f, middle}},
                   kGlossBlack);
    }
}

/// Patches that fit together as a giraffe's coat does, each an uneven hexagon round a place nudged off the lattice,
/// parted from the next by a narrow, uneven line of the body's paint: round spots of one shape in rows read as a stamp.
void giraffe(Coachwork& work) {
    // A hexagon of this circumradius is exactly one row high, as 0.866 is the cosine of 30
    // degrees. Patches of full size would touch, so the corners are drawn in below.
    constexpr float kPitch = 0.36f, kRow = kPitch * 0.95f, kCircumradius = kRow / 2 / 0.866f;
    int index = 0;
    for (float z = work.marks.rear + 0.25f; z < work.marks.front - 0.3f; z += kPitch, ++index) {
        // Every other column starts 0.17 higher, about half a row, so that the patches interlock.
        for (float y = work.marks.sill + (index % 2 ? 0.1f : 0.27f); y < work.marks.banner.min.y - 0.1f; y += kRow) {
            // A whole number made from column and height seeds the patch, so its shape comes out
            // the same each time it is painted.
            const int spot = index * 3 + int(y * 5);
            const Vec2 centre = Vec2{z, y} + 0.03f * Vec2{scatter(spot * 13 + 5) - 0.5f, scatter(spot * 17 + 9) - 0.5f};
            Outline patch;
            for (int corner = 0; corner < 6; ++corner) {
                const int key = spot * 31 + corner * 7;
                // Corners stray by up to 6 degrees from an even hexagon and reach 0.86 to 0.98 of
                // the full circumradius, which leaves the line between patches.
                const float angle = glm::radians(60 * (float(corner) + 0.2f * (scatter(key) - 0.5f)));
                const float reach = kCircumradius * (0.86f + 0.12f * scatter(key + 3));
                patch.push_back(centre + reach * Vec2{1.04f * std::cos(angle), std::sin(angle)});
            }
            paintSides(work, patch, work.accent());
        }
    }
}

void flames(Coachwork& work) {
    constexpr int kTongues = 5;
    const float root = work.marks.front, length = work.marks.front - work.marks.rear;
    // A tongue's root reaches one step above and below its middle, so five tongues over six steps
    // fill the front from sill to belt.
    const float step = (work.marks.belt - work.marks.sill) / (kTongues + 1);
    for (int tongue = 0; tongue < kTongues; ++tongue) {
        const float y = work.marks.sill + step * float(tongue + 1), reach = length * (0.5f + 0.3f * scatter(tongue));
        // `share` shrinks a tongue towards its root at the front, so the yellow flame fits over
        // the orange one.
        const auto outline = [&](float share) {
            return Outline{{root, y - step * share},
                           {root, y + step * share},
                           {root - reach * share, y + step * 0.4f},
                           {root - reach * share * 0.6f, y - step * share * 0.45f}};
        };
        paintSides(work, outline(1), {kEnamelSlot, Color::hex(0xF7801E)});
        paintSides(work, outline(0.68f), {kEnamelSlot, Color::hex(0xFFD83A)}, 2);
    }
}

void roundel(Coachwork& work) {
    const Vec2 centre = work.marks.banner.centre() + Vec2(0, 0.02f);
    const float radius = (work.marks.belt - work.marks.sill) * 0.38f;
    paintSides(work, ellipse(centre, Vec2(radius), 14), kWhiteEnamel, 2);
    // The banner becomes a square inside the disc: its corners lie 0.99 of the radius from the
    // centre.
    work.marks.banner = {centre - radius * 0.7f, centre + radius * 0.7f};
}

void sideIntake(Coachwork& work) {
    // Starts 0.18 ahead of the rear tyre, clear of the wheel.
    const float z = work.model.wheels.rearZ + work.model.wheels.radius + 0.18f;
    paintSides(work,
               {{z, flankHeight(work, 0.25f)},
                {z + 0.25f, flankHeight(work, 0.3f)},
                {z + 0.62f, flankHeight(work, 0.9f)},
                {z + 0.04f, flankHeight(work, 0.98f)}},
               kBlackTrim, 2);
    // Moves the banner's rear end forwards, past nearly all of the opening.
    work.marks.banner.min.x = z + 0.6f;
}

} // namespace

std::span<const Extra> liveries() {
    // Static, so the returned span stays valid. The last three rows hold no function, so `fit`
    // must be tested before it is called.
    static constexpr Extra kLiveries[] = {
        {"racing_stripes", racingStripes},
        {"dark_bonnet", darkBonnet},
        {"side_stripe", sideStripe},
        {"waist_band", waistBand},
        {"skirt", skirt},
        {"deck_band", deckBand},
        {"upper_half", upperHalf},
        {"swoosh", swoosh},
        {"door_panel", doorPanel},
        {"chequers", chequers},
        {"zebra", zebra},
        {"giraffe", giraffe},
        {"flames", flames},
        {"roundel", roundel},
        {"side_intake", sideIntake},
        {"contrast_roof", nullptr},
        {"chrome_trim", nullptr},
        {"cladding", nullptr},
    };
    return kLiveries;
}

} // namespace kb::art::vehicles
