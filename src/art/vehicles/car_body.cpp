/*
 * Turns a car's dimensions into a finished model by way of two volumes, a lower hull and a cabin
 * standing in it. Both become shells that the steps of one builder cut, glaze and decorate in
 * turn, and that are handed to the coachwork once the cutting is done. Along the way the builder
 * fills in the landmarks and the model's seats, size and anchors, which later steps read back, so
 * the order of the steps matters. A detailed car gets a hollow interior and doors; a plain one
 * keeps its closed deck but still records its seats.
 */
#include "art/vehicles/car_body.hpp"

#include "art/vehicles/fittings.hpp"

namespace kb::art::vehicles {
namespace {

using namespace finish;

constexpr Color kHeadlining = Color::hex(0x8D929B);
// Seats of a roofed car and the inner side of its doors; the seats of an open car take kLeather
// instead.
constexpr Color kUpholstery = Color::hex(0x565C69);
constexpr Color kLeather = Color::hex(0xC28F5A);

// One roundness drives nearly all the curves, so a single number moves a car from boxy to soft: at
// 0.5 the side radius is 0.08 + 0.1 = 0.18 and the roof radius 0.11. A larger endsRound overrides
// the radii of nose and tail. With mudguards the nose narrows by 0.24 and has no bow, which leaves
// room for the separate wings.
Volume hullOf(const CarShape& shape) {
    const float round = shape.roundness;
    return {.rear = -shape.length / 2,
            .front = shape.length / 2,
            .bottom = shape.sill,
            .top = shape.deck,
            .halfWidth = shape.width / 2,
            .sideRadius = 0.08f + 0.2f * round,
            .roofRadius = 0.05f + 0.12f * round,
            .sillRadius = 0.1f,
            .endsRadius = shape.endsRound,
            .noseRadius = std::max(0.08f + 0.24f * round, shape.endsRound),
            .tailRadius = std::max(0.07f + 0.16f * round, shape.endsRound),
            .tumble = 0.03f + 0.04f * round,
            .waist = 0.45f,
            .noseTaper = shape.mudguards ? 0.24f : 0.03f + 0.09f * round,
            .tailTaper = 0.01f + 0.06f * round,
            .frontRake = 0.03f + 0.05f * round,
            .rearRake = 0.03f,
            .rakeCurve = 2.5f,
            .frontBow = shape.mudguards ? 0 : 0.05f + 0.13f * round,
            .rearBow = std::max(0.01f + 0.07f * round, 0.4f * shape.endsRound),
            .crown = 0.01f + 0.02f * round};
}

// Sized from the hull so that the two always overlap. The foot lies below the lower of the deck's
// heights at the cabin's ends, by 0.04 plus 0.6 of the hull's roof radius: 0.106 at a radius of
// 0.11.
Volume cabinOf(const CarShape& shape, const Volume& hull) {
    const float round = shape.roundness;
    const float base =
        std::min(hull.topAt(shape.cabinRear), hull.topAt(shape.cabinFront)) - 0.04f - hull.roofRadius * 0.6f;
    // A cabin ending within 0.2 of the tail, as on a van or an estate, narrows with the hull
    // there, so that their sides stay in line.
    const bool reachesTail = shape.cabinRear < hull.rear + 0.2f;
    return {.rear = shape.cabinRear,
            .front = shape.cabinFront,
            .bottom = base,
            .top = shape.roof,
            .halfWidth = hull.halfWidth - hull.tumble - hull.sideRadius * 0.12f,
            .sideRadius = 0.08f + 0.13f * round,
            .roofRadius = 0.05f + 0.07f * round,
            .noseRadius = 0.07f + 0.12f * round,
            .tailRadius = 0.07f + 0.15f * round,
            .tumble = std::min(0.2f, 0.07f + 0.16f * round + 0.04f * shape.frontRake),
            .waist = -0.5f,
            .noseTaper = shape.mudguards ? 0.02f : 0.02f + 0.03f * round,
            .tailTaper = reachesTail ? hull.tailTaper + 0.01f : 0.03f + 0.05f * round,
            .frontRake = shape.frontRake,
            .rearRake = shape.rearRake,
            .frontBow = 0.03f + 0.14f * round,
            .rearBow = hull.rearBow + 0.03f,
            .crown = hull.crown};
}

/// Builds one car; the steps share its volumes and shells.
class CarBuilder {
public:
    // Members are initialised in the order of their declaration, whatever the order here: cabin_
    // needs hull_, and upper_ needs both cabin_ and roofFinish_. Keep the declarations in that
    // order.
    CarBuilder(Coachwork& work, const CarShape& shape)
        : work_(work), shape_(shape), hull_(hullOf(shape)), cabin_(cabinOf(shape, hull_)),
          roofFinish_(work.design.has("contrast_roof") ? work.accent() : kPaint),
          lower_(work.shell(hull_, kPaint, {.across = 3, .up = 2, .along = 9})),
          upper_(work.shell(cabin_, roofFinish_, {.across = 3, .up = 2, .along = 3})) {}

