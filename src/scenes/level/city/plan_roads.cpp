#include "art/city/nature.hpp"
#include "art/paint/painter.hpp"
#include "scenes/level/city/city_plan.hpp"

// Asphalt, kerbs, pavements, islands and bridges.
namespace kb::scenes {
namespace {

using namespace art;

constexpr float kGutter = 0.4f;
constexpr float kMedianSetback = 6; // from a junction's mouth, clear of its zebra
constexpr Color kKerbColor = Color::hex(0xE9E6DF);
// The gutter darkens towards the kerb, where grit and the dust of the road settle and the rain runs.
constexpr Color kGutterOpen = kWhite.shaded(0.93f), kGutterSilt = Color::hex(0xB3ACA2);
constexpr Color kTroddenLawn{1.14f, 1.f, 1.02f}, kLushLawn{0.84f, 0.84f, 0.94f};
// Tar laid afresh, of the worn tar's tone, and how far its joint with the old runs, m: a few hundredths darker, so
// that a stretch reads as newer tar with crisp joints; a fifth darker, its joint read as a seam across the road.
constexpr float kFreshTar = 0.935f, kRelaidJoint = 0.15f;
// How much of the lanes' wear across the road is worn into tar laid afresh.
constexpr float kFreshWear = 0.75f;

/// A kerb on a line, with the road on its left and `width` of raised ground on its right.
void addKerb(CityDraft& city, const Polyline& line, int topSlot, float width) {
    if (line.empty()) return;
    Surface* solid = &city.regionAt(line.pointAt(line.length() / 2)).kerbs;
    addRibbon(city, slot::Kerb, line, {0, 0}, {kKerbFace, kKerbHeight}, kKerbColor.shaded(0.85f), solid);
    addRibbon(city, slot::Kerb, line, {kKerbFace, kKerbHeight}, {kKerbStoneBreadth, kKerbHeight}, kKerbColor, solid);
    // A lawn behind a kerb is trodden and dusty along it, paler and duller, and lusher and darker towards its middle,
    // in the shade of a median's trees.
    const bool isLawn = topSlot == slot::Grass;
    addRibbon(city, topSlot, line, {kKerbStoneBreadth, kKerbHeight}, {width, kKerbHeight},
              isLawn ? kTroddenLawn : kWhite, isLawn ? kLushLawn : kWhite, solid);
}

void addPavement(CityDraft& city, const Polyline& kerb) {
    addKerb(city, kerb, slot::Paving, kPavementWidth);
    addRibbon(city, slot::Plain, kerb, {kPavementWidth, kKerbHeight}, {kPavementWidth + 0.2f, kGroundLevel},
              kKerbColor.shaded(0.8f));
    city.ground.takeAlong(kerb, -1, kPavementWidth);
}

/// A country road's pavement: slabs as wide as its walkers and roadside posts need, and beyond them a raised verge of
/// grass, worn and dusty along the slabs' edge, where feet and wheels stray and the road's rain runs, and lush at its
/// outer edge, where it falls to the land's lawn. The town's full breadth of slabs read along a country road as a
/// street's pavement in the fields.
void addCountryPavement(CityDraft& city, const Polyline& kerb) {
    constexpr float kSlabs = 2.6f; // m from the gutter; the walking line is 2.1 m out
    constexpr Color kWorn{1.35f, 1.08f, 0.68f}, kLush{0.92f, 0.96f, 0.94f};
    Surface* solid = &city.regionAt(kerb.pointAt(kerb.length() / 2)).kerbs;
    addKerb(city, kerb, slot::Paving, kSlabs);
    addRibbon(city, slot::Grass, kerb, {kSlabs, kKerbHeight}, {kPavementWidth, kKerbHeight}, kWorn, kLush, solid);
    addRibbon(city, slot::Grass, kerb, {kPavementWidth, kKerbHeight}, {kPavementWidth + 0.2f, kGroundLevel},
              kLush.shaded(0.85f));
    city.ground.takeAlong(kerb, -1, kPavementWidth);
}

/// Lengthens a curve a little at both ends, along given directions, so that what runs beside it meets the straights.
Polyline squaredOff(const Polyline& curve, Vec3 in, Vec3 out) {
    constexpr float kLead = 0.05f;
    Polyline line;
    line.add(curve.points().front() - in * kLead);
    line.append(curve);
    line.add(curve.points().back() + out * kLead);
    return line;
}

void addMedian(CityDraft& city, const Road& road) {
    const float half = road.medianHalfWidth();
    const Polyline middle = road.centre.slice(kMedianSetback + half, road.centre.length() - kMedianSetback - half);
    Polyline edge;
    for (const Polyline& side : {middle, middle.reversed()}) {
        edge.append(side.offset(-half));
        const RoadPose end = side.poseAt(side.length());
        edge.append(arcAbout(end.position, half, end.heading - 90, 180));
    }
    addKerb(city, edge, road.rise > 0 ? slot::Paving : slot::Grass, half + 0.02f);
    if (road.rise > 0) return;
    for (float along = 12; along < middle.length() - 8; along += 17) {
        const RoadPose spot = middle.poseAt(along);
        const Vec2 at{spot.position.x, spot.position.z};
        city.place(tree(Tree::Poplar, at), spot.turned(along * 20), treeScale(0.75f, at));
    }
}

/// A parapet and the wall under it, on the right of a bridge's deck. Over the water only the deck's edge is left.
void addBridgeSide(Sketch& s, const Polyline& edge, Vec2 riverBanks) {
    constexpr float kParapet = 1.05f, kDeck = 0.9f;
    const std::vector<Vec3>& points = edge.points();
    for (size_t i = 1; i < points.size(); ++i) {
        const Vec3 a = points[i - 1], b = points[i];
        if (std::max(a.y, b.y) < 0.05f) continue;
        const bool isOverWater = (a.x + b.x) / 2 > riverBanks.x && (a.x + b.x) / 2 < riverBanks.y;
        const auto section = [&](Vec3 at) {
            const Vec3 foot = isOverWater ? at - kUp * kDeck : flattened(at) - kUp * 2.f;
            const Vec3 out = RoadPose::facing({}, b - a).right() * 0.5f;
            return Points{foot, at + kUp * kParapet, at + kUp * kParapet + out, foot + out};
        };
        s.shell.slot(slot::Plain).color(colors::kStone).flat().loft({section(a), section(b)});
        s.solid(grown({glm::min(fromAbove(a), fromAbove(b)), glm::max(fromAbove(a), fromAbove(b))}, 0.25f),
                std::max(a.y, b.y) + kParapet);
    }
}

void addBridgeArch(Sketch& s, const Polyline& edge, Color paint) {
    constexpr float kSpan = 76, kRise = 13;
    constexpr int kPanels = 12;
    Points arch;
    for (int i = 0; i <= kPanels; ++i) {
        const float t = 2.f * i / kPanels - 1;
        const Vec3 deck = edge.pointAt(edge.length() / 2 + t * kSpan / 2);
        arch.push_back(deck + kUp * (0.5f + kRise * (1 - t * t)));
        // Thick enough to stay a pixel or two wide down the road, so that by night, lit against the dark sky, a hanger
        // seen at a slant reads as a line rather than a row of broken dashes; a little short of white, so as to glare
        // less.
        if (i > 0 && i < kPanels)
            s.shell.slot(slot::Lamp).color(colors::kChalk.shaded(0.72f)).cylinder(deck, arch.back(), 0.14f, 3, false);
    }
    s.shell.slot(slot::Plain).color(paint).tube(arch, 0.6f, 4, false);
}

void addBridge(CityDraft& city, const Road& road) {
    const Vec3 middle = flattened(road.centre.pointAt(road.centre.length() / 2));
    Polyline centre;
    for (const Vec3& point : road.centre.points()) centre.add(point - middle);
    Sketch s;
    for (const Polyline& side : {centre, centre.reversed()}) {
        const Polyline edge = side.offset(road.halfWidth() + kPavementWidth);
        addBridgeSide(s, edge, city.scenery.riverBanks - middle.x);
        addBridgeArch(s, edge.offset(0.25f), road.kind == RoadKind::Dual ? colors::kRed : colors::kBlue);
    }
    city.place(city.keep(s.finish({})), {middle});
}

/// A tone of the tar across a road, `across` m right of its centre line.
struct Wear {
    float across;
    Color tint;
};

int lanesEachWay(const Road& road) { return road.kind == RoadKind::Dual ? 2 : 1; }

/// The tar's tones across a road between its gutters: paler along the lines, where wheels seldom run, and darker
/// towards the lane's middle, where the wheels run and polish it and the oil drips, so that a lane reads as worn down
/// its length without a stripe; its middle's tone wanders along it (`wearAlong`). The picture's grain repeats every
/// few metres; these tones run the length of the road. Two darker wheel paths with a paler middle, as dark as two
/// thirds of the lines' tone, read near by as a pale stripe down each lane between two long streaks, in twice the
/// triangles.
std::vector<Wear> wearAcross(const Road& road) {
    constexpr Color kPolished{0.73f, 0.74f, 0.78f};
    constexpr std::array<Wear, 2> kLane{{{0, kWhite}, {0.5f, kPolished}}};
    const float half = road.halfWidth() - kGutter, median = road.medianHalfWidth();
    const int lanes = lanesEachWay(road);
    std::vector<Wear> right;
    for (int lane = 0; lane < lanes; ++lane) {
        for (const Wear& wear : kLane)
            right.push_back({median + (static_cast<float>(lane) + wear.across) * kLaneWidth, wear.tint});
    }
    const float laneEnd = median + static_cast<float>(lanes) * kLaneWidth;
    right.push_back({laneEnd, kLane[0].tint});
    if (half > laneEnd + 0.05f) right.push_back({half, kLane[0].tint});
    std::vector<Wear> wear;
    for (auto it = right.rbegin(); it != right.rend(); ++it) wear.push_back({-it->across, it->tint});
    if (median == 0) wear.pop_back(); // the centre line is one point of both sides
    wear.insert(wear.end(), right.begin(), right.end());
    return wear;
}

/// The lane of a road that a strip of its tar lies in: on which `side` of the centre line (-1 left, 1 right), and
/// which `lane` of that carriageway, from the middle out.
struct Strip {
    int side, lane;
};

/// The lane of a road `across` m right of its centre line; its shoulder is its outer lane's.
Strip stripAt(const Road& road, float across) {
    const int lane = static_cast<int>((std::abs(across) - road.medianHalfWidth()) / kLaneWidth);
    return {across < 0 ? -1 : 1, std::clamp(lane, 0, lanesEachWay(road) - 1)};
}

/// A stretch of a road laid afresh, from and to m along it, over the carriageway on its `side` (0 both) or only over
/// one `lane` of it (-1 all), whose joint with the old tar lies along a line.
struct Relaid {
    float from, to;
    int side, lane;

