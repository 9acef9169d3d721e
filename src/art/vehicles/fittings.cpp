/*
 * Fits the shared parts of a vehicle into a Coachwork: paint and lamps laid on the body's shell,
 * and solids such as bumpers, seats and mirrors. The front and the tail look up the same style by
 * the design's name, scale its outlines to the end panel they are given, and stack them by layer
 * number, higher over lower. The `detailed` flag drops small parts and simplifies outlines. The
 * dashboard also writes the cockpit's measures into the model, for the cockpit meshes to read. The
 * wheels' track must be settled before the chassis is fitted, as its width comes from it.
 */
#include "art/vehicles/fittings.hpp"

namespace kb::art::vehicles {
namespace {

using namespace finish;

// Moulded is only painted on the shell; the other two are bars standing off it, Chrome 0.1 high
// and Heavy 0.2.
enum class Bumper { Moulded, Chrome, Heavy };

/// A style of lamps and grille. Outlines are of the right side, in half widths from the top middle of the end panel.
struct Face {
    // The key that the design's face is matched against, for the front and the tail alike.
    std::string_view name;
    // May be empty, as in the radiator style, and then no headlamps or bezels are laid.
    std::vector<Outline> headLamps;
    Outline indicator;
    // An empty outline means no grille.
    Outline grille; ///< both sides
    GrilleTrim grilleTrim;
    Bumper bumper = Bumper::Moulded;
    // As a share of the panel's half width: 0.5 lets the middle opening reach halfway to each
    // side. Zero leaves the intakes out.
    float intakeWidth = 0; ///< of the openings low in a moulded bumper
    std::vector<Outline> tailLamps;
    Outline tailIndicator;
    /// A panel of the grille's black across the tail, its lamps set in it, in the grille's chrome surround.
    Outline tailPanel;
};

// Ten points, so a simple vehicle gets the square round it instead.
Outline disc(float x, float y, float radius) { return ellipse({x, y}, Vec2(radius), 10); }

// Built on the first call and then kept, so references to its rows stay valid. Heights count down
// from the panel's top, hence the negative y.
const std::vector<Face>& faces() {
    static const std::vector<Face> table{
        {.name = "swept",
         .headLamps = {{{0.46f, -0.22f}, {0.8f, -0.2f}, {0.84f, -0.05f}, {0.54f, -0.1f}}},
         .indicator = {{0.82f, -0.2f}, {0.93f, -0.17f}, {0.95f, -0.04f}, {0.86f, -0.05f}},
         .grille = {{-0.32f, -0.26f}, {0.32f, -0.26f}, {0.42f, -0.12f}, {-0.42f, -0.12f}},
         .grilleTrim = {.bars = 1},
         .intakeWidth = 0.5f,
         .tailLamps = {{{0.46f, -0.26f}, {0.93f, -0.26f}, {0.93f, -0.12f}, {0.54f, -0.14f}}},
         .tailIndicator = rectangle({0.72f, -0.33f}, {0.93f, -0.27f})},
        {.name = "slim",
         .headLamps = {{{0.46f, -0.13f}, {0.84f, -0.09f}, {0.9f, 0.01f}, {0.58f, -0.05f}}},
         .indicator = {{0.66f, -0.17f}, {0.9f, -0.14f}, {0.9f, -0.1f}, {0.66f, -0.13f}},
         .intakeWidth = 0.44f,
         .tailLamps = {{{0.3f, -0.21f}, {0.9f, -0.24f}, {0.92f, -0.14f}, {0.36f, -0.15f}}},
         .tailIndicator = rectangle({0.68f, -0.3f}, {0.9f, -0.25f})},
        {.name = "round",
         .headLamps = {disc(0.7f, -0.17f, 0.125f)},
         .indicator = disc(0.74f, -0.38f, 0.05f),
         .grille = roundedRectangle({-0.44f, -0.4f}, {0.44f, -0.13f}, 0.12f),
         .grilleTrim = {.bars = 3, .surround = 0.02f},
         .bumper = Bumper::Chrome,
         .tailLamps = {disc(0.74f, -0.22f, 0.09f)},
         .tailIndicator = disc(0.54f, -0.22f, 0.06f)},
        {.name = "radiator", // for a nose so narrow that the headlamps stand beside it
         .indicator = disc(0.86f, -1.3f, 0.08f),
         .grille = roundCorners({{-0.62f, -1.45f}, {0.62f, -1.45f}, {0.62f, -0.22f}, {-0.62f, -0.22f}}, 0.25f),
         .grilleTrim = {.bars = 8, .surround = 0.02f},
         .bumper = Bumper::Chrome,
         .tailLamps = {disc(0.8f, -0.75f, 0.1f)},
         .tailIndicator = disc(0.8f, -0.5f, 0.07f)},
        {.name = "twin",
         .headLamps = {disc(0.76f, -0.19f, 0.08f), disc(0.56f, -0.19f, 0.08f)},
         .indicator = rectangle({0.62f, -0.39f}, {0.86f, -0.34f}),
         .grille = roundedRectangle({-0.9f, -0.3f}, {0.9f, -0.08f}, 0.05f, 1),
         .grilleTrim = {.surround = 0.02f},
         .bumper = Bumper::Chrome,
         .tailLamps = {disc(0.76f, -0.21f, 0.075f), disc(0.56f, -0.21f, 0.075f)},
         .tailIndicator = disc(0.39f, -0.21f, 0.05f),
         .tailPanel = roundedRectangle({-0.9f, -0.31f}, {0.9f, -0.13f}, 0.05f, 1)},
        {.name = "square",
         .headLamps = {rectangle({0.55f, -0.28f}, {0.8f, -0.1f})},
         .indicator = rectangle({0.82f, -0.28f}, {0.93f, -0.1f}),
         .grille = roundedRectangle({-0.48f, -0.4f}, {0.48f, -0.1f}, 0.04f, 1),
         .grilleTrim = {.bars = 3, .surround = 0.02f},
         .bumper = Bumper::Heavy,
         .tailLamps = {rectangle({0.76f, -0.32f}, {0.92f, -0.1f})},
         .tailIndicator = rectangle({0.76f, -0.42f}, {0.92f, -0.33f})},
        {.name = "bar",
         .headLamps = {{{0, -0.12f}, {0.8f, -0.14f}, {0.8f, -0.05f}, {0, -0.08f}}},
         .indicator = rectangle({0.82f, -0.14f}, {0.94f, -0.05f}),
         .intakeWidth = 0.62f,
         .tailLamps = {{{0, -0.2f}, {0.76f, -0.23f}, {0.76f, -0.14f}, {0, -0.15f}}},
         .tailIndicator = rectangle({0.78f, -0.23f}, {0.93f, -0.14f})},
    };
    return table;
}

/// Simple vehicles make do with the corners of a rounder outline.
Stencil onPanel(const Coachwork& work, View view, const EndPanel& panel, Outline outline) {
    // Outlines of four points keep their slant, as they cost no more than the rectangle would.
    if (!work.detailed && outline.size() > 4) {
        const Rect extent = extentOf(outline);
        outline = rectangle(extent.min, extent.max);
    }
    // Both axes scale by the half width, so discs stay round whatever the panel's height. With a
    // half width of 0.8 and a top of 0.9, a lamp at {0.7, -0.17} lands at {0.56, 0.764}.
    for (Vec2& point : outline) point = point * panel.halfWidth + Vec2(0, panel.top);
    return {view, outline};
}

/// Returns how far the bumper stands out from the panel.
float fitBumper(Coachwork& work, const Shell& shell, const EndPanel& panel, Bumper bumper, float facing) {
    // `facing` is 1 for the front and -1 for the rear, and it also multiplies depths so that
    // positive offsets point away from the car.
    const View view = facing > 0 ? View::Front : View::Rear;
    const float reach = panel.halfWidth;
    if (bumper == Bumper::Moulded) {
        // At the front the strip ends 0.06 above the panel's foot, below the intakes, which start
        // at 0.08.
        const float height = facing > 0 ? 0.06f : 0.15f;
        // Twice the half width on each side, so the strip runs out past the edges of the panel.
        work.overlay(shell, {view, rectangle({-2 * reach, 0}, {2 * reach, panel.bottom + height})}, kPlastic);
        return 0.02f;
    }
    const float y = panel.bottom + 0.11f, height = bumper == Bumper::Chrome ? 0.1f : 0.2f;
    // Follows the skin at the bumper's height, and falls back on the panel's own depth where the
    // shell has nothing there.
    const auto depthAt = [&](float x) { return shell.hit(view, {x, y}).value_or(Vertex{{0, 0, panel.z}}).position.z; };
    // Half of the bar seen from above, as x and z, so `y` of these points is a depth. It keeps
    // 0.07 off the skin.
    Outline plan;
    const auto shares = work.detailed ? std::vector{0.45f, 0.82f, 0.97f} : std::vector{0.5f, 0.95f};
    for (const float share : shares) plan.emplace_back(share * reach, depthAt(share * reach) + facing * 0.07f);
    // The last two points wrap the end round the corner: if the bar stands at z = 2.07 by then,
    // they fall back to 1.95 and 1.81.
    plan.emplace_back(reach + 0.075f, plan.back().y - facing * 0.12f);
    plan.emplace_back(reach + 0.085f, plan.back().y - facing * 0.14f);

    MeshBuilder& builder = work.solid(bumper == Bumper::Chrome ? kChrome : kPlastic);
    // The builder may already hold other parts in this finish; only the corners added after this
    // count are to be turned.
    const std::size_t kept = builder.vertexCount();
    builder.extrudeUp(mirroredAcross(plan), y - height / 2, y + height / 2);
    // Rounded in section: its faces turn up towards its top edge and down towards its foot, and its top and foot out
    // from the car, so that the light and what the chrome mirrors roll round the bar rather than lying in flat bands.
    const Vec3 within{0, y, panel.z - facing * 1.5f};
    builder.turnAfter(kept, [&](const Vertex& corner) {
        const Vec3 out = glm::normalize(Vec3(corner.position.x - within.x, 0, corner.position.z - within.z));
        // A steep normal marks the flat top or foot, which leans outwards; the remaining corners
        // belong to the upright faces and lean up or down by the half they lie in.
        if (std::abs(corner.normal.y) > 0.5f) return corner.normal + 0.8f * out;
        return corner.normal + Vec3(0, corner.position.y > y ? 0.8f : -0.8f, 0);
    });
    // Taken at the innermost point, since the bar runs straight across the middle where the plate
    // hangs. With the panel at 2.02 and the bar at 2.07 this gives 0.06, so the plate clears the
    // bar by 0.01.
    return (plan.front().y - panel.z) * facing + 0.01f;
}

void fitIntakes(Coachwork& work, const Shell& shell, const EndPanel& nose, float share) {
    // Shallow panels get lower openings: one 0.4 high gives 0.12 rather than the full 0.15.
    const float low = nose.bottom + 0.08f, high = low + std::min(0.15f, (nose.top - nose.bottom) * 0.3f);
    const float reach = nose.halfWidth, middle = share * reach;
    work.overlay(shell, {View::Front, {{-middle, low}, {middle, low}, {middle - 0.07f, high}, {0.07f - middle, high}}},
                 kBlackTrim);
    if (!work.detailed) return;
    // The outer opening starts 0.07 beyond the middle one and ends at 0.92 of the half width. A
    // wide share on a narrow nose would leave no room between the two: at 0.62 the half width must
    // exceed about 0.24.
    const Outline corner{
        {middle + 0.07f, low}, {0.92f * reach, low}, {0.92f * reach, high + 0.02f}, {middle + 0.04f, high - 0.02f}};
    work.overlayPair(shell, {View::Front, corner}, kBlackTrim);
}

} // namespace

void fitGrille(Coachwork& work, const Shell& shell, const Stencil& grille, GrilleTrim trim) {
    work.overlay(shell, grille, kBlackTrim, 2);
    if (!work.detailed) return;
    // The grown outline lies under the black, so only its rim shows as a surround.
    if (trim.surround > 0) work.overlay(shell, grille.grown(trim.surround), kChrome);
    // The bars are cut from this piece rather than from the whole shell, so they end at the
    // grille's own outline even where it is narrower than its extent.
    const Shell mesh = shell.copy(grille);
    const Rect area = extentOf(grille.outline);
    for (int bar = 1; bar <= trim.bars; ++bar) {
        // Spaces the bars evenly with a gap at both edges: three bars lie at 1/4, 1/2 and 3/4 of
        // the height, a single one in the middle. They are laid from the front, and fitTail asks
        // for none.
        const float y = glm::mix(area.min.y, area.max.y, float(bar) / float(trim.bars + 1));
        work.overlay(mesh, {View::Front, rectangle({area.min.x, y - 0.012f}, {area.max.x, y + 0.012f})}, kChrome, 3);
    }
}

void fitFace(Coachwork& work, const Shell& shell, const EndPanel& nose) {
    const Face& face = rowNamed(faces(), work.design.face, "face");
    const auto placed = [&](const Outline& outline) { return onPanel(work, View::Front, nose, outline); };
    if (!face.grille.empty()) fitGrille(work, shell, placed(face.grille), face.grilleTrim);
    if (face.intakeWidth > 0) fitIntakes(work, shell, nose, face.intakeWidth);
    for (const Outline& lamp : face.headLamps) {
        // The bezel is the lamp's outline grown, one layer beneath the lens. It needs to lie above
        // the grille's black on layer 2, because the twin style sets its lamps inside the grille.
        work.overlayPair(shell, placed(lamp).grown(0.018f), face.bumper == Bumper::Chrome ? kSteel : kGlossBlack, 3);
        work.lamps(kHeadLamp, shell, placed(lamp), 4);
    }
    work.lamps(kRightIndicator, shell, placed(face.indicator), 4);
    // The bumper is built while the plate's position is worked out, as the plate has to hang in
    // front of however far the bumper stands out.
    fitPlate(work, {0, nose.bottom + 0.13f, nose.z + fitBumper(work, shell, nose, face.bumper, 1)}, 1);
}

void fitTail(Coachwork& work, const Shell& shell, const EndPanel& tail) {
    const Face& face = rowNamed(faces(), work.design.face, "face");
    const auto placed = [&](const Outline& outline) { return onPanel(work, View::Rear, tail, outline); };
    // Near by, the lamps of a tail with a panel are set in it, in one bezel on each side round them all.
    const bool paneled = work.detailed && !face.tailPanel.empty();
    // With a panel the stack is black on 2, bezel on 3 and lenses on 4; without one it is bezel on
    // 2 and lenses on 3.
    const int lensLayer = paneled ? 4 : 3;
    if (paneled) {
        fitGrille(work, shell, placed(face.tailPanel), {.surround = 0.02f});
        // Gathers the points of the right-hand lamps so that one hull goes round them all: the
        // twin style's two discs give a bezel from about 0.485 to 0.835 half widths.
        Outline lamps;
        for (const Outline& lamp : face.tailLamps) lamps.insert(lamps.end(), lamp.begin(), lamp.end());
        work.overlayPair(shell, placed(convexHull(lamps)).grown(0.014f),
                         face.bumper == Bumper::Chrome ? kSteel : kGlossBlack, lensLayer - 1);
    }
    for (const Outline& lamp : face.tailLamps) {
        if (work.detailed && !paneled) work.overlayPair(shell, placed(lamp).grown(0.014f), kGlossBlack, 2);
        work.lamps(kBrakeLamp, shell, placed(lamp), lensLayer);
    }
    work.lamps(kRightIndicator, shell, placed(face.tailIndicator), lensLayer);
    fitBumper(work, shell, tail, face.bumper, -1);
    // A panelled tail carries its plate in the middle of the panel, between the lamps; any other tail, over the bumper.
    const float lowY = tail.bottom + 0.3f;
    float plateY = lowY;
    // Asks for the outline rather than `paneled`, so the plate keeps its height when the vehicle
    // is drawn simply.
    if (!face.tailPanel.empty()) {
        const Rect panel = extentOf(placed(face.tailPanel).outline);
        plateY = 0.5f * (panel.min.y + panel.max.y);
    }
    fitPlate(work, {0, plateY, tail.z - 0.012f}, -1);
    if (!work.detailed) return;
    // In plain units, not half widths: the lamp starts at 0.29, clear of the plate's edge at 0.22.
    work.lamps(kReverseLamp, shell, {View::Rear, rectangle({0.29f, lowY - 0.03f}, {0.42f, lowY + 0.03f})});
    work.solid(kChrome).cylinder({0.5f, tail.bottom + 0.03f, tail.z + 0.4f},
                                 {0.5f, tail.bottom + 0.03f, tail.z + 0.01f}, 0.04f, 8);
}

void fitPlate(Coachwork& work, Vec3 centre, float facing) {
    constexpr Vec2 kSize{0.44f, 0.12f};
    MeshBuilder& builder = work.solid(kWhiteEnamel);
    // The plate is modelled facing -z, so one for the front is turned round.
    const auto placed = builder.at(centre, facing > 0 ? 180 : 0);
    if (work.detailed) {
        // The box reaches inwards from z = 0, and the frame then moves out by 0.004 so that the
        // letters lie in front of its face.
        builder.box({0, 0, 0.03f}, {kSize, 0.06f}).translate({0, 0, -0.004f});
    } else {
        builder.panel(rectangle(-kSize / 2.f, kSize / 2.f), -0.01f).translate({0, 0, -0.016f});
    }
    // Painted taller than other small words: at the least height, a plate's letters blurred to grey wherever it was
    // seen near its full size, as on the showroom's stage.
    constexpr float kPlatePixels = 24;
    work.letterPanel(kSize * 0.92f, work.design.plate, kBlackTrim.color, kPlatePixels);
}

void fitSeat(Coachwork& work, Vec3 cushion, float width, float backHeight, Color color) {
    // A side view as z and y from the cushion's top: the seat's front edge is at +0.22, and the
    // back rises behind -0.16, leaning rearwards.
    const Outline profile{{0.22f, -0.12f},
                          {0.24f, -0.02f},
                          {0.18f, 0.01f},
                          {-0.16f, 0},
                          {-0.26f, backHeight - 0.03f},
                          {-0.31f, backHeight},
                          {-0.36f, backHeight - 0.04f},
                          {-0.28f, -0.12f}};
    MeshBuilder& builder = work.solid({kMatteSlot, color});
    const auto placed = builder.at(cushion);
    builder.extrudeAcross(profile, -width / 2, width / 2);
}

void fitDashboard(Coachwork& work, Vec3 eye, float top, float frontZ, float halfWidth, bool commercial) {
    Cockpit& cockpit = work.model.cockpit;
    // The edge nearest the driver; the gauges, hub and profile are all placed from it.
    const float edge = eye.z + (commercial ? 0.98f : 0.76f);
    cockpit.eye = eye;
    cockpit.gaugeRadius = commercial ? 0.07f : 0.05f;
    cockpit.gauges = {eye.x, top + cockpit.gaugeRadius * 0.4f, edge - 0.06f};
    cockpit.steeringRadius = commercial ? 0.23f : 0.17f;
    // In degrees about x; the greater tilt lays a commercial wheel flatter.
    cockpit.steeringTilt = commercial ? 42 : 18;
    cockpit.steeringHub = {eye.x, top - (commercial ? 0.01f : 0.03f), edge - (commercial ? 0.3f : 0.2f)};
    // The measures above are set in either case, since the cockpit meshes need them even when no
    // solid dashboard is built.
    if (work.cabinOnGlass) return;

    // The profile reaches 0.11 beyond the edge, so a nearer front would fold the outline over
    // itself.
    frontZ = std::max(frontZ, edge + 0.12f);
    const Outline profile{{frontZ, top - 0.5f}, {frontZ, top - 0.02f},       {edge + 0.08f, top},
                          {edge, top - 0.05f},  {edge + 0.02f, top - 0.24f}, {edge + 0.11f, top - 0.5f}};
    work.solid({kMatteSlot, Color::hex(0x4A515E)}).extrudeAcross(profile, -halfWidth, halfWidth);
    const float radius = cockpit.gaugeRadius;
    // The housing's near face lies 0.015 behind the gauges' plane, leaving the dials in front of
    // it.
    work.block(kBlackTrim, cockpit.gauges + Vec3(0, 0, 0.115f), {radius * 5.6f, radius * 2.9f, 0.2f}, 0.04f);
    work.solid(kBlackTrim)
        .cylinder(cockpit.steeringHub, cockpit.steeringHub + Vec3(0, commercial ? -0.3f : -0.1f, 0.3f), 0.03f, 6,
                  false);
}

void fitTallMirrors(Coachwork& work, Vec3 rightMount) {
    // Without arms the head moves in until its inner edge is 0.005 from the mount, so it doesn't
    // float beside the body.
    const Vec3 head = work.detailed ? Vec3(0.27f, 0.02f, 0.1f) : Vec3(0.09f, 0, 0);
    work.bothSides([&] {
        MeshBuilder& builder = work.solid(kBlackTrim).translate(rightMount);
        work.block(kBlackTrim, head, {0.17f, 0.38f, 0.08f});
        if (!work.detailed) return;
        builder.tube(
            {{0.006f, -0.32f, 0}, head + Vec3(0, -0.27f, 0.02f), head + Vec3(0, 0.26f, 0.02f), {0.006f, 0.36f, -0.04f}},
            0.012f, 4, false);
        // The head is 0.08 deep, so this places the glass 0.002 behind its rear face, where it
        // shows.
        fitMirrorGlass(work, head - Vec3(0, 0, 0.042f), {0.12f, 0.32f});
    });
}

void fitMirrorGlass(Coachwork& work, Vec3 centre, Vec2 size) {
    // A painted reflection: sky over road.
    MeshBuilder& builder = work.solid({kChromeSlot, Color::hex(0xA9D2F5)});
    const auto placed = builder.at(centre);
    // The two halves meet at the centre's height, sky above and road below.
    builder.panel(rectangle({-size.x / 2, 0}, size / 2.f));
    builder.color(Color::hex(0x7C8592)).panel(rectangle(-size / 2.f, {size.x / 2, 0}));
}

void fitWipers(Coachwork& work, const Shell& pane, float bottom, float length) {
    if (!work.detailed) return;
    // Each blade is one length long, so a length of 0.5 covers -0.6 to -0.1 and 0.1 to 0.6.
    for (const float x : {-1.2f * length, 0.2f * length}) {
        const auto from = pane.hit(View::Front, {x, bottom + 0.002f});
        const auto to = pane.hit(View::Front, {x + length, bottom + 0.06f * length});
        // A blade with either end off the glass is left out.
        if (!from || !to) continue;
        // Lifted along the glass's normal by more than half the blade's thickness, so the blade
        // doesn't sink into a sloping pane.
        const Vec3 heel = from->position + from->normal * 0.012f, tip = to->position + to->normal * 0.012f;
        work.solid(kBlackTrim).beam(heel, tip, {0.012f, 0.012f});
        work.solid(kBlackTrim).beam(heel + Vec3(0, -0.05f, 0.02f), glm::mix(heel, tip, 0.5f), {0.01f, 0.01f});
    }
}

void fitChassis(Coachwork& work, float bottom, float top, float inset, bool underFloor) {
    const WheelLayout& wheels = work.model.wheels;
    // The track runs to the middle of a tyre, so this leaves 0.95 of a wheel's width free inside
    // each tyre. A half track of 0.75 and a width of 0.2 give 0.46.
    const float halfWidth = wheels.halfTrack - wheels.width * 1.45f;
    const Vec3 a{-halfWidth, bottom, work.marks.rear + inset}, b{halfWidth, top, work.marks.front - inset};
    MeshBuilder& chassis = work.solid(kUnderside);
    // Each quad is wound so that the cross product of its first two edges points out of the box; a
    // changed face must keep that order.
    if (underFloor) {
        // The box's faces but its top.
        chassis.quad({a.x, a.y, a.z}, {a.x, b.y, a.z}, {b.x, b.y, a.z}, {b.x, a.y, a.z})
            .quad({b.x, a.y, b.z}, {b.x, b.y, b.z}, {a.x, b.y, b.z}, {a.x, a.y, b.z})
            .quad({b.x, a.y, a.z}, {b.x, b.y, a.z}, {b.x, b.y, b.z}, {b.x, a.y, b.z})
            .quad({a.x, a.y, b.z}, {a.x, b.y, b.z}, {a.x, b.y, a.z}, {a.x, a.y, a.z})
            .quad({a.x, a.y, b.z}, {a.x, a.y, a.z}, {b.x, a.y, a.z}, {b.x, a.y, b.z});
    } else {
        chassis.boxBetween(a, b);
    }
    if (!work.detailed) return;
    // An axle through both hubs, which shows only close by.
    for (const float z : {wheels.frontZ, wheels.rearZ}) {
        const Vec3 hub{wheels.halfTrack, wheels.radius, z};
        work.solid(kUnderside).cylinder(hub * Vec3(-1, 1, 1), hub, wheels.radius * 0.16f, 6, false);
    }
}

WheelLayout layWheels(WheelLayout wheels, float halfWidth) {

    // Zero stands for a track not yet set. A half width of 0.9 and wheels 0.2 wide give 0.8, which
    // puts the outer face back at 0.9.
    if (wheels.halfTrack == 0) wheels.halfTrack = halfWidth - wheels.width / 2;
    return wheels;
}

} // namespace kb::art::vehicles