    // Wheels come first because markOut() and fitMudguards() read their track from the model.
    // Doors come after furnish(), which works out the driver's eye that they are placed by, and
    // after markOut(), which sets the belt.
    void build() {
        work_.model.wheels = layWheels(shape_.wheels, hull_.halfWidth + (work_.detailed ? -0.025f : 0.005f));
        markOut();
        // Must run before glazeCabin(). On an open car that step leaves of upper_ little more than
        // the windscreen, down to 0.025 below the belt, and hollowOut() probes it 0.055 below.
        if (work_.detailed) hollowOut();
        glazeCabin();
        furnish();
        fitEnds();
        fitMirrors();
        if (shape_.load == CarLoad::Bed) fitBed();
        // Separate wings stand clear of the body, so such a car has no arches cut in its sides.
        if (shape_.mudguards) {
            fitMudguards();
        } else {
            work_.cutArches(lower_, work_.design.has("cladding") ? kPlastic : kPaint,
                            work_.design.has("cladding") ? 0.09f : 0.05f);
        }
        if (work_.detailed) fitDoors();
        fitChassis(work_, std::min(shape_.sill + 0.02f, shape_.wheels.radius * 1.1f), shape_.sill + 0.16f, 0.4f);

        work_.keep(lower_);
        work_.keep(upper_);
        work_.marks.flank = lower_;
        work_.marks.top = open() ? lower_ : Shell(lower_).add(upper_);
        // Comes after the landmarks are assigned, since it adds its walls to flank and top; run
        // earlier, they would be overwritten.
        if (shape_.load == CarLoad::Box) fitBox();
    }

private:
    // Shares run from 0 at the cabin's rear to 1 at its front. The belt is the deck's height where
    // the cabin's side stands, plus 15 mm, so the glass starts just clear of the deck.
    float beltAt(float along) const { return hull_.topAt(cabin_.sidePoint(along, 0.2f).z) + 0.015f; }
    bool open() const { return shape_.roofKind == CarRoof::Open; }
    /// Tall vans keep a band of metal above their windows.
    float windowTop(float along) const { return std::min(cabin_.sidePoint(along, 1).y + 0.01f, beltAt(along) + 0.66f); }

    /// The (z, y) outline of the side windows between two shares of the cabin.
    Outline sideWindow(float from, float to) const {
        // Looks the side up by height instead of by share, so each corner lies on the leaning edge
        // of the cabin at exactly the height asked for.
        const auto corner = [&](float along, float y) { return project(View::Sides, cabin_.sidePointAt(along, y)); };
        Outline outline{corner(from, beltAt(from)), corner(to, beltAt(to)), corner(to, windowTop(to))};
        const Vec2 rearTop = corner(from, windowTop(from)),
                   middleTop = corner((from + to) / 2, windowTop((from + to) / 2));
        // An arched roof needs a fifth point. It is added only when it rises over 10 mm above the
        // mean of its neighbours: with ends at 1.40 and 1.44 it must pass 1.43. It goes in between
        // the two top corners, or the outline would cross itself.
        if (work_.detailed && middleTop.y > (rearTop.y + outline.back().y) / 2 + 0.01f) outline.push_back(middleTop);
        outline.push_back(rearTop);
        return outline;
    }