    bool covers(Strip strip) const { return (side == 0 || side == strip.side) && (lane < 0 || lane == strip.lane); }
};

/// The stretches of a road laid afresh: one every 40 to 140 m, 12 to 36 m long, each ending on one of `corners`, most
/// over one carriageway, whose joint down the middle lies under the centre line, or over one lane of two, and some
/// over the whole road. The wear of the years is scraped off with the old tar, so that a stretch reads from the
/// driving seat as a darker length of road between two straight joints, the tyres' polish only begun on it.
std::vector<Relaid> relaidStretches(int seed, const std::vector<float>& corners, int lanes) {
    Random random(static_cast<std::uint64_t>(seed) * 977 + 31);
    std::vector<Relaid> stretches;
    const float end = corners.back() - 8;
    for (float at = random.range(4.f, 60.f); at < end;) {
        const auto from = std::ranges::lower_bound(corners, at);
        const auto to = std::ranges::lower_bound(corners, *from + random.range(12.f, 36.f));
        if (to == corners.end() || *to > end) break;
        const float side = random.range(0.f, 1.f);
        Relaid stretch{*from, *to, side < 0.4f ? -1 : side < 0.8f ? 1 : 0, -1};
        if (stretch.side != 0 && lanes > 1 && random.chance(0.7f)) stretch.lane = random.chance(0.5f) ? 1 : 0;
        stretches.push_back(stretch);
        at = *to + random.range(40.f, 140.f);
    }
    return stretches;
}

/// How much of a road's tar `along` m from its start, in `strip`, was laid afresh: all of it inside a stretch, none
/// outside, and across its joints, a hand's breadth wide, the one into the other.
float relaidAt(const std::vector<Relaid>& stretches, float along, Strip strip) {
    float relaid = 0;
    for (const Relaid& stretch : stretches) {
        if (!stretch.covers(strip)) continue;
        const float inside = std::min(along - stretch.from, stretch.to - along) / kRelaidJoint;
        relaid = std::max(relaid, std::clamp(inside, 0.f, 1.f));
    }
    return relaid;
}

/// The tar's corners along a road: every 25 m, for its wear along it, and where a stretch laid afresh meets the old a
/// hand's breadth past each of its ends, so that its joints are straight and crisp.
struct WornLine {
    Polyline line;
    std::vector<Relaid> relaid;
};

WornLine wornLine(const Road& road, int seed) {
    Polyline even = road.centre.subdivided(25);
    std::vector<Relaid> relaid = relaidStretches(seed, even.distances(), lanesEachWay(road));
    std::vector<float> corners = even.distances();
    for (const Relaid& stretch : relaid) {
        corners.push_back(stretch.from + kRelaidJoint);
        corners.push_back(stretch.to - kRelaidJoint);
    }
    std::ranges::sort(corners);
    Polyline line;
    for (const float along : corners) line.add(even.pointAt(along));
    return {line, relaid};
}

/// How the tar's tone wanders along a road, `along` m from its start and `across` m right of its centre line, where
/// the lanes' wear gives it `tone`: worn paler and darker in stretches of a few car lengths to a few tens of metres,
/// each lane its own way and its middle a little its own; on a stretch laid afresh, darker, with
/// some of the lanes' wear polished into it yet, and the same wandering, which carries on across its joints from the
/// old tar as the grit does, so that a stretch reads as a patch of new tar and not as a flat band.
float wearAlong(int seed, float along, float across, float tone, float relaid) {
    constexpr float kAverage = 0.87f; // of the lanes' tones across a lane
    const unsigned salt = static_cast<unsigned>(seed) * 7;
    const float broad = art::valueNoise({along / 40, across / 4}, salt + 3);
    const float fine = art::valueNoise({along / 14, across / 2.5f}, salt + 4);
    // And in lengths of a hundred metres and more, as the road was laid and mended in its years: what keeps the
    // tar 100 to 500 m off, where its picture has melted into one grey, from a single even ribbon.
    const float lengths = art::valueNoise({along / 110, across / 7}, salt + 5);
    const float worn = 1.03f + 0.26f * (broad - 0.5f) + 0.12f * (fine - 0.5f) + 0.16f * (lengths - 0.5f);
    return worn * (1 + relaid * (kFreshTar * (kAverage + kFreshWear * (tone - kAverage)) / tone - 1));
}

float brightness(Color c) { return 0.3f * c.r + 0.59f * c.g + 0.11f * c.b; }

/// The shade of road `index`'s tar `along` m from its start, over its tones across it at `wear`, as `strip` has it
/// (where a stretch laid afresh over one lane or carriageway meets the old tar of the next, the two differ).
float tarShade(int index, const WornLine& worn, const Wear& wear, float along, Strip strip) {
    return wearAlong(index, along, wear.across, brightness(wear.tint), relaidAt(worn.relaid, along, strip));
}

/// The lane that the strip of a road's tar between two of its tones across it lies in.
Strip stripOf(const Road& road, const Wear& left, const Wear& right) {
    return stripAt(road, (left.across + right.across) / 2);
}

void addRoad(CityDraft& city, const Road& road, int index) {
    const float half = road.halfWidth();
    const Polyline centre = road.centre.subdivided(75);
    Surface* deck = road.rise > 0 ? &city.regionAt(centre.pointAt(0)).bridges : nullptr;
    // A bridge's deck is one face across, as the wheels' contacts with it follow its faces' edges.
    const std::vector<Wear> wear =
        deck ? std::vector<Wear>{{kGutter - half, kWhite}, {half - kGutter, kWhite}} : wearAcross(road);
    const WornLine worn = deck ? WornLine{centre, {}} : wornLine(road, index);
    const bool isCountry = !deck && city.scenery.styleAt(centre.pointAt(centre.length() / 2)) == DistrictStyle::Country;
    for (size_t i = 1; i < wear.size(); ++i) {
        const Strip strip = stripOf(road, wear[i - 1], wear[i]);
        const auto shade = [&](float along, float across) {
            if (deck) return 1.f;
            const auto at = std::ranges::find(wear, across, &Wear::across);
            return at == wear.end() ? 1.f : tarShade(index, worn, *at, along, strip);
        };
        addRibbon(city, slot::Asphalt, worn.line, {wear[i - 1].across, 0}, {wear[i].across, 0}, wear[i - 1].tint,
                  wear[i].tint, deck, shade);
    }
    for (const Polyline& way : {centre, centre.reversed()}) {
        addRibbon(city, slot::Asphalt, way, {half - kGutter, 0}, {half, 0}, kGutterOpen, kGutterSilt, deck);
        if (isCountry)
            addCountryPavement(city, way.offset(half));
        else
            addPavement(city, way.offset(half));
    }
    city.ground.takeAlong(centre, -half, half);
    if (road.kind == RoadKind::Dual) addMedian(city, road);
    if (road.rise > 0) addBridge(city, road);
}

void addIsland(CityDraft& city, const Junction& junction) {
    const float radius = junction.islandRadius();
    const Polyline ring = arcAbout(junction.position, radius, 0, 360);
    addKerb(city, squaredOff(ring, kRight, kRight), slot::Grass, radius - 0.01f);
    Sketch beds;
    for (const Vec2& spot : ellipse({0, 0}, Vec2(radius - 3), 10))
        addFlowerBed(beds.detail, onGround(spot, kKerbHeight), 1.7f, city.random);
    city.place(city.keep(beds.finish({})), {junction.position});
    city.ground.take({junction.position}, {Vec2(-radius - 6), Vec2(radius + 6)});
}

/// A point of a junction's tar at its rim, and its tone.
struct RimPoint {
    Vec3 at;
    Color tone;
};

/// The points across an arm's mouth between its gutters, each in the tone that the road's tar has there, from the
/// `from` side to the other: the road's wheel paths and lines run on into the junction, where the mouth in one
/// tone from kerb to kerb met them in a seam across the road.
std::vector<RimPoint> acrossMouth(const CityDraft& city, const JunctionArm& arm, Vec3 from) {
    const Road& road = city.map.roads[static_cast<size_t>(arm.road)];
    const bool isDeck = road.rise > 0; // a bridge's deck is of one tone
    const Polyline& centre = road.centre;
    const bool startsHere = glm::distance(centre.pointAt(0), arm.mouth.position) <
                            glm::distance(centre.pointAt(centre.length()), arm.mouth.position);
    const float along = startsHere ? 0 : centre.length();
    const RoadPose end = centre.poseAt(along);
    const std::vector<Wear> wear = wearAcross(road);
    const WornLine worn = wornLine(road, arm.road);
    std::vector<RimPoint> points;
    for (size_t i = 1; i + 1 < wear.size(); ++i) {
        const Vec3 at = end.toWorld({wear[i].across, 0, 0});
        const Strip strip = stripAt(road, wear[i].across);
        points.push_back({at, isDeck ? kWhite : wear[i].tint.shaded(tarShade(arm.road, worn, wear[i], along, strip))});
    }
    std::ranges::sort(points, {}, [&](const RimPoint& point) { return glm::distance(point.at, from); });
    return points;
}

/// A junction's tar is paler towards its kerbs, as a lane's edge is, each point a little its own shade, so that even
/// by night a junction is not one even slab of tar.
Color junctionTone(Vec3 at, float shade) {
    return kWhite.shaded(shade * (0.94f + 0.12f * art::valueNoise(fromAbove(at) / 6.f, 91)));
}

/// The kerb of a junction's arm `i`, met squarely by the straights either side.
Polyline armKerb(const Junction& junction, size_t i) {
    const size_t count = junction.arms.size();
    const JunctionArm& arm = junction.arms[i];
    return squaredOff(arm.kerb, -arm.mouth.forward(), junction.arms[(i + count - 1) % count].mouth.forward());
}

/// The points round a junction's tar, anticlockwise and closed, each in its tone: its gutters' edges, and across each
/// arm's mouth the road's own tones.
std::vector<RimPoint> junctionRim(const CityDraft& city, const Junction& junction) {
    std::vector<RimPoint> rim;
    // The mouth of the arm between the rim's last point and the next kerb's first.
    const auto addMouth = [&](Vec3 next) {
        const Vec3 gap = (rim.back().at + next) * 0.5f;
        const auto arm = std::ranges::min_element(
            junction.arms, {}, [&](const JunctionArm& other) { return glm::distance(other.mouth.position, gap); });
        for (const RimPoint& point : acrossMouth(city, *arm, rim.back().at)) rim.push_back(point);
    };
    for (size_t i = junction.arms.size(); i-- > 0;) {
        const Polyline edge = armKerb(junction, i).offset(-kGutter);
        if (!rim.empty() && !edge.empty()) addMouth(edge.points().front());
        for (const Vec3& point : edge.points()) rim.push_back({point, junctionTone(point, 1.07f)});
    }
    if (rim.empty()) return rim;
    addMouth(rim.front().at);
    rim.push_back(rim.front());
    return rim;
}

/// Polished and dripped on in its middle, where every way across it runs.
Color junctionMiddle(const Junction& junction) { return junctionTone(junction.position, 0.84f); }

void addJunction(CityDraft& city, const Junction& junction) {
    if (junction.arms.size() < 2) return;
    for (size_t i = junction.arms.size(); i-- > 0;) {
        const Polyline kerb = armKerb(junction, i);
        addPavement(city, kerb);
        addRibbon(city, slot::Asphalt, kerb, {-kGutter, 0}, {0, 0}, kGutterOpen, kGutterSilt);
        const float half = city.map.roads[junction.arms[i].road].halfWidth();
        city.ground.takeAlong(Polyline({junction.position, junction.arms[i].mouth.position}), -half, half);
    }
    const std::vector<RimPoint> rim = junctionRim(city, junction);
    if (rim.empty()) return;
    const Color middle = junctionMiddle(junction);
    for (size_t i = 1; i < rim.size(); ++i) {
        const RimPoint &a = rim[i], &b = rim[i - 1];
        addGround(city.tileAt(junction.position), slot::Asphalt, {junction.position, a.at, b.at},
                  std::vector<Color>{middle, a.tone, b.tone});
    }
    if (junction.radius > 0) addIsland(city, junction);
}

} // namespace

void planRoadSurfaces(CityDraft& city) {
    for (int road = 0; road < std::ssize(city.map.roads); ++road) addRoad(city, city.map.roads[road], road);
    for (const Junction& junction : city.map.junctions) addJunction(city, junction);
}

Color tarWearAt(const RoadMap& map, int index, Vec3 point) {
    const Road& road = map.roads[static_cast<size_t>(index)];
    if (road.rise > 0) return kWhite;
    const WornLine worn = wornLine(road, index);
    const Polyline::Projection at = worn.line.project(point);
    const std::vector<float>& corners = worn.line.distances();
    const auto next = std::ranges::upper_bound(corners, at.along);
    const float to = next == corners.end() ? corners.back() : *next;
    const float from = next == corners.begin() ? corners.front() : *std::prev(next);
    const float s = to > from ? std::clamp((at.along - from) / (to - from), 0.f, 1.f) : 0;
    const std::vector<Wear> wear = wearAcross(road);
    const float across = std::clamp(at.lateral, wear.front().across, wear.back().across);
    size_t strip = 1;
    while (strip + 1 < wear.size() && across > wear[strip].across) ++strip;
    const Wear &left = wear[strip - 1], &right = wear[strip];
    const float t = std::clamp((across - left.across) / (right.across - left.across), 0.f, 1.f);
    // The strip's face from one corner along to the next, as `addRibbon` lays it: a fan from its first corner, so
    // two triangles either side of the diagonal from its near left corner to its far right one.
    const Strip lying = stripOf(road, left, right);
    const auto toneAt = [&](const Wear& wear, float along) {
        return wear.tint.shaded(tarShade(index, worn, wear, along, lying)).rgb();
    };
    const Vec3 a = toneAt(left, from), b = toneAt(left, to), c = toneAt(right, to), d = toneAt(right, from);
    const Vec3 tone = t <= s ? a + s * (b - a) + t * (c - b) : a + t * (d - a) + s * (c - d);
    return Color{tone.x, tone.y, tone.z};
}

std::function<std::optional<Color>(Vec3)> junctionTar(const CityDraft& city, const Junction& junction) {
    return [rim = junctionRim(city, junction), centre = fromAbove(junction.position),
            middle = junctionMiddle(junction).rgb()](Vec3 point) -> std::optional<Color> {
        const auto cross = [](Vec2 u, Vec2 v) { return u.x * v.y - u.y * v.x; };
        const Vec2 p = fromAbove(point);
        for (size_t i = 1; i < rim.size(); ++i) {
            const Vec2 a = fromAbove(rim[i].at), b = fromAbove(rim[i - 1].at);
            const float area = cross(a - centre, b - centre);
            if (std::abs(area) < 1e-6f) continue;
            const float wa = cross(p - centre, b - centre) / area, wb = cross(a - centre, p - centre) / area;
            if (wa < -1e-4f || wb < -1e-4f || wa + wb > 1 + 1e-4f) continue;
            const Vec3 blend = middle * (1 - wa - wb) + rim[i].tone.rgb() * wa + rim[i - 1].tone.rgb() * wb;
            return Color{blend.x, blend.y, blend.z};
        }
        return std::nullopt;
    };
}

} // namespace kb::scenes
