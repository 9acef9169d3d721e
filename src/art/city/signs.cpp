/*
 * Paints road signs and name boards into one shared square picture and builds the street meshes
 * that show them. Two tables, indexed by the `Sign` and `Board` enums, say how each one looks.
 * `paintSigns` walks them to fill the picture, while `addSignPlate` and `addBoard` find a place in
 * it through the same corner functions, so the layout constants bind both sides. A sign's mesh
 * outline and its weathered rim come from one function, which keeps shape and picture together.
 * `paintSign` draws one sign by itself, with the same face but no weathering.
 */
#include "art/city/signs.hpp"

#include <algorithm>
#include <array>
#include <string>

#include "art/city/palette.hpp"
#include "art/paint/painter.hpp"
#include "engine/core/random.hpp"

// A sign is painted in a unit square.
namespace kb::art {
namespace {

using namespace colors;

constexpr float kAtlasPixels = 1024;
constexpr float kCellPixels = 128;
// The 40 signs fill five rows of eight, down to pixel 640. A 41st would start a sixth row, over
// the boards.
constexpr int kCellsAcross = 8;
// The same proportions as `kBoardAspect` in the header; change both together, or the lettering is
// stretched on the mesh.
constexpr Vec2 kBoardPixels{256, 42};
constexpr int kBoardsAcross = 4;
// Four pixels below the last row of signs. The 36 boards take nine rows of 42 pixels, ending at
// 644 + 378 = 1022, so there is no room for a tenth row.
constexpr float kBoardsTop = 644;
constexpr Vec2 kMiddle{0.5f, 0.5f};

// The shape and ground colours that signs share. A new kind needs a case in `plateEdge`, which
// otherwise makes it a disc, in `rimColor`, which otherwise makes its rim chalk, and in
// `paintPlate`, which otherwise paints nothing.
enum class Plate { Octagon, Yield, Warning, Prohibition, RedDisc, BlueDisc, WhiteDisc, BlueSquare, RedSquare };

struct SignLook {
    // Both the key that `signNamed` looks up and, for the speed limits, the source of the painted
    // figure.
    std::string_view name;
    Plate plate;
    std::string_view icon = {}; // from the icon font; other pictures are drawn by `paintSymbol`
};

// Rows stand in the order of `Sign`, since the enum's value is the index here and the cell in the
// picture. The array's size is fixed by `Sign::Count`, so a row left out still compiles and leaves
// an empty look at the end, with the rows after the gap given to the wrong signs.
constexpr std::array<SignLook, static_cast<size_t>(Sign::Count)> kSigns{{
    {"stop", Plate::Octagon},
    {"give_way", Plate::Yield},
    {"no_entry", Plate::RedDisc},
    {"one_way", Plate::BlueSquare},
    {"parking", Plate::BlueSquare},
    {"zebra", Plate::BlueSquare},
    {"bus_stop", Plate::BlueSquare, "\ue530"},
    {"hospital", Plate::BlueSquare},
    {"limit_10", Plate::Prohibition},
    {"limit_20", Plate::Prohibition},
    {"limit_30", Plate::Prohibition},
    {"limit_40", Plate::Prohibition},
    {"limit_50", Plate::Prohibition},
    {"limit_60", Plate::Prohibition},
    {"limit_70", Plate::Prohibition},
    {"limit_80", Plate::Prohibition},
    {"end_of_limit", Plate::WhiteDisc},
    {"minimum_speed", Plate::BlueDisc},
    {"ahead_only", Plate::BlueDisc},
    {"turn_left", Plate::BlueDisc},
    {"turn_right", Plate::BlueDisc},
    {"keep_right", Plate::BlueDisc},
    {"roundabout", Plate::BlueDisc},
    {"no_vehicles", Plate::Prohibition},
    {"no_left_turn", Plate::Prohibition},
    {"no_right_turn", Plate::Prohibition},
    {"no_u_turn", Plate::Prohibition},
    {"no_parking", Plate::Prohibition},
    {"no_horn", Plate::Prohibition, "\ue050"},
    {"no_overtaking", Plate::Prohibition},
    {"clock", Plate::WhiteDisc},
    {"chevron", Plate::RedSquare},
    {"school", Plate::Warning},
    {"level_crossing", Plate::Warning, "\ue570"},
    {"traffic_lights", Plate::Warning},
    {"road_works", Plate::Warning, "\ue869"},
    {"slippery", Plate::Warning},
    {"hump", Plate::Warning},
    {"crossroads", Plate::Warning},
    {"danger", Plate::Warning},
}};

struct BoardLook {
    std::string_view words;
    Color ground;
    Color letters = kChalk;
};

constexpr Color kCream = Color::hex(0xFFF1CF);
constexpr Color kNavy = Color::hex(0x1F3158);
constexpr Color kWine = Color::hex(0x8E2438);
constexpr Color kForest = Color::hex(0x1F6B4A);

// In the order of `Board`, under the same rule as `kSigns`. The place in this table also fixes the
// board's place in the picture.
constexpr std::array<BoardLook, static_cast<size_t>(Board::Count)> kBoards{{
    {"BAKERY", Color::hex(0x9A5B2E), kCream},
    {"CORNER CAFÉ", kForest, kCream},
    {"BOOKS", kNavy, kYellow},
    {"FLOWERS", Color::hex(0xD9568A)},
    {"PIZZA", kRed},
    {"TOY BOX", kOrange},
    {"PHARMACY", kGreen},
    {"BARBER", kBlue},
    {"GROCER", Color::hex(0x5E9A2F)},
    {"FASHION", Color::hex(0x6B45A8)},
    {"MUSIC", kInk, kYellow},
    {"CYCLES", kTeal},
    {"ICE CREAM", Color::hex(0xEE7F9C)},
    {"POST OFFICE", kRed, kYellow},
    {"SPORTS", kBlue},
    {"PET SHOP", Color::hex(0xD98E1E)},
    {"ELM SCHOOL", kYellow, kNavy},
    {"BUS DEPOT", kYellow, kNavy},
    {"SUPERMARKET", kRed},
    {"STATION", kNavy},
    {"LIBRARY", kForest, kCream},
    {"CLINIC", kTeal},
    {"DRIVING SCHOOL", kNavy, kYellow},
    {"ELM PARK", kForest, kCream},
    {"CITY HALL", kNavy, kCream},
    {"MUSEUM", kWine, kCream},
    {"GRAND HOTEL", kWine, kYellow},
    {"HOSPITAL", kBlue},
    {"ARENA", kOrange},
    {"COACH STATION", kTeal},
    {"THEATRE", kWine, kYellow},
    {"COLLEGE", kForest, kCream},
    {"CITY BANK", kNavy, kCream},
    {"FREIGHT", kIron, kOrange},
    {"ROAD CLOSED", kRed},
    {"TIMBER YARD", kBark, kCream},
}};

/// The plate's edge, y down.
std::vector<Vec2> plateEdge(Plate plate) {
    switch (plate) {
    // Turned by half of a side's 45 degrees, so that the octagon lies with a flat side at its top
    // and foot.
    case Plate::Octagon: return regularPolygon(kMiddle, 0.52f, 8, 22.5f);
    // The sharp corners start a little outside the unit square, before the rounding draws them in.
    case Plate::Yield: return roundCorners({{-0.03f, 0.06f}, {1.03f, 0.06f}, {0.5f, 0.98f}}, 0.1f);
    case Plate::Warning: return roundCorners({{0.5f, 0.02f}, {1.03f, 0.94f}, {-0.03f, 0.94f}}, 0.1f);
    case Plate::BlueSquare:
    case Plate::RedSquare: return roundedRectangle({0.04f, 0.04f}, {0.96f, 0.96f}, 0.1f);
    // The four kinds of disc share this one edge, near enough round with twenty sides.
    default: return regularPolygon(kMiddle, 0.485f, 20);
    }
}

Color rimColor(Plate plate) {
    return plate == Plate::Yield || plate == Plate::Warning || plate == Plate::Prohibition ? kRed : kChalk;
}

// Lays only the ground inside the rim: the caller must already have put down `rimColor`, which
// shows wherever this leaves it bare. The white disc gets just a dark ring here, so its whole
// middle is that first coat.
void paintPlate(Painter& p, Plate plate) {
    switch (plate) {
    case Plate::Octagon: p.polygon(regularPolygon(kMiddle, 0.48f, 8, 22.5f), kRed); break;
    case Plate::Yield: p.polygon({{0.18f, 0.18f}, {0.82f, 0.18f}, {0.5f, 0.74f}}, kChalk); break;
    case Plate::Warning: p.polygon({{0.5f, 0.21f}, {0.865f, 0.845f}, {0.135f, 0.845f}}, kChalk); break;
    case Plate::Prohibition: p.circle(kMiddle, 0.37f, kChalk); break;
    case Plate::RedDisc: p.circle(kMiddle, 0.455f, kRed); break;
    case Plate::BlueDisc: p.circle(kMiddle, 0.455f, kBlue); break;
    case Plate::WhiteDisc: p.ring(kMiddle, 0.46f, 0.03f, kInk); break;
    case Plate::BlueSquare: p.rect({0.075f, 0.075f}, {0.85f, 0.85f}, kBlue, 0.07f); break;
    case Plate::RedSquare: p.rect({0.075f, 0.075f}, {0.85f, 0.85f}, kRed, 0.07f); break;
    }
}

/// A line that ends in an arrowhead.
void paintArrow(Painter& p, std::vector<Vec2> path, float width, Color color) {
    // The path needs at least two points, and its last two must differ, as the arrow's direction
    // is taken from them and a zero length cannot be normalized.
    const Vec2 tip = path.back();
    const Vec2 back = glm::normalize(path[path.size() - 2] - tip) * width;
    const Vec2 side{back.y, -back.x};
    // The shaft stops 1.6 widths short of the tip, inside a head two widths long, so the two
    // overlap without the shaft's square end showing at the point. For the ahead arrow, 0.14 wide
    // with its tip at y 0.15, the shaft ends at 0.374 and the head at 0.43.
    path.back() += back * 1.6f;
    p.stroke(path, width, color).polygon({tip, tip + back * 2.f + side * 1.5f, tip + back * 2.f - side * 1.5f}, color);
}

// `side` is 1 for right and -1 for left, and mirrors the path about the middle: the tip lands at x
// 0.79 or 0.21.
void paintTurn(Painter& p, float side, Color color) {
    paintArrow(p,
               {{0.5f - side * 0.1f, 0.74f},
                {0.5f - side * 0.1f, 0.5f},
                {0.5f - side * 0.02f, 0.42f},
                {0.5f + side * 0.29f, 0.42f}},
               0.1f, color);
}

void paintClock(Painter& p) {
    for (const Vec2& hour : regularPolygon(kMiddle, 0.37f, 12)) p.circle(hour, 0.025f, kInk);
    // The short thick hand and the long thin one stand at about ten past ten.
    p.line(kMiddle, {0.33f, 0.39f}, 0.05f, kInk).line(kMiddle, {0.75f, 0.35f}, 0.035f, kInk);
}

void paintSymbol(Painter& p, Sign sign) {
    constexpr std::string_view kWalker = "\ue536";
    constexpr std::string_view kCar = "\ue531";
    switch (sign) {
    case Sign::Stop: p.text("STOP", kMiddle, 0.25f, kChalk, 0.82f); break;
    case Sign::NoEntry: p.rect({0.16f, 0.41f}, {0.68f, 0.18f}, kChalk); break;
    case Sign::Parking: p.text("P", {0.51f, 0.5f}, 0.58f, kChalk); break;
    case Sign::Hospital: p.text("H", kMiddle, 0.56f, kChalk); break;
    case Sign::MinimumSpeed: p.text("MIN", kMiddle, 0.27f, kChalk); break;
    case Sign::Danger: p.text("!", {0.5f, 0.6f}, 0.36f, kInk); break;
    case Sign::OneWay:
    case Sign::AheadOnly: paintArrow(p, {{0.5f, 0.77f}, {0.5f, 0.15f}}, 0.14f, kChalk); break;
    case Sign::KeepRight: paintArrow(p, {{0.32f, 0.32f}, {0.75f, 0.75f}}, 0.13f, kChalk); break;
    case Sign::TurnLeft: paintTurn(p, -1, kChalk); break;
    case Sign::TurnRight: paintTurn(p, 1, kChalk); break;
    case Sign::NoLeftTurn: paintTurn(p, -1, kInk); break;
    case Sign::NoRightTurn: paintTurn(p, 1, kInk); break;
    case Sign::NoParking: p.text("P", {0.51f, 0.5f}, 0.46f, kInk); break;
    case Sign::Clock: paintClock(p); break;
    case Sign::Chevron:
        p.polygon({{0.22f, 0.18f}, {0.5f, 0.18f}, {0.8f, 0.5f}, {0.5f, 0.82f}, {0.22f, 0.82f}, {0.52f, 0.5f}}, kChalk);
        break;
    case Sign::Crossroads:
        p.rect({0.455f, 0.44f}, {0.09f, 0.37f}, kInk).rect({0.35f, 0.6f}, {0.3f, 0.07f}, kInk);
        break;
    // The bar covers the ellipse's lower half exactly, from 0.71 to 0.80, which leaves a bump on a
    // flat base.
    case Sign::Hump: p.ellipse({0.5f, 0.71f}, {0.15f, 0.09f}, kInk).rect({0.26f, 0.71f}, {0.48f, 0.09f}, kInk); break;
    case Sign::NoUTurn:
        // The stem rises on the right, the half circle carries it over to x 0.38, and the arrow
        // runs down from there, so all three must keep the same width and meet at y 0.42.
        p.line({0.62f, 0.72f}, {0.62f, 0.42f}, 0.08f, kInk).arc({0.5f, 0.42f}, 0.12f, -90, 90, 0.08f, kInk);
        paintArrow(p, {{0.38f, 0.42f}, {0.38f, 0.76f}}, 0.08f, kInk);
        break;
    case Sign::NoOvertaking:
        p.text(kCar, {0.34f, 0.5f}, 0.27f, kRed, 0, Typeface::Icons)
            .text(kCar, {0.66f, 0.5f}, 0.27f, kInk, 0, Typeface::Icons);
        break;
    case Sign::Zebra:
        p.polygon({{0.5f, 0.13f}, {0.88f, 0.83f}, {0.12f, 0.83f}}, kChalk)
            .text(kWalker, {0.5f, 0.56f}, 0.32f, kInk, 0, Typeface::Icons);
        for (int bar = 0; bar < 4; ++bar) p.rect({0.25f + 0.14f * bar, 0.76f}, {0.08f, 0.05f}, kInk);
        break;
    case Sign::School:
        p.text(kWalker, {0.45f, 0.62f}, 0.31f, kInk, 0, Typeface::Icons)
            .text(kWalker, {0.63f, 0.7f}, 0.2f, kInk, 0, Typeface::Icons);
        break;
    case Sign::EndOfLimit:
        // The shift is added to x and y alike, across the line's own slope, so the three stripes
        // lie side by side.
        for (const float shift : {-0.06f, 0.f, 0.06f})
            p.line(Vec2{0.2f, 0.8f} + shift, Vec2{0.8f, 0.2f} + shift, 0.04f, kInk);
        break;
    case Sign::Roundabout:
        for (const float start : {20.f, 140.f, 260.f}) {
            p.arc(kMiddle, 0.26f, start + 25, start + 80, 0.08f, kChalk);
            // A one-sided polygon serves as the point at an angle on a circle. The arrow starts on
            // the arc, 45 degrees past `start`, and ends 15 degrees before it. With the arc ending
            // at `start` + 80 and the next arrow's tip at `start` + 105, a gap of 25 degrees parts
            // one from the next.
            paintArrow(
                p, {regularPolygon(kMiddle, 0.26f, 1, start + 45)[0], regularPolygon(kMiddle, 0.29f, 1, start - 15)[0]},
                0.07f, kChalk);
        }
        break;
    case Sign::TrafficLights:
        p.circle({0.5f, 0.45f}, 0.065f, kRed)
            .circle({0.5f, 0.6f}, 0.065f, kYellow)
            .circle({0.5f, 0.75f}, 0.065f, kGreen);
        break;
    case Sign::Slippery:
        p.text(kCar, {0.5f, 0.55f}, 0.19f, kInk, 0, Typeface::Icons);
        for (const float x : {0.42f, 0.58f})
            p.stroke({{x, 0.67f}, {x - 0.04f, 0.71f}, {x + 0.03f, 0.76f}, {x - 0.03f, 0.81f}}, 0.025f, kInk);
        break;
    // Some signs need nothing here: their plate is enough, or `paintFace` adds their icon or
    // figure.
    default: break;
    }
}

// Paints from the ground up, so the order matters: the red bar comes last to cross whatever it
// forbids. Expects the rim's colour to be down already.
void paintFace(Painter& p, Sign sign) {
    const SignLook& look = kSigns[static_cast<size_t>(sign)];
    paintPlate(p, look.plate);
    paintSymbol(p, sign);
    if (look.plate == Plate::Warning) {
        // Set below the middle, where the triangle is wide enough to hold it.
        p.text(look.icon, {0.5f, 0.64f}, 0.27f, kInk, 0, Typeface::Icons);
    } else {
        const bool isBlue = look.plate == Plate::BlueSquare;
        p.text(look.icon, kMiddle, isBlue ? 0.56f : 0.42f, isBlue ? kChalk : kInk, 0, Typeface::Icons);
    }
    // Relies on the limits standing together in `Sign` and on their names ending in two digits:
    // "limit_30" gives "30".
    if (sign >= Sign::Limit10 && sign <= Sign::Limit80)
        p.text(look.name.substr(look.name.size() - 2), kMiddle, 0.34f, kInk, 0.64f);
    // The range leaves out its neighbours in the enum, `NoVehicles` and `NoOvertaking`, which
    // carry no bar. A sign inserted between the two ends would gain one.
    if (sign >= Sign::NoLeftTurn && sign <= Sign::NoHorn) p.line({0.23f, 0.23f}, {0.77f, 0.77f}, 0.075f, kRed);
}

// Counts along the rows: `Sign::Chevron`, number 31, is at column 7, row 3, so at pixel (896,
// 384).
Vec2 cellCorner(Sign sign) {
    return Vec2(static_cast<int>(sign) % kCellsAcross, static_cast<int>(sign) / kCellsAcross) * kCellPixels;
}

Vec2 boardCorner(Board board) {
    return Vec2(static_cast<int>(board) % kBoardsAcross, static_cast<int>(board) / kBoardsAcross) * kBoardPixels +
           Vec2{0, kBoardsTop};
}

/// Where a level line `y` down the plate first and last crosses its edge, across; nothing when it misses.
std::pair<float, float> widthAt(const Outline& edge, float y) {
    // Starts inside out, so that a line that misses the edge returns 1 and 0, a width of -1 which
    // the caller's test for narrowness turns away.
    float left = 1, right = 0;
    for (std::size_t i = 0; i < edge.size(); ++i) {
        const Vec2 a = edge[i], c = edge[(i + 1) % edge.size()];
        // Skips sides wholly above or below the line, and level ones, which would divide by zero;
        // the sides that meet a level one still give its ends.
        if ((a.y - y) * (c.y - y) > 0 || a.y == c.y) continue;
        const float x = lerp(a.x, c.x, (y - a.y) / (c.y - a.y));
        left = std::min(left, x);
        right = std::max(right, x);
    }
    return {left, right};
}

// Pixels count down from the top of the picture, while v runs up from its foot.
Vec2 uvOf(Vec2 pixel) { return {pixel.x / kAtlasPixels, 1 - pixel.y / kAtlasPixels}; }

} // namespace

Sign speedLimitSign(int limit) {
    // Rounds to the nearest ten, halves upwards, then holds the result to the eight signs: 34
    // gives 30, 35 gives 40, 0 gives 10 and 120 gives 80.
    return static_cast<Sign>(static_cast<int>(Sign::Limit10) + std::clamp((limit + 5) / 10, 1, 8) - 1);
}

std::optional<Sign> signNamed(std::string_view name) {
    const auto found = std::ranges::find(kSigns, name, &SignLook::name);
    if (found == kSigns.end()) return std::nullopt;
    // The row's index is the sign itself, as the table keeps the enum's order.
    return static_cast<Sign>(found - kSigns.begin());
}

Color boardColor(Board board) { return kBoards[static_cast<size_t>(board)].ground; }

void addSignPlate(MeshBuilder& b, Sign sign, Vec3 centre, float size) {
    std::vector<Vertex> front, panel;
    Points back;
    Outline edge = anticlockwise(plateEdge(kSigns[static_cast<size_t>(sign)].plate)); // clockwise once y is up
    for (const Vec2& point : edge) {
        const Vec3 place{point.x - 0.5f, 0.5f - point.y, 0};
        const Vec3 position = centre + place * size;
        // The same unit-square point places the corner and picks its pixel, so the mesh cuts the
        // painted cell along the plate's edge.
        front.push_back({position, {0, 0, -1}, uvOf(cellCorner(sign) + point * kCellPixels), kWhite});
        // Inserted at the front to reverse the order of the corners, which turns this face the
        // other way from the sign's; the panel below does the same.
        back.insert(back.begin(), position + Vec3{0, 0, 0.01f});
        // The pressed panel inside the rim, lit more by the sky at its top than at its foot.
        const Color sheen = kSteel.shaded(lerp(0.84f, 1.14f, 1 - point.y));
        // Shrunk about the centre to leave the rim showing, and set 0.003 behind the back so that
        // the two do not lie in one plane.
        panel.insert(panel.begin(), {centre + place * (size * 0.88f) + Vec3{0, 0, 0.013f}, {0, 0, 1}, {}, sheen});
    }
    const auto scope = b.scope();
    b.slot(slot::Sign).color(kWhite).face(front);
    // The back is bare aluminium: a rolled rim, darker, round the panel.
    b.slot(slot::Plain).color(kSteel.shaded(0.7f)).polygon(back);
    b.color(kWhite).face(panel);
    // Two channel rails across the back that the clamps hold, each in shade under a lit lip, as wide as the plate
    // is at their height.
    for (const float y : {0.32f, 0.7f}) {
        const auto [left, right] = widthAt(edge, y);
        // Also guards the insets below: 0.08 comes off each end, so at a width under 0.16 the rail
        // would turn inside out.
        if (right - left < 0.2f) continue;
        const auto rail = [&](float top, float bottom, Color color) {
            std::vector<Vertex> corners;
            for (const Vec2& point : {Vec2{left + 0.08f, top}, Vec2{left + 0.08f, bottom}, Vec2{right - 0.08f, bottom},
                                      Vec2{right - 0.08f, top}}) {
                // Divided by `size` because the whole place is multiplied by it afterwards: the
                // rails stand 0.03 back whatever the plate's size.
                const Vec3 place{point.x - 0.5f, 0.5f - point.y, 0.03f / size};
                corners.push_back({centre + place * size, {0, 0, 1}, {}, color});
            }
            b.face(corners);
        };
        rail(y - 0.035f, y + 0.035f, kSteel.shaded(0.62f));
        // The lip ends just where the rail begins, so the two share a plane without overlapping.
        rail(y - 0.05f, y - 0.035f, kSteel.shaded(1.2f));
    }
}

void addBoard(MeshBuilder& b, Board board, Vec3 centre, float height) {
    const auto scope = b.at(centre);
    const Vec2 half = Vec2{kBoardAspect, 1} * height / 2.f;
    const Vec2 corner = boardCorner(board);
    // Larger than the lettered panel by 0.04 on each side, which leaves a border in the board's
    // own colour.
    b.slot(slot::Plain).color(boardColor(board)).box({0, 0, 0.08f}, {half * 2.f + 0.08f, 0.1f});
    b.slot(slot::Sign)
        .color(kWhite)
        .uvArea(uvOf(corner + Vec2{1, kBoardPixels.y - 1}), uvOf(corner + Vec2{kBoardPixels.x - 1, 1}));
    b.panel(rectangle(-half, half));
}

namespace {

/// A plate out in the street: its rim rolled, lit along its top and shaded along its foot, its face a little
/// faded in patches, grimed towards its foot where the rain runs off, with a streak or two down it and a few chips.
void weatherPlate(Painter& unit, Painter& pixels, Plate plate, Random& random) {
    std::vector<Vec2> rim;
    for (const Vec2& point : plateEdge(plate)) rim.push_back(kMiddle + (point - kMiddle) * 0.955f);
    // Repeats the first point so that the stroke closes.
    rim.push_back(rim.front());
    const Color ink = Color::hex(0x1E2430);
    unit.stroke(rim, 0.028f, Brush::linear({0.5f, 0.1f}, kWhite.withAlpha(0.42f), {0.5f, 0.95f}, ink.withAlpha(0.32f)));
    unit.rect({0, 0.5f}, {1, 0.5f}, Brush::linear({0.5f, 0.55f}, ink.withAlpha(0), {0.5f, 1}, ink.withAlpha(0.16f)));
    unit.soft(0.02f);
    for (int streak = 0; streak < 2; ++streak) {
        const float x = random.range(0.2f, 0.8f), top = random.range(0.15f, 0.45f);
        unit.line({x, top}, {x + random.range(-0.02f, 0.02f), random.range(0.75f, 0.95f)}, random.range(0.02f, 0.04f),
                  ink.withAlpha(0.07f));
    }
    // Softness stays set on the painter until changed, so it is put back after the streaks.
    unit.soft(0);
    pixels.noise(0.05f, 18, random.range(1, 1000)).noise(0.03f, 4, random.range(1, 1000));
    pixels.speckle(40, random, kWhite.withAlpha(0.4f), ink.withAlpha(0.3f));
}

} // namespace

Image paintSigns() {
    Image image(static_cast<int>(kAtlasPixels), static_cast<int>(kAtlasPixels), kChalk);
    // One sequence serves all the signs and then the boards' speckles, so adding a sign or a draw
    // changes the wear on everything painted after it.
    Random weather(11);
    for (size_t i = 0; i < kSigns.size(); ++i) {
        const Sign sign = static_cast<Sign>(i);
        Painter cell = Painter(image).area(cellCorner(sign), Vec2(kCellPixels), {1, 1});
        // Fills the whole square, beyond the plate's edge too, so that smoothing along the mesh's
        // edge finds the rim's colour there.
        cell.fill(rimColor(kSigns[i].plate));
        paintFace(cell, sign);
        Painter pixels = Painter(image).area(cellCorner(sign), Vec2(kCellPixels));
        weatherPlate(cell, pixels, kSigns[i].plate, weather);
    }
    for (size_t i = 0; i < kBoards.size(); ++i) {
        const BoardLook& look = kBoards[i];
        Painter board = Painter(image).area(boardCorner(static_cast<Board>(i)), kBoardPixels);
        board.fill(look.ground).frame({3, 3}, kBoardPixels - 6.f, 1.5f, look.letters.withAlpha(0.7f), 3);
        board.text(look.words, kBoardPixels / 2.f, 22, look.letters, kBoardPixels.x - 22);
        // Its edge lit along the top and shaded along the foot, and the face a little weathered.
        board.rect({0, 0}, {kBoardPixels.x, 2}, kWhite.withAlpha(0.3f))
            .rect({0, kBoardPixels.y - 3}, {kBoardPixels.x, 3}, Color::hex(0x1E2430, 0.3f));
        // Seeded by the board's number, so this part of its wear does not depend on what was
        // painted before.
        board.noise(0.04f, 10, static_cast<unsigned>(i) + 1)
            .speckle(30, weather, kWhite.withAlpha(0.3f), Color::hex(0x1E2430, 0.25f));
    }
    return image;
}

Image paintSign(Sign sign, int pixels) {
    Image image(pixels, pixels);
    Painter cell = Painter(image).area({0, 0}, Vec2(static_cast<float>(pixels)), {1, 1});
    const Plate plate = kSigns[static_cast<size_t>(sign)].plate;
    // Only the plate's shape is filled here, not the square, so the ground round it stays clear.
    cell.polygon(plateEdge(plate), rimColor(plate));
    paintFace(cell, sign);
    return image;
}

} // namespace kb::art