    Stencil endWindow(View view) const {
        const float along = view == View::Front ? 1 : 0;
        const float bottom = beltAt(along) + 0.02f, top = windowTop(along) + (view == View::Front ? 0.015f : 0);
        // The rear window keeps further from the corners than the windscreen. At a side radius of
        // 0.145 the insets are about 0.112 and 0.045.
        const float inset = cabin_.sideRadius * (view == View::Front ? 0.14f : 0.6f) + 0.025f;
        const float low = cabin_.sidePointAt(along, bottom).x - inset,
                    high = cabin_.sidePointAt(along, top).x - inset - 0.02f;
        return {view, roundCorners({{-low, bottom}, {low, bottom}, {high, top}, {-high, top}}, 0.05f,
                                   work_.detailed ? 1 : 0)};
    }

    void markOut() {
        Landmarks& marks = work_.marks;
        const WheelLayout& wheels = shape_.wheels;
        marks.hull = hull_;
        marks.cabin = cabin_;
        marks.front = hull_.front;
        marks.rear = hull_.rear;
        marks.sill = shape_.sill;
        marks.belt = std::min(beltAt(0.5f), beltAt(1)) - hull_.roofRadius;
        marks.roofFront = cabin_.sidePoint(1, 1).z;
        marks.roofRear = cabin_.sidePoint(0, 1).z;
        // The banner fills the flank between the wheel arches. Its half height is 24% of the space
        // from sill to belt, at most 0.17: a sill of 0.3 and a belt of 0.8 give 0.12, so it runs
        // from 0.43 to 0.67.
        const float clear = wheels.archRadius() + 0.12f, middle = (marks.sill + marks.belt) / 2;
        const float height = std::min(0.17f, (marks.belt - marks.sill) * 0.24f);
        marks.banner = {{wheels.rearZ + clear, middle - height}, {wheels.frontZ - clear, middle + height}};
        // A car's low roof keeps its cabin darker than a bus's.
        work_.cabinTint = {
            .seats = open() ? kLeather : kUpholstery, .lining = kHeadlining.shaded(0.75f), .seatsRise = seatsRise()};

        VehicleModel& model = work_.model;
        // Wheels set outside the body, as under mudguards, can be wider than the shape, so the
        // larger of the two counts.
        model.size = {std::max(shape_.width, 2 * model.wheels.halfTrack + wheels.width - 0.04f), cabin_.peak(),
                      shape_.length};
        model.bonnetView = {0, hull_.topAt(cabin_.front) + 0.38f, cabin_.front - 0.1f};
        // With more than 0.09 of deck behind the cabin a spoiler sits on the boot, 0.25 from the
        // tail; otherwise it goes at the rear edge of the roof.
        const bool hasBoot = shape_.cabinRear > hull_.rear + 0.09f;
        model.spoilerAnchor = hasBoot ? Vec3(0, hull_.topAt(hull_.rear + 0.25f) - 0.02f, hull_.rear + 0.25f)
                                      : Vec3(0, cabin_.top.front() - 0.03f, marks.roofRear - 0.05f);
    }

