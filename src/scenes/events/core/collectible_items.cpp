// The items of the fun levels and the Christmas hunts, as models for their courses and as pictures for their screens.
#include "scenes/events/core/collectible_items.hpp"

#include "art/geometry/mesh_builder.hpp"
#include "art/paint/painter.hpp"
#include "engine/core/resources.hpp"
#include "engine/render/texture.hpp"

#include <fmt/format.h>

namespace kb::scenes {
namespace {

// The models and the pictures draw on the same colours, so a change here alters an item on its
// course and on the screens alike.
constexpr Color kBun = Color::hex(0xE0913A);
constexpr Color kCrust = Color::hex(0xC8702A);
constexpr Color kLettuce = Color::hex(0x5CC84A);
constexpr Color kMeat = Color::hex(0x6B3A22);
constexpr Color kCheese = Color::hex(0xFFC928);
constexpr Color kRed = Color::hex(0xE5484D);
constexpr Color kPink = Color::hex(0xFF8FC0);
constexpr Color kCream = Color::hex(0xFFF1D6);
constexpr Color kGold = Color::hex(0xFFC21A);
constexpr Color kBlue = Color::hex(0x3BA7F0);
constexpr Color kChoc = Color::hex(0x4A2A18);
constexpr Color kSnow = Color::hex(0xF4F8FF);
constexpr Color kPine = Color::hex(0x1F8A4C);
constexpr Color kGinger = Color::hex(0xB8692E);
constexpr Color kOrange = Color::hex(0xFF8A1F);
constexpr Color kSilver = Color::hex(0xC9D3E0);
constexpr Color kPurple = Color::hex(0x8E5BD9);

MeshPtr burger() {
    art::MeshBuilder b;
    b.smooth().color(kBun).ellipsoid({0, 0.35f, 0}, {0.8f, 0.45f, 0.8f}, 14);
    b.color(kLettuce).cylinder({0, -0.05f, 0}, {0, 0.05f, 0}, 0.9f, 14);
    b.color(kMeat).cylinder({0, -0.3f, 0}, {0, -0.05f, 0}, 0.82f, 14);
    b.color(kCheese).box({0, 0.08f, 0}, {1.3f, 0.06f, 1.3f});
    b.color(kBun).cylinder({0, -0.55f, 0}, {0, -0.3f, 0}, 0.8f, 14);
    return b.build();
}

// The bone starts at -0.4, inside the meat, which reaches down to -0.45, so no gap shows where
// they join. Two knobs side by side end it.
MeshPtr drumstick() {
    art::MeshBuilder b;
    b.smooth().color(kCrust).ellipsoid({0, 0.25f, 0}, {0.55f, 0.7f, 0.55f}, 12);
    b.color(kCream)
        .cylinder({0, -0.4f, 0}, {0, -0.9f, 0}, 0.14f, 8)
        .sphere({0.1f, -0.95f, 0}, 0.18f, 8)
        .sphere({-0.1f, -0.95f, 0}, 0.18f, 8);
    return b.build();
}

// The disc's axis runs along z, so its round face looks at the viewer. This model also stands in
// for a type that the table doesn't hold.
MeshPtr medal() {
    art::MeshBuilder b;
    b.smooth().color(kGold).cylinder({0, 0, -0.08f}, {0, 0, 0.08f}, 0.7f, 20);
    b.color(kBlue).box({0, 0.95f, 0}, {0.35f, 0.6f, 0.05f});
    return b.build();
}

// The lower scoop reaches down to -0.35 and so hides the cone's rim at -0.1. The upper one starts
// at 0.3, well inside the lower, whose top is at 0.75.
MeshPtr iceCream() {
    art::MeshBuilder b;
    b.smooth().color(kCheese).cone({0, -0.1f, 0}, {0, -1.1f, 0}, 0.5f, 0.05f, 12);
    b.color(kPink).sphere({0, 0.2f, 0}, 0.55f, 14).color(kCream).sphere({0, 0.7f, 0}, 0.4f, 12);
    return b.build();
}

// The lettuce is 0.3 deep against the shell's 0.25, so it bulges out at the front and back near
// the top.
MeshPtr taco() {
    art::MeshBuilder b;
    b.smooth().color(kCheese).ellipsoid({0, 0, 0}, {0.9f, 0.6f, 0.25f}, 14);
    b.color(kLettuce).ellipsoid({0, 0.35f, 0}, {0.75f, 0.25f, 0.3f}, 10).color(kRed).sphere({0.3f, 0.45f, 0}, 0.15f, 6);
    return b.build();
}

// The sausage reaches 1.17 to either side and the bun 1.13, so its ends peep out. The wavy tube
// runs at about 0.37, the height of the sausage's top, and so lies half sunk in it.
MeshPtr hotDog() {
    art::MeshBuilder b;
    b.smooth().color(kBun).capsule({-0.75f, -0.1f, 0}, {0.75f, -0.1f, 0}, 0.38f, 10);
    b.color(kRed).capsule({-0.95f, 0.15f, 0}, {0.95f, 0.15f, 0}, 0.22f, 10);
    b.color(kCheese).tube({{-0.7f, 0.38f, 0}, {-0.35f, 0.42f, 0}, {0, 0.36f, 0}, {0.35f, 0.42f, 0}, {0.7f, 0.38f, 0}},
                          0.05f);
    return b.build();
}

MeshPtr fries() {
    art::MeshBuilder b;
    b.flat().color(kCheese);
    // Seven sticks from -0.45 to 0.45, each 0.11 wide at a pitch of 0.15, which leaves gaps of
    // 0.04. The remainder by three staggers their heights; even the highest starts at 0.05, below
    // the carton's rim at 0.2.
    for (int stick = 0; stick < 7; ++stick) {
        const float x = -0.45f + 0.15f * static_cast<float>(stick);
        b.box({x, 0.35f + 0.1f * static_cast<float>(stick % 3), 0}, {0.11f, 1.0f, 0.11f});
    }
    // With only four sides the cone becomes a square carton that widens upwards.
    b.color(kRed).cone({0, -0.6f, 0}, {0, 0.2f, 0}, 0.45f, 0.65f, 4);
    return b.build();
}

MeshPtr donut() {
    art::MeshBuilder b;
    b.smooth().color(kCrust).torus({0, 0, 0}, 0.55f, 0.28f, 18, 8);
    // The icing is a thinner ring moved 0.08 forward. It stands out in front, at 0.32 against the
    // dough's 0.28, and at the back stays hidden inside it.
    b.color(kPink).torus({0, 0, 0.08f}, 0.55f, 0.24f, 18, 8);
    return b.build();
}

MeshPtr pizza() {
    art::MeshBuilder b;
    b.flat().color(kCheese).triangle({0, -0.9f, 0.08f}, {0.75f, 0.6f, 0.08f}, {-0.75f, 0.6f, 0.08f});
    // The back face lists its corners in the opposite order, so that it faces backwards. In the
    // front's order it would be lit, or culled, as if seen from behind.
    b.triangle({0, -0.9f, -0.08f}, {-0.75f, 0.6f, -0.08f}, {0.75f, 0.6f, -0.08f});
    b.smooth().color(kCrust).capsule({-0.8f, 0.65f, 0}, {0.8f, 0.65f, 0}, 0.14f, 8);
    b.color(kRed)
        .sphere({0, 0.15f, 0.1f}, 0.16f, 8)
        .sphere({-0.25f, 0.4f, 0.1f}, 0.14f, 8)
        .sphere({0.25f, 0.35f, 0.1f}, 0.14f, 8);
    return b.build();
}

MeshPtr cookie() {
    art::MeshBuilder b;
    b.smooth().color(kBun).cylinder({0, 0, -0.1f}, {0, 0, 0.1f}, 0.75f, 18);
    b.color(kChoc);
    // The chips are centred on the front face at 0.1 with a radius of 0.1, so half of each stands
    // out. The back stays plain.
    for (const Vec2& chip :
         {Vec2(0.3f, 0.2f), Vec2(-0.35f, 0.1f), Vec2(0, -0.35f), Vec2(-0.1f, 0.45f), Vec2(0.4f, -0.3f)})
        b.sphere({chip.x, chip.y, 0.1f}, 0.1f, 6);
    return b.build();
}

/// A bell with its bow: the trinkets.
MeshPtr bell() {
    art::MeshBuilder b;
    b.smooth().color(kGold).cone({0, 0.55f, 0}, {0, -0.45f, 0}, 0.22f, 0.7f, 16);
    // The clapper spans -0.69 to -0.41 and the bell's mouth is at -0.45, so most of it shows below
    // the rim.
    b.sphere({0, 0.55f, 0}, 0.26f, 10).color(kChoc).sphere({0, -0.55f, 0}, 0.14f, 8);
    b.color(kRed)
        .ellipsoid({-0.28f, 0.85f, 0}, {0.26f, 0.14f, 0.1f}, 8)
        .ellipsoid({0.28f, 0.85f, 0}, {0.26f, 0.14f, 0.1f}, 8);
    return b.build();
}

MeshPtr snowman() {
    art::MeshBuilder b;
    b.smooth().color(kSnow).sphere({0, -0.45f, 0}, 0.55f, 14).sphere({0, 0.35f, 0}, 0.4f, 12);
    // The nose starts at a depth of 0.36, inside the head's radius of 0.4, which buries its base.
    // The scarf after it covers the seam where the head sinks into the body.
    b.color(kOrange).cone({0, 0.38f, 0.36f}, {0, 0.38f, 0.72f}, 0.08f, 0.01f, 8);
    b.color(kRed).cylinder({0, 0.05f, 0}, {0, 0.15f, 0}, 0.42f, 12);
    b.color(kChoc).cylinder({0, 0.7f, 0}, {0, 1.1f, 0}, 0.26f, 12).cylinder({0, 0.7f, 0}, {0, 0.76f, 0}, 0.4f, 12);
    return b.build();
}

// Arms and legs begin inside the body, so their joints don't show. The two buttons are centred at
// the body's own depth, 0.14, and stand out on the front only.
MeshPtr gingerbread() {
    art::MeshBuilder b;
    b.smooth().color(kGinger).sphere({0, 0.6f, 0}, 0.32f, 12).ellipsoid({0, -0.05f, 0}, {0.38f, 0.45f, 0.14f}, 12);
    b.capsule({-0.3f, 0.15f, 0}, {-0.65f, 0.3f, 0}, 0.12f, 8).capsule({0.3f, 0.15f, 0}, {0.65f, 0.3f, 0}, 0.12f, 8);
    b.capsule({-0.18f, -0.4f, 0}, {-0.32f, -0.85f, 0}, 0.13f, 8)
        .capsule({0.18f, -0.4f, 0}, {0.32f, -0.85f, 0}, 0.13f, 8);
    b.color(kSnow).sphere({0, 0.05f, 0.14f}, 0.06f, 6).sphere({0, -0.18f, 0.14f}, 0.06f, 6);
    return b.build();
}

/// A stocking: the socks.
MeshPtr stocking() {
    // The foot turns towards positive x, so the model isn't symmetrical. The leg and foot overlap
    // at the heel, and the cuff is wider than the leg so that it shows all round.
    art::MeshBuilder b;
    b.smooth()
        .color(kRed)
        .capsule({0, 0.6f, 0}, {0, -0.45f, 0}, 0.32f, 10)
        .capsule({0, -0.5f, 0}, {0.5f, -0.6f, 0}, 0.3f, 10);
    b.color(kSnow).cylinder({0, 0.55f, 0}, {0, 0.85f, 0}, 0.38f, 12);
    return b.build();
}

/// A plate of the Christmas dinner: the home plates.
MeshPtr plate() {
    art::MeshBuilder b;
    b.smooth().color(kSnow).cylinder({0, 0, -0.06f}, {0, 0, 0.06f}, 0.8f, 20);
    // The red rim lies at 0.07, just above the plate's face at 0.06. The food is piled on that
    // side only.
    b.color(kRed).torus({0, 0, 0.07f}, 0.68f, 0.05f, 20, 6);
    b.color(kGinger)
        .ellipsoid({0, 0, 0.18f}, {0.4f, 0.3f, 0.14f}, 10)
        .color(kPine)
        .sphere({0.35f, 0.2f, 0.16f}, 0.12f, 6);
    return b.build();
}

/// A bauble: the orbs.
MeshPtr bauble() {
    art::MeshBuilder b;
    b.smooth().color(kBlue).sphere({0, -0.1f, 0}, 0.65f, 16);
    // The band reaches 0.69 from the centre, just outside the ball's radius of 0.65. The cap
    // starts at 0.5, inside the ball's top at 0.55, and the hanging ring dips into the cap.
    b.color(kSnow).torus({0, -0.1f, 0}, 0.64f, 0.05f, 20, 6);
    b.color(kSilver).cylinder({0, 0.5f, 0}, {0, 0.72f, 0}, 0.18f, 10).torus({0, 0.82f, 0}, 0.1f, 0.03f, 10, 4);
    return b.build();
}

// The ribbons are 0.04 wider and 0.02 higher than the box, so they stand slightly proud of its
// faces. With equal sizes the two colours would flicker against each other. The bow keeps the
// ribbon's colour, the last one set.
MeshPtr giftBox(Color paper, Color ribbon) {
    art::MeshBuilder b;
    b.flat().color(paper).box({0, -0.1f, 0}, {1.1f, 0.9f, 1.1f});
    b.color(ribbon).box({0, -0.1f, 0}, {1.14f, 0.92f, 0.22f}).box({0, -0.1f, 0}, {0.22f, 0.92f, 1.14f});
    b.smooth()
        .ellipsoid({-0.22f, 0.45f, 0}, {0.26f, 0.16f, 0.12f}, 8)
        .ellipsoid({0.22f, 0.45f, 0}, {0.26f, 0.16f, 0.12f}, 8);
    return b.build();
}

// The table stores functions without parameters, so each choice of paper and ribbon needs a small
// function of its own.
MeshPtr present() { return giftBox(kRed, kGold); }
/// The freebie boxes: the smaller gifts, in other paper.
MeshPtr freebie() { return giftBox(kPurple, kSnow); }

/// A tree-shaped biscuit with icing: the Christmas cookies.
MeshPtr treeCookie() {
    art::MeshBuilder b;
    b.flat().color(kPine);
    for (const float z : {0.08f, -0.08f}) {
        // Mirrors x for the back layer, which reverses the order of the corners and turns those
        // triangles backwards. The second corner is at -0.6 on the front and at 0.6 on the back.
        const float side = z > 0 ? 1.0f : -1.0f;
        b.triangle({0, 0.9f, z}, {-0.6f * side, -0.1f, z}, {0.6f * side, -0.1f, z});
        b.triangle({0, 0.4f, z}, {-0.75f * side, -0.7f, z}, {0.75f * side, -0.7f, z});
    }
    b.smooth().color(kGinger).box({0, -0.85f, 0}, {0.25f, 0.3f, 0.16f});
    b.color(kSnow)
        .sphere({0, 0.1f, 0.1f}, 0.09f, 6)
        .sphere({-0.3f, -0.4f, 0.1f}, 0.09f, 6)
        .sphere({0.3f, -0.4f, 0.1f}, 0.09f, 6);
    return b.build();
}

MeshPtr christmasStar() {
    art::MeshBuilder b;
    b.flat().color(kGold);
    for (int point = 0; point < 5; ++point) {
        // Puts the rotation back after each point. Otherwise the turns would add up to 0, 72, 216,
        // 432 and 720 degrees, and the last two would land on earlier points.
        const auto turned = b.scope();
        b.rotateZ(72.0f * static_cast<float>(point)).box({0, 0.42f, 0}, {0.34f, 0.84f, 0.22f});
    }
    // Covers the middle, where the inner ends of the five bars meet.
    b.smooth().sphere({0, 0, 0}, 0.32f, 10);
    return b.build();
}

// One item's two forms side by side, so that a single row gives both its model and its picture.
struct ItemArt {
    // Looked up by exact spelling, and also the end of the picture's name.
    std::string_view type;
    // Builds a new mesh at each call.
    MeshPtr (*mesh)();
    // Draws in a square of 100 by 100 units with y running downwards. It is a plain function
    // pointer, so the lambdas in the table can't capture anything.
    void (*paint)(art::Painter&);
};

// The gradient is tied to the square, from 10 to 90 units down, not to the shape it fills. A shape
// between 16 and 60 shows only the stretch from about 8 to 63 percent.
art::Brush downwards(Color top, Color bottom) { return art::Brush::linear({50, 10}, top, {50, 90}, bottom); }

// The types are keys to be kept as spelt, whatever the row draws: "BALLOON" gives a drumstick and
// "RAMP" a cookie. The order of rows matters only for a repeated type, where a lookup takes the
// first. Within a picture, later shapes cover earlier ones.
const ItemArt kItems[] = {
    {"BUN", burger,
     [](art::Painter& p) {
         // The upper bun is a whole ellipse down to 60; the lettuce painted over it from 50 cuts
         // it to a dome.
         p.ellipse({50, 38}, {38, 22}, downwards(Color::hex(0xF5B25A), kBun));
         p.rect({10, 50}, {80, 8}, kLettuce, 4).rect({12, 56}, {76, 12}, kMeat, 6).rect({14, 66}, {72, 14}, kBun, 7);
         for (const Vec2& seed : {Vec2(38, 30), Vec2(52, 26), Vec2(64, 32)}) p.ellipse(seed, {3, 1.6f}, kCream);
     }},
    {"BALLOON", drumstick,
     [](art::Painter& p) {
         // The bone comes first, so that the meat is painted over its near end.
         p.line({58, 62}, {82, 86}, 9, kCream).circle({84, 84}, 7, kCream).circle({78, 90}, 7, kCream);
         p.ellipse({42, 40}, {30, 26}, downwards(Color::hex(0xE8963C), kCrust));
     }},
    {"MEDALS", medal,
     [](art::Painter& p) {
         // The ribbons reach down to 42 and the disc, painted after them, starts at 34, which
         // hides their ends.
         p.polygon({{34, 6}, {50, 6}, {58, 42}, {44, 42}}, kBlue).polygon({{66, 6}, {50, 6}, {42, 42}, {56, 42}}, kRed);
         p.circle({50, 62}, 28, downwards(Color::hex(0xFFE978), kGold)).ring({50, 62}, 20, 3, Color::hex(0xE09A00));
     }},
    {"POPCORN", iceCream,
     [](art::Painter& p) {
         p.polygon({{30, 50}, {70, 50}, {50, 94}}, downwards(Color::hex(0xF5C76A), Color::hex(0xC98A2A)));
         p.circle({50, 40}, 22, kPink).circle({50, 20}, 15, kCream);
     }},
    {"SANDWITCH", taco,
     [](art::Painter& p) {
         p.ellipse({50, 50}, {40, 30}, downwards(kCheese, Color::hex(0xE6A21A)));
         p.ellipse({50, 34}, {32, 12}, kLettuce).circle({40, 32}, 5, kRed).circle({60, 30}, 5, kRed);
     }},
    {"HOTDOG", hotDog,
     [](art::Painter& p) {
         p.rect({8, 44}, {84, 30}, downwards(Color::hex(0xF5B25A), kBun), 15);
         p.rect({4, 38}, {92, 16}, kRed, 8)
             .stroke({{14, 44}, {30, 40}, {46, 46}, {62, 40}, {78, 46}, {88, 42}}, 3, kCheese);
     }},
    {"PARTY", fries,
     [](art::Painter& p) {
         // The tops are staggered at 10, 15 and 20. The sticks' lower ends, at 60 to 70, vanish
         // behind the carton, which is painted last and starts at 46.
         for (int stick = 0; stick < 6; ++stick)
             p.rect({26 + 8.0f * static_cast<float>(stick), 10 + 5.0f * static_cast<float>(stick % 3)}, {6, 50},
                    kCheese, 2);
         p.polygon({{20, 46}, {80, 46}, {72, 92}, {28, 92}}, downwards(Color::hex(0xFF6B6B), kRed), 4);
     }},
    {"SPORTS", donut,
     [](art::Painter& p) {
         p.ring({50, 50}, 30, 20, downwards(Color::hex(0xE8A050), kCrust));
         // The icing is narrower than the dough and 2 units higher, which leaves the crust showing
         // along the lower edge.
         p.ring({50, 48}, 28, 15, kPink);
         for (const Vec2& sprinkle : {Vec2(30, 36), Vec2(66, 34), Vec2(72, 58), Vec2(32, 62), Vec2(50, 24)})
             p.line(sprinkle, sprinkle + Vec2(4, 3), 2.5f, kCream);
     }},
    {"PIZZA", pizza,
     [](art::Painter& p) {
         p.polygon({{14, 20}, {86, 20}, {50, 92}}, downwards(kCheese, Color::hex(0xF2A81E)), 3);
         // Covers the slice's straight upper edge at 20 with a bar from 12 to 24.
         p.rect({10, 12}, {80, 12}, kCrust, 6);
         for (const Vec2& slice : {Vec2(40, 38), Vec2(60, 40), Vec2(50, 60)}) p.circle(slice, 7, kRed);
     }},
    {"RAMP", cookie,
     [](art::Painter& p) {
         p.circle({50, 50}, 40, downwards(Color::hex(0xF0B468), kBun));
         for (const Vec2& chip : {Vec2(36, 36), Vec2(62, 32), Vec2(66, 60), Vec2(38, 64), Vec2(52, 48)})
             p.circle(chip, 5, kChoc);
     }},
    {"TRINKETS", bell,
     [](art::Painter& p) {
         p.polygon({{38, 22}, {62, 22}, {84, 80}, {16, 80}}, downwards(Color::hex(0xFFE978), kGold), 6);
         p.circle({50, 86}, 8, kChoc).circle({50, 20}, 10, kGold);
         p.ellipse({36, 12}, {12, 7}, kRed).ellipse({64, 12}, {12, 7}, kRed);
     }},
    {"SNOWMAN", snowman,
     [](art::Painter& p) {
         p.circle({50, 68}, 26, downwards(kSnow, kSilver)).circle({50, 34}, 18, kSnow);
         // The scarf, from 46 to 53, hides the place where the head's circle ends at 52 over the
         // body.
         p.rect({32, 46}, {36, 7}, kRed, 3).rect({36, 4}, {28, 18}, kChoc, 2).rect({28, 20}, {44, 5}, kChoc, 2);
         p.polygon({{50, 32}, {66, 36}, {50, 38}}, kOrange).circle({44, 28}, 2.5f, kChoc).circle({56, 28}, 2.5f, kChoc);
     }},
    {"GINGERBREAD", gingerbread,
     [](art::Painter& p) {
         // One brush serves the head, body and limbs. Since its gradient follows the square, parts
         // that meet at the same height have the same colour and no seam shows.
         const art::Brush ginger = downwards(Color::hex(0xD88A48), kGinger);
         p.circle({50, 22}, 15, ginger).ellipse({50, 56}, {20, 24}, ginger);
         p.line({34, 46}, {14, 38}, 11, ginger).line({66, 46}, {86, 38}, 11, ginger);
         p.line({42, 74}, {32, 94}, 12, ginger).line({58, 74}, {68, 94}, 12, ginger);
         p.circle({50, 50}, 3, kSnow).circle({50, 62}, 3, kSnow).circle({45, 19}, 2, kChoc).circle({55, 19}, 2, kChoc);
     }},
    {"SOCKS", stocking,
     [](art::Painter& p) {
         p.rect({30, 22}, {30, 54}, downwards(Color::hex(0xFF6B6B), kRed), 12);
         // The foot is plain red because the leg's gradient has almost reached that colour where
         // the two meet.
         p.ellipse({52, 78}, {26, 14}, kRed).rect({26, 8}, {38, 18}, kSnow, 6);
     }},
    {"HOMEPLATES", plate,
     [](art::Painter& p) {
         p.circle({50, 50}, 42, downwards(kSnow, kSilver)).ring({50, 50}, 34, 3, kRed);
         p.ellipse({50, 50}, {20, 14}, kGinger).circle({64, 40}, 6, kPine).circle({36, 60}, 5, kRed);
     }},
    {"ORBS", bauble,
     [](art::Painter& p) {
         // The band runs from 16 to 84, exactly the ball's width across its middle.
         p.circle({50, 58}, 34, downwards(Color::hex(0x7CC8FF), kBlue)).rect({16, 54}, {68, 6}, kSnow, 3);
         p.rect({42, 12}, {16, 14}, kSilver, 3).ring({50, 8}, 5, 2, kSilver);
     }},
    {"GIFTBOXES", present,
     [](art::Painter& p) {
         p.rect({14, 30}, {72, 60}, downwards(Color::hex(0xFF6B6B), kRed), 6).rect({44, 30}, {12, 60}, kGold);
         p.rect({14, 52}, {72, 10}, kGold).ellipse({38, 24}, {14, 9}, kGold).ellipse({62, 24}, {14, 9}, kGold);
     }},
    {"COOKIES", treeCookie,
     [](art::Painter& p) {
         p.polygon({{50, 6}, {80, 52}, {20, 52}}, downwards(Color::hex(0x3FC47A), kPine));
         // The lower tier overlaps the upper from 30 to 52 and uses the same gradient, so the two
         // blend there.
         p.polygon({{50, 30}, {88, 82}, {12, 82}}, downwards(Color::hex(0x3FC47A), kPine));
         p.rect({42, 82}, {16, 12}, kGinger, 2);
         for (const Vec2& dot : {Vec2(50, 40), Vec2(36, 66), Vec2(64, 66), Vec2(50, 56)}) p.circle(dot, 4, kSnow);
     }},
    {"STARS", christmasStar,
     [](art::Painter& p) {
         // Ten corners, outer and inner by turns, clockwise from the tip at the top.
         p.polygon({{50, 4}, {61, 36}, {95, 37}, {68, 58}, {78, 92}, {50, 72}, {22, 92}, {32, 58}, {5, 37}, {39, 36}},
                   downwards(Color::hex(0xFFE978), kGold));
     }},
    {"FREEBIEBOXES", freebie,
     [](art::Painter& p) {
         p.rect({20, 38}, {60, 52}, downwards(Color::hex(0xB28BF0), kPurple), 6).rect({44, 38}, {12, 52}, kSnow);
         p.rect({20, 58}, {60, 9}, kSnow).ellipse({40, 32}, {12, 8}, kSnow).ellipse({60, 32}, {12, 8}, kSnow);
     }},
};

// Null for an unknown type, and upper and lower case count as different. A pointer it finds stays
// valid, because the table lasts as long as the program.
const ItemArt* artOf(std::string_view type) {
    for (const ItemArt& each : kItems)
        if (each.type == type) return &each;
    return nullptr;
}

} // namespace

// An unknown type still gets something to collect: the medal's model. Each call builds a new mesh,
// so a caller with many copies of an item should keep the first.
MeshPtr funItemMesh(std::string_view type) {
    const ItemArt* item = artOf(type);
    return item ? item->mesh() : medal();
}

// Only puts the name together and doesn't look the type up. For a type outside the table no
// picture is defined here under the result.
std::string funItemPictureName(std::string_view type) { return fmt::format("FunItems/{}", type); }

void defineFunItemPictures() {
    constexpr int kPixels = 192;
    for (const ItemArt& item : kItems)
        Resources::define<Texture>(funItemPictureName(item.type), [paint = item.paint] {
            // Starts fully transparent, so the screen shows through around the item.
            Image image(kPixels, kPixels, Color::hex(0x000000, 0));
            // Stretches the 100 units of the drawings over 192 pixels, so a radius of 40 becomes
            // 76.8 pixels. Another picture size needs no change to the drawings.
            art::Painter painter = art::Painter(image).area({0, 0}, Vec2(kPixels), Vec2(100));
            paint(painter);
            // The image is moved away here, so all painting has to be done before. Clamping keeps
            // one edge from bleeding into the opposite one.
            return makeTexture(std::move(image), {Wrap::Clamp, Filter::Trilinear});
        });
}

} // namespace kb::scenes
