/*
 * Builds the panel on which the player stops a needle over a half-circle of multipliers to raise a
 * reward. `multiplierUpsellPanel` first puts the wheel, its marks and the upsell logic on the
 * root, then builds the nodes and binds them to those components. `dial` reads the sector shares
 * and rewards from the wheel and gives back the needle, highlights, dividers and labels that the
 * components work on. The art is laid out once from those values, so they must be in place before
 * the panel is built.
 */
#include "scenes/results/multiplier_panel.hpp"

#include "engine/core/resources.hpp"
#include "engine/render/texture.hpp"
#include "engine/ui/pen.hpp"
#include "engine/ui/ui.hpp"
#include "game/data/ziv_game_constants.hpp"
#include "game/offers/multiplier/multiplier_wheel.hpp"
#include "game/results/multiplier_upsell.hpp"
#include "scenes/shell/toolkit.hpp"

#include <cmath>
#include <fmt/format.h>

namespace kb::scenes {
namespace {

using namespace ui;

constexpr float kHubLift = 12;

/// The dial's measures, from its radius.
struct Dial {
    // The other measures are derived from this one, so it must stay first, and setting it alone
    // rescales the dial. A radius of 68 gives a band of about 27.9, a frame of 160 by 98, layers
    // of 160 and a drop of 37.
    float radius = 112;
    float band = radius * 0.41f;
    float width = 2 * radius + 24;
    /// The dial is the top half of a square; its hub sits `kHubLift` above the bottom of its frame.
    float height = radius + 30;
    /// Every layer is a square about the hub, so that a turn of the needle's object turns it about the hub.
    float layer = 2 * radius + 24;
    // How far the hub lies below the middle of the frame: for a radius of 112 the height is 142,
    // so 71 - 12 = 59.
    float layerDrop = height / 2 - kHubLift;
};

/// A sector's colour, by its multiplier: the rarer, the warmer.
Color sectorColour(int multiplier) {
    // The highest threshold is tested first: 5 and up is red, 3 and 4 are green, and anything
    // lower is sky blue.
    if (multiplier >= 5) return theme::kRed;
    if (multiplier >= 3) return theme::kGreen;
    return theme::kSky;
}

/// Degrees along the dial, from its left end over the top, as the pen's bearing, clockwise from up.
float bearing(float alongDial) { return alongDial - 90; }

/// A band of the dial between two bearings, square-ended, in steps that each stay convex.
void band(Pen& pen, Vec2 hub, float inner, float outer, float from, float to, const Fill& fill) {
    constexpr float kStep = 3;
    // A sector of 45 degrees is cut into 15 pieces. There is at least one piece, which also keeps
    // the divisions below from dividing by zero. The overlap is cut off at `to`, so the last piece
    // does not spill into the next sector.
    const int steps = std::max(1, static_cast<int>(std::ceil((to - from) / kStep)));
    for (int i = 0; i < steps; ++i) {
        const float a = from + (to - from) * static_cast<float>(i) / static_cast<float>(steps);
        // Each step reaches a little into the next, so that no seam shows between them.
        const float b = std::min(to, from + (to - from) * static_cast<float>(i + 1) / static_cast<float>(steps) + 0.4f);
        // The corners run round the outline, up one side and down the other; in another order the
        // edges would cross.
        const Vec2 corners[] = {hub + polar(a, inner), hub + polar(a, outer), hub + polar(b, outer),
                                hub + polar(b, inner)};
        pen.polygon(corners, fill);
    }
}

// A layer is centred in its frame and then moved down by the drop, which puts its own centre on
// the hub. Drawings can therefore take `rect.centre()` as the hub.
Node layer(const Dial& dial, Drawing::Function draw) {
    return drawing(std::move(draw)).size(dial.layer, dial.layer).offset(0, -dial.layerDrop);
}

// The angles are degrees along the dial, from 0 at the left end to 180 at the right. They go
// through `bearing` before anything is drawn.
struct Sector {
    float from = 0;
    float to = 0;
    int multiplier = 2;
};

Node dial(MultiplierWheel& wheel, MultiplierUIHandler& marks, const Dial& size) {
    const float kRadius = size.radius, kBand = size.band;
    // The slots are cut when the wheel wakes; the art is laid out from the same shares now.
    std::vector<Sector> sectors;
    float from = 0;
    for (std::size_t i = 0; i < wheel.sectorSize.size(); ++i) {
        // Each share of the half-circle is rounded to whole degrees by itself. A first share of
        // 0.2 becomes 36 degrees, which is drawn from bearing -90 to -54.
        const float to = from + std::nearbyint(wheel.sectorSize[i] * 180);
        const auto& rewards = wheel.rewardConfig.rewards;
        // A sector with no matching reward is shown as x2.
        sectors.push_back({from, to, i < rewards.size() ? rewards[i].count : 2});
        from = to;
    }
    Nodes layers;
    // Layers are added from back to front: bar, highlights, dividers, labels, needle. The drawing
    // functions capture their values by copy, because they can be called after this function has
    // returned and its locals are gone.
    layers.push_back(layer(size,
                           [sectors, kRadius, kBand](Pen& pen, const Rect& rect) {
                               const Vec2 hub = rect.centre();
                               pen.arc(hub, kRadius + 4, -90, 90, 10, theme::kInk);
                               for (const Sector& sector : sectors)
                                   band(pen, hub, kRadius - kBand, kRadius, bearing(sector.from), bearing(sector.to),
                                        sectorColour(sector.multiplier));
                           })
                         .named("Bar")
                         .bind(marks.bar));
    for (std::size_t i = 0; i < sectors.size(); ++i) {
        const Sector sector = sectors[i];
        // The lit sector covers the plain one: it is 30 per cent nearer to white and reaches 6
        // further in and 8 further out. Its yellow edge ends at the radius plus 10, still inside
        // the layer, whose half-width is the radius plus 12.
        const Node glow = layer(size, [sector, kRadius, kBand](Pen& pen, const Rect& rect) {
            const Vec2 hub = rect.centre();
            band(pen, hub, kRadius - kBand - 6, kRadius + 8, bearing(sector.from), bearing(sector.to),
                 lerp(sectorColour(sector.multiplier), kWhite, 0.3f));
            band(pen, hub, kRadius + 4, kRadius + 10, bearing(sector.from), bearing(sector.to), theme::kYellow);
        });
        // Highlights, and the labels below, are pushed in sector order, so the same index in
        // either list means the same sector.
        marks.highlights.push_back(glow.named(fmt::format("Highlight{}", i + 1)).hidden().object());
        layers.push_back(glow);
    }
    // Dividers stand only between neighbours, one fewer than the sectors. Writing `i + 1 < size`
    // also copes with an empty list, where an unsigned `size - 1` would wrap round.
    for (std::size_t i = 0; i + 1 < sectors.size(); ++i) {
        const float at = bearing(sectors[i].to);
        const Node divider = layer(size, [at, kRadius, kBand](Pen& pen, const Rect& rect) {
            const Vec2 hub = rect.centre();
            pen.line(hub + polar(at, kRadius - kBand), hub + polar(at, kRadius), 4, kWhite);
        });
        marks.dividers.push_back(divider.named(fmt::format("Divider{}", i + 1)).get<ui::Graphic>());
        layers.push_back(divider);
    }
    for (std::size_t i = 0; i < sectors.size(); ++i) {
        // The label sits at the middle of its sector and of the band. For 0 to 36 degrees that is
        // bearing -72, about 89 from the hub on a dial of 112. It is no full layer, so the drop
        // has to be taken off its own offset.
        const Vec2 at = polar(bearing((sectors[i].from + sectors[i].to) / 2), kRadius - kBand / 2);
        const Node words = heading(plain(fmt::format("x{}", sectors[i].multiplier)))
                               .fontSize(sectors[i].to - sectors[i].from < 25 || kRadius < 100 ? 18 : 22)
                               .outlined(3)
                               .singleLine()
                               .offset(at.x, at.y - size.layerDrop)
                               .named(fmt::format("Sector{}", i + 1));
        marks.rewards.push_back(words.get<ui::Text>());
        layers.push_back(words);
    }
    // The needle is drawn pointing straight up, at the middle of the dial, and its object is what
    // the wheel gets as its pointer. The hub's circles come after the blade to cover its base.
    const Node needle = layer(size, [kRadius](Pen& pen, const Rect& rect) {
                            const Vec2 hub = rect.centre();
                            const Vec2 tip = hub + Vec2{0, kRadius - 6};
                            const Vec2 corners[] = {tip, hub + Vec2{-9, 0}, hub + Vec2{9, 0}};
                            pen.polygon(corners, kWhite);
                            pen.circle(hub, 15, theme::kInk);
                            pen.circle(hub, 9, theme::kYellow);
                        }).named("Needle");
    wheel.pointer = needle.object();
    layers.push_back(needle);
    // The frame is shorter than the square layers, 142 against 248 at full size, so their lower
    // part hangs below it and takes no room in the layout.
    return stack(layers).size(size.width, size.height).named("Dial");
}

} // namespace

Node multiplierUpsellPanel(bool compact) {
    const Node root = card({}).named("MultiplierUpsell");
    // The components come before the nodes, since the bindings below write into their fields.
    auto& wheel = root.object().add<MultiplierWheel>();
    auto& marks = root.object().add<MultiplierUIHandler>();
    auto& upsell = root.object().add<MultiplierUpsell>();
    upsell.wheel = wheel;

    const std::string instructor(ZivGameConstants::instructorInCharge());
    // The mood completes the texture's name, so each instructor needs a "happy" and a "stern"
    // picture under "Char/".
    const auto face = [&instructor](const char* mood) {
        return picture(Resources::load<Texture>(fmt::format("Char/{}_{}", instructor, mood)), kRound)
            .size(54)
            .border(3, kWhite);
    };
    // The two faces lie in one stack and take the same spot. Only the happy one is visible at
    // first.
    const Node heading =
        row({stack({face("happy").bind(upsell.character), face("stern").hidden().bind(upsell.onboardCharacter)}),
             label("Multiplier.Title").fontSize(22).color(theme::kYellow).width(200).align(Anchor::Left)})
            .spacing(10);
    const Node coin = icon(coinSprite(), 40).bind(upsell.rewardIcon);
    const Node amount =
        row({coin, number(0).font(Font::ExtraBold).fontSize(40).textColor(theme::kYellow).bind(upsell.currentReward)})
            .spacing(8)
            .named("WheelReward");
    // This column and the `waiting` pill share a stack in both layouts. The button shows first and
    // the pill is hidden; `upsell` holds both, so it can swap them without moving the rest of the
    // panel.
    const Node collect = column({note("Multiplier.Again").color(kWhite).hidden().bind(upsell.retryPanel),
                                 button("SpinStop", "Multiplier.Stop", Icon::Video, theme::kGreen)
                                     .size(256, 62)
                                     .fontSize(24)
                                     .pulse(0.03f)
                                     .onTap(upsell, &MultiplierUpsell::Collect)})
                             .spacing(4)
                             .bind(upsell.collectPanel);
    const Node waiting = pill({spinner(30), label("Multiplier.Watch"), icon(coinSprite(), 28),
                               number(0).font(Font::ExtraBold).fontSize(26).bind(upsell.earnedReward)})
                             .spacing(8)
                             .height(62)
                             .hidden()
                             .bind(upsell.rewardPanel);
    if (compact) {
        // In a row, for a screen whose middle is taken.
        const Node side = column({label("Multiplier.Title").fontSize(20).color(theme::kYellow),
                                  row({amount, stack({collect, waiting})}).spacing(12)})
                              .spacing(2);
        // `dial` is called once in whichever layout is chosen. It appends to the lists in `marks`,
        // so a second call would leave them with double entries.
        return root.add({row({dial(wheel, marks, {.radius = 68}), side}).spacing(14)}).padding(12, 8);
    }
    return root.add({heading, dial(wheel, marks, {}), amount, stack({collect, waiting})}).spacing(8).padding(14, 14);
}

} // namespace kb::scenes