    /// Opens the deck between two places and hangs a trough in it.
    void sinkWell(float rear, float front, float halfWidth, float floor, Finish finish) {
        constexpr int kSteps = 4;
        Points rim, base;
        for (int i = 0; i <= kSteps; ++i) {
            const float z = glm::mix(rear, front, float(i) / kSteps);
            // The rim follows the real, curved deck, and where the probe misses it falls back on
            // the hull's height at that z. This has to happen before the cut below, after which
            // there is no deck left to hit.
            rim.emplace_back(halfWidth,
                             lower_.hit(View::Top, {halfWidth, z}).value_or(Vertex{{0, hull_.topAt(z), 0}}).position.y,
                             z);
            base.emplace_back(halfWidth, floor, z);
        }
        lower_.cut({View::Top, rectangle({-halfWidth, rear}, {halfWidth, front})});
        work_.bothSides([&] {
            work_.solid(finish).sheet({rim, base});
            // The end walls stop at x = 0, where they meet their mirror images. The floor spans
            // both sides already, so it is laid once, outside bothSides().
            work_.solid(finish).quad(base.front(), rim.front(), {0, hull_.topAt(rear), rear}, {0, floor, rear});
            work_.solid(finish).quad({0, floor, front}, {0, hull_.topAt(front), front}, rim.back(), base.back());
        });
        work_.solid(finish).floor(rectangle({-halfWidth, rear}, {halfWidth, front}), floor);
    }

    void hollowOut() {
        const Vec3 rear = cabin_.sidePointAt(0, beltAt(0)), front = cabin_.sidePointAt(1, beltAt(1));
        const float halfWidth = std::min(rear.x, front.x);
        sinkWell(rear.z + 0.1f, front.z - 0.05f, halfWidth - 0.06f, shape_.sill + 0.17f, kPlastic);

        // What is left of the deck under the glass is trim, not paint.
        Outline footprint{{halfWidth + 0.012f, rear.z}, {halfWidth + 0.012f, front.z + 0.04f}};
        // These probes trace the curved foot of the windscreen from side to middle. A probe that
        // misses adds no point, and the hull around the rest still closes.
        for (const float share : {0.88f, 0.7f, 0.4f, 0.1f}) {
            if (const auto foot = upper_.hit(View::Front, {share * halfWidth, beltAt(1) - 0.055f}))
                footprint.push_back(project(View::Top, foot->position));
        }

        // The covered deck is removed from lower_ and kept again as trim, so paint and trim never
        // share a surface. The well is already open by now, so only the rim around it is
        // refinished.
        work_.keep(lower_.cut({View::Top, convexHull(mirroredAcross(footprint))}).refinish(kPlastic));
        work_.solid(kUnderside)
            .floor(rectangle({0.1f - hull_.halfWidth, shape_.wheels.rearZ + 0.5f},
                             {hull_.halfWidth - 0.1f, shape_.wheels.frontZ - 0.5f}),
                   shape_.sill + 0.1f);
    }

    void glazeCabin() {
        const Stencil windscreen = endWindow(View::Front);
        if (open()) {
            // The cabin is reduced to a steel frame 0.045 wide around the windscreen; side and
            // rear windows are skipped by the return below.
            upper_ = upper_.copy(windscreen.grown(0.045f)).refinish(kSteel);
            work_.glaze(upper_, windscreen, 0);
            work_.line(upper_, kBlackTrim.color);
            return;
        }
        fitWipers(work_, work_.glaze(upper_, windscreen, 0.02f), extentOf(windscreen.outline).min.y, 0.45f);
        // The box covers the cabin's rear, so no window is made there.
        if (shape_.load != CarLoad::Box) work_.glaze(upper_, endWindow(View::Rear), 0.02f);
        const Finish frame = work_.design.has("chrome_trim") ? kChrome : kGlossBlack;
        const Shell panes = work_.glaze(upper_, {View::Sides, sideWindow(shape_.glazedFrom, 0.995f)}, 0.02f, frame);
        for (const float share : shape_.pillars) {
            const float z = cabin_.sidePoint(share, 0.5f).z;
            // A strip of the panes 80 mm wide, raised 6 mm so that it does not flicker against the
            // glass. It takes the roof's finish on boxy cars without cladding and gloss black on
            // the others.
            Shell pillar = panes.copy({View::Sides, rectangle({z - 0.04f, 0}, {z + 0.04f, cabin_.peak()})});
            work_.line(pillar, kHeadlining);
            work_.keep(pillar.lift(0.006f).refinish(
                shape_.roundness < 0.42f && !work_.design.has("cladding") ? roofFinish_ : kGlossBlack));
        }
        work_.line(upper_, kHeadlining);
    }

    // The eye sits 0.33 above the belt but at least 0.09 below the top of the glass. With a belt
    // of 1.0 and a window top of 1.38 it is at 1.29, and seatsRise() then gives 0.09.
    float eyeHeight() const { return std::min(beltAt(1) + 0.33f, windowTop(1) - 0.09f); }
    /// How far the seats' backs reach over the foot of the windows, their headrests not counted.
    float seatsRise() const { return eyeHeight() - 0.2f - beltAt(1); }

    void furnish() {
        constexpr float kRowPitch = 0.88f;
        const Vec3 screenFoot = cabin_.sidePointAt(1, beltAt(1)), screenHead = cabin_.sidePoint(1, 1);
        const float eyeY = eyeHeight();
        const float dashTop = std::min(beltAt(1) - 0.02f, eyeY - 0.27f);
        // The driver sits on the negative x side. The eye keeps 0.88 behind the foot of the screen
        // and 0.25 behind its head, whichever is further back: with the foot at 0.9 and the head
        // at 0.1 it is at -0.15.
        const Vec3 eye{-0.42f * screenFoot.x, eyeY, std::min(screenFoot.z - 0.88f, screenHead.z - 0.25f)};
        fitDashboard(work_, eye, dashTop, screenFoot.z, screenFoot.x - 0.07f, false);
        // The cushion is 0.68 below the eye, but never less than 0.24 above the sill, which keeps
        // it 0.07 over the floor of the well. In a low car the back gets shorter instead.
        const float cushion = std::max(eye.y - 0.68f, shape_.sill + 0.24f), width = screenFoot.x * 0.6f;
        for (int row = 0; row < shape_.seatRows; ++row) {
            for (const float x : {eye.x, -eye.x}) {
                const Vec3 seat{x, cushion, eye.z + 0.05f - kRowPitch * float(row)};
                // A further row is dropped when its back would pass through the cabin's rear at
                // shoulder height. The front row is always fitted.
                if (row > 0 && seat.z - 0.3f < cabin_.sidePointAt(0, eye.y - 0.2f).z) continue;
                // The driver's own place, in row 0 at negative x, is left out of the model's
                // seats. The others are recorded before the check for detail, so a plain car
                // offers the same seats.
                if (row > 0 || x > 0) work_.model.seats.push_back(seat);
                if (!work_.detailed) continue;
                const Color color = open() ? kLeather : kUpholstery;
                const float back = eye.y - cushion - 0.2f;
                fitSeat(work_, seat, width, back, color);
                if (row == 0)
                    work_.block({kMatteSlot, color}, seat + Vec3(0, back + 0.08f, -0.31f), {0.24f, 0.17f, 0.1f}, 0.04f);
            }
        }
        work_.model.entrance = {work_.model.size.x / 2, 0, eye.z + 0.15f};
    }

    void fitEnds() {
        // Each end gets the half-width left after the hull's taper, less 0.03, and the deck's
        // height at that end: the tops run from rear to front, so back() is the nose.
        fitFace(work_, lower_,
                {hull_.halfWidth - hull_.noseTaper - 0.03f, shape_.sill, shape_.deck.back(), hull_.front});
        fitTail(work_, lower_,
                {hull_.halfWidth - hull_.tailTaper - 0.03f, shape_.sill, shape_.deck.front(), hull_.rear});
    }

    void fitMirrors() {
        const Vec3 mount = cabin_.sidePointAt(1, beltAt(1)) + Vec3(0, 0.06f, -0.12f);
        const float height = shape_.deck.front() > 1.1f ? 0.19f : 0.11f;
        work_.bothSides([&] {
            // The offset has to stay in scope: the pieces below are given relative to the mount.
            const auto placed = work_.solid(kBlackTrim).at(mount);
            work_.block(work_.design.has("cladding") ? kPlastic : kPaint, {0.12f, 0.02f, 0}, {0.17f, height, 0.08f},
                        0.026f);
            if (!work_.detailed) return;
            work_.solid(kBlackTrim).beam({0, -0.09f, 0.01f}, {0.08f, -0.01f, 0.01f}, {0.04f, 0.022f});
            fitMirrorGlass(work_, {0.12f, 0.02f, -0.042f}, {0.115f, height - 0.05f});
        });
    }

    void fitBed() {
        const float rear = hull_.rear + 0.17f, front = cabin_.rear - 0.06f, halfWidth = hull_.halfWidth - 0.17f;
        if (work_.detailed) {
            // The floor clears the wheels, whose tops are at twice their radius: 0.4 gives 0.88. A
            // plain car has the bed painted on the deck instead of sunk into it.
            sinkWell(rear, front, halfWidth, std::max(shape_.wheels.radius * 2.2f, shape_.sill + 0.3f), kPlastic);
        } else {
            work_.overlay(lower_, {View::Top, rectangle({-halfWidth, rear}, {halfWidth, front})}, kPlastic);
        }
    }

    /// The tall rear compartment of an ambulance. It takes over the lettering and the roof from the cab.
    void fitBox() {
        Landmarks& marks = work_.marks;
        // Overlaps the cab on all joints: 0.12 forward into the cabin and 0.09 down into the deck,
        // and it stands 0.04 proud of each side.
        const Volume box{.rear = hull_.rear - 0.01f,
                         .front = cabin_.rear + 0.12f,
                         .bottom = hull_.top.front() - 0.09f,
                         .top = {cabin_.peak() + 0.6f},
                         .halfWidth = hull_.halfWidth + 0.04f,
                         .sideRadius = 0.1f,
                         .roofRadius = 0.1f,
                         .noseRadius = 0.1f,
                         .tailRadius = 0.1f};
        const Shell walls = work_.shell(box, kPaint);
        work_.keep(walls);
        const Stencil window{View::Rear,
                             roundedRectangle({0.12f, box.bottom + 0.55f}, {0.68f, box.peak() - 0.38f}, 0.06f)};
        work_.overlayPair(walls, window, {kEnamelSlot, kGlass.color});
        work_.overlay(walls, {View::Rear, rectangle({-0.008f, 0}, {0.008f, box.peak() - 0.2f})}, kSeam);
        for (const float z : {box.rear, box.front}) work_.beacons({0.7f, box.peak() - 0.19f, z}, {0.3f, 0.13f, 0.08f});
        marks.flank.add(walls);
        marks.top.add(walls);
        // Replaces the banner and the height that markOut() took from the cab, which is now 0.6
        // lower than the box.
        marks.banner = {{box.rear + 0.3f, box.bottom + 0.45f}, {box.front - 0.3f, box.bottom + 0.95f}};
        work_.model.size.y = box.peak();
    }

    /// Swept wings and running boards.
    void fitMudguards() {
        // Taken from the model, because the shape's half track may be 0 for flush wheels.
        const WheelLayout& wheels = work_.model.wheels;
        const float inner = hull_.halfWidth - hull_.noseTaper - 0.05f, outer = wheels.halfTrack + 0.15f,
                    board = shape_.sill;
        const float radius = wheels.radius + 0.1f, hub = wheels.radius;
        Outline path;
        // Angles start at the front of the wheel and pass over its top, so the path runs steadily
        // from nose to tail. The running board needs axles more than 1.23 plus the arc's radius
        // apart, or the path would double back.
        const auto arc = [&](float z, float from, float to) {
            for (int i = 0; i <= 6; ++i) {
                const float angle = glm::mix(from, to, float(i) / 6) * kDegToRad;
                path.emplace_back(z + radius * std::cos(angle), hub + radius * std::sin(angle));
            }
        };
        arc(wheels.frontZ, 15, 120);
        path.insert(path.end(), {{wheels.frontZ - 0.75f, board + 0.14f},
                                 {wheels.frontZ - 1.15f, board},
                                 {wheels.rearZ + radius + 0.08f, board}});
        arc(wheels.rearZ, 15, 160);
        path.emplace_back(wheels.rearZ - radius - 0.16f, board - 0.04f);
        std::vector<Points> rings;
        for (const Vec2& step : path) {
            // A closed section: over the top from the body to a lip 0.07 lower at the outer edge,
            // then back underneath. Each ring has the same five points in the same order, as the
            // loft joins them one to one.
            rings.push_back({{inner, step.y, step.x},
                             {wheels.halfTrack, step.y + 0.04f, step.x},
                             {outer - 0.04f, step.y + 0.01f, step.x},
                             {outer, step.y - 0.07f, step.x},
                             {inner, step.y - 0.05f, step.x}});
        }
        work_.bothSides([&] { work_.solid(work_.accent()).loft(rings); });
        work_.roundLamps(kHeadLamp, {0.53f, shape_.deck.back() - 0.19f, hull_.front - 0.2f}, 1, 0.115f, kChrome);
    }

    void fitDoors() {
        const WheelLayout& wheels = shape_.wheels;
        // A sill below the top of the wheel means the arch bites into the door's space, so the
        // front edge stays 0.1 behind it.
        const bool onArches = shape_.sill < 2 * wheels.radius;
        const float front =
            std::min(cabin_.sidePointAt(1, beltAt(1)).z, wheels.frontZ - (onArches ? wheels.archRadius() + 0.1f : 0));
        // With one row or no pillars the door ends 0.25 behind the eye. Otherwise it ends at the
        // last pillar listed, so the order of that list matters.
        const float rear = shape_.pillars.empty() || shape_.seatRows == 1
                               ? work_.model.cockpit.eye.z - 0.25f
                               : cabin_.sidePoint(shape_.pillars.back(), 0.5f).z;
        const float bottom = shape_.sill + 0.12f, top = cabin_.peak();
        // A shut line 16 mm across: at 10 mm it was under a pixel wide from the chasing camera, and the rasteriser
        // broke it into a dotted line down the door.
        constexpr float kShutLine = 0.008f;
        // Widening by kShutLine on each side turns a line without width into a strip 16 mm across
        // and makes the three strips meet at the corners.
        const auto seam = [&](Vec2 from, Vec2 to) {
            work_.overlay(lower_, {View::Sides, rectangle(from - kShutLine, to + kShutLine)}, kSeam, 3);
        };
        seam({front, bottom}, {front, top});
        seam({rear, bottom}, {rear, top});
        seam({rear, bottom}, {front, bottom});
        const float handleY = work_.marks.belt - 0.06f;
        std::vector handles{rear + 0.16f};
        // The second handle belongs to a rear door, which only a car with two rows and a pillar
        // has.
        if (shape_.seatRows == 2 && !shape_.pillars.empty()) handles.push_back(rear - 0.72f);
        for (const float z : handles) {
            work_.overlay(lower_,
                          {View::Sides,
                           roundedRectangle({z - 0.08f, handleY - 0.016f}, {z + 0.08f, handleY + 0.016f}, 0.015f, 1)},
                          work_.design.has("cladding") ? kBlackTrim : kSteel, 5);
        }
        const Outline door = rectangle({rear, bottom}, {front, work_.marks.belt + 0.02f});
        work_.line(lower_.copy({View::Sides, door}), kUpholstery);
        work_.hingeSideDoors(door, hull_.halfWidth - hull_.tumble - hull_.sideRadius * 0.4f - 0.06f);
    }

    // Both are held by reference, so the builder must not outlive the call that made it.
    Coachwork& work_;
    const CarShape& shape_;
    const Volume hull_, cabin_;
    const Finish roofFinish_;
    // Changed by nearly every step; build() hands them over only when no cuts remain.
    Shell lower_, upper_;
};

} // namespace

void buildCar(Coachwork& work, const CarShape& shape) { CarBuilder(work, shape).build(); }

} // namespace kb::art::vehicles
