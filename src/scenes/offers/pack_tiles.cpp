/*
 * Builds a pack's card and the pictures on it, and prepares the car portraits those pictures need
 * before they are seen. buildPackCard puts a StorePackButton on the root, dresses the root through
 * slotFace and fills it with packPicture, which chooses coins, the pass, cars or a sign from what
 * the pack gives. The picture and both of the ahead functions take their cars from carsOf, so the
 * portraits prepared are the ones that will be drawn. packCarsAhead asks for the meshes first;
 * paintPackCarAhead then paints at most one portrait a call, once its car is made.
 */
#include "scenes/offers/pack_tiles.hpp"

#include "engine/core/resources.hpp"
#include "engine/render/frame.hpp"
#include "engine/render/texture.hpp"
#include "engine/ui/layout.hpp"
#include "engine/ui/ui.hpp"
#include "game/data/car_dynamic_data.hpp"
#include "game/data/car_rules.hpp"
#include "game/offers/store/iap_upsell.hpp"
#include "game/offers/store/store_pack_button.hpp"
#include "scenes/shell/toolkit.hpp"
#include "scenes/vehicle/fleet.hpp"

namespace kb::scenes {
namespace {

namespace theme = ui::theme;
namespace Anchor = ui::Anchor;
using ui::Node;

// The pack with the best-value badge. buildPackCard starts its discount badge hidden even when a
// discount is set, so a card starts with at most one of the two.
constexpr IAPPackId kValuePack = IAPPackId::COINPACK_5;
constexpr int kCarsShown = 3;

/// More coins for a larger pack.
Node coinPile(IAPPackId id, float scale) {
    // Each count must lie from 1 to 4, since it picks an entry of kPlaces as the count less one:
    // PRO_PACK's 4 reads the last entry.
    constexpr std::pair<IAPPackId, int> kPiles[] = {{IAPPackId::COINPACK_1, 1},
                                                    {IAPPackId::COINPACK_3, 2},
                                                    {IAPPackId::STARTER_PACK, 3},
                                                    {IAPPackId::COINPACK_5, 3},
                                                    {IAPPackId::PRO_PACK, 4}};
    const auto pile = std::ranges::find(kPiles, id, &std::pair<IAPPackId, int>::first);
    // A pack that is not in the table gets a single coin.
    const int coins = pile == std::end(kPiles) ? 1 : pile->second;
    // Back to front, for each size of pile.
    static const std::vector<Vec2> kPlaces[] = {
        {{0, 0}}, {{16, 10}, {-16, -6}}, {{0, 16}, {-28, -4}, {28, -4}}, {{0, 22}, {-28, 2}, {28, 2}, {0, -16}}};
    const Node stack = ui::stack({ui::sunburst(140 * scale, Color::hex(0xFFF0B8, 0.35f))});
    // The places are meant for a picture 104 high and shrink or grow with it: at a scale of 0.5 a
    // coin is 36 across and {-28, 2} becomes {-14, 1}.
    for (const Vec2& place : kPlaces[coins - 1])
        stack.add({ui::icon(coinSprite(), 72 * scale).offset(place.x * scale, place.y * scale)});
    return stack;
}

/// The first few cars that the pack gives, for its picture. Only those shown have their portraits made: a portrait
/// holds its car's meshes until it is first drawn.
std::vector<std::string> carsOf(const IAPPack& pack) {
    // The cars a pack names come first, so they keep their places when the list is cut.
    std::vector<std::string> cars(pack.gives.cars.begin(), pack.gives.cars.end());
    // Until the car data is available, such a pack shows only the cars it names. If that leaves
    // none, packPicture goes on to its later cases.
    if ((pack.gives.category || pack.gives.everyCar) && CarDynamicData::isAvailable())
        for (const _DynamicCarProperties& car : CarDynamicData::carDynamicData->SortedDynamicCars)
            if (pack.gives.everyCar || car._CarCategory == pack.gives.category) cars.push_back(car._CarName);
    // Done before the cut, so that a car without a portrait does not use up one of the three
    // places.
    std::erase_if(cars,
                  [](const std::string& car) { return !Resources::has<Texture>(ZivGameConstants::GetCarSprite(car)); });
    if (cars.size() > kCarsShown) cars.resize(kCarsShown);
    return cars;
}

/// The cars overlap, the first in front and largest.
Node carLine(const std::vector<std::string>& cars, float height) {
    const Node stack = ui::stack({ui::sunburst(height * 1.4f, theme::kSky.withAlpha(0.3f))});
    const float width = height * 1.45f;
    // Counts down so that the first car is added last and lies in front. The signed size lets an
    // empty list start at -1 and end the loop at once.
    for (int i = std::ssize(cars) - 1; i >= 0; --i) {
        // The second car goes left and the third right. At a height of 100 the width is 145, so
        // the second is moved 31.9 sideways and 11 vertically, half the height it lost to its
        // scale.
        const float side = i == 0 ? 0 : (i % 2 == 1 ? -1.0f : 1.0f);
        const float scale = i == 0 ? 1 : 0.78f;
        stack.add({ui::icon(Resources::find<Texture>(ZivGameConstants::GetCarSprite(cars[i])))
                       .size(width * scale, height * scale)
                       .offset(side * width * 0.22f, (1 - scale) * height * 0.5f)});
    }
    return stack;
}

Node crossedOut(Icon icon, float size) {
    return ui::stack({ui::sunburst(size * 1.5f, Color::hex(0xFFB3B5, 0.3f)), ui::emblem(icon, theme::kSky, size),
                      ui::icon(Icon::Block, size * 1.15f).color(theme::kRed)});
}

} // namespace

// Turns the root itself into the card, so what the caller adds to the returned node joins this
// column. buildPackCard subtracts 28 from the width for the 14 of padding on either side.
Node slotFace(Object& root, Color top, Color bottom, Vec2 size) {
    root.add<ui::Layout>(ui::Arrangement{.flow = ui::Flow::Column, .spacing = Vec2(10), .align = Anchor::Top});
    return Node(root)
        .with<ui::Image>()
        .gradient(top, bottom)
        .radius(theme::kCardRadius)
        .border(3, kWhite.withAlpha(0.35f))
        .shadow(10)
        .size(size.x, size.y)
        .padding({14, 18, 14, 18});
}

// The order of the tests decides for packs that give several things: coins win over cars, and ads
// are crossed out only when no car has a portrait. The id must be one that IAPPack::find knows.
Node packPicture(IAPPackId id, float height) {
    const IAPPack& pack = *IAPPack::find(id);
    const float scale = height / 104;
    if (pack.coins() > 0) return coinPile(id, scale).height(height);
    if (id == IAPPackId::SPECIAL_ACCESS)
        return ui::stack({ui::sunburst(height * 1.5f), ui::emblem(Icon::Premium, theme::kYellow, height * 0.85f).bob()})
            .height(height);
    if (const std::vector<std::string> cars = carsOf(pack); !cars.empty()) return carLine(cars, height).height(height);
    if (pack.gives.noAds) return crossedOut(Icon::Video, height * 0.7f).height(height);
    return ui::stack({ui::sunburst(height * 1.4f), ui::emblem(Icon::Gift, theme::kRed, height * 0.8f)}).height(height);
}

void buildPackCard(Object& root, IAPPackId id, Vec2 size) {
    const IAPPack& pack = *IAPPack::find(id);
    auto& seller = root.add<StorePackButton>();
    seller.pack = id;
    // 1 at the slot's height of 300. At 600 it is 2: the picture stops at 1.2 times 104, or 124.8,
    // while the title grows by the square root to about 39.6.
    const float scale = size.y / 300;
    const Node discount = ui::badge(ui::plain(""), theme::kRed).with<IAPUpsellDiscountHandler>();
    auto& label = discount.get<IAPUpsellDiscountHandler>();
    label.pack = id;
    const bool discounted = IAPUpsellManager::discountOf(id) > 0 && id != kValuePack;
    slotFace(root, Color::hex(0x4A67A8), theme::kRaised, size)
        .add({
            ui::badge("Pack.BestValue").hidden(id != kValuePack),
            discount.bind(label.discount).hidden(!discounted),
            packPicture(id, 104 * std::min(scale, 1.2f)),
            ui::heading()
                .fontSize(28 * std::sqrt(scale))
                .color(theme::kYellow)
                .maxWidth(size.x - 28)
                .align(Anchor::Top)
                // The room above the button, which a long title shrinks to rather than push the button out.
                .fillHeight()
                .bind(seller.titleText),
            ui::button("Buy_" + std::string(pack.enumName), ui::plain(std::string(pack.price)), {}, theme::kGreen)
                .width(std::min(180.0f, size.x - 28))
                .bind(seller.priceText)
                .bind(seller.buyButton)
                .onTap(seller, &StorePackButton::Buy),
            ui::badge("Pack.Owned", theme::kGreen).hidden().bind(seller.ownedState),
        });
}

namespace {
/// The car's picture while it is still to be painted, as a page of the offers shows it.
std::shared_ptr<RenderTexture> unpaintedPictureOf(const std::string& car) {
    auto picture =
        std::dynamic_pointer_cast<RenderTexture>(Resources::find<Texture>(ZivGameConstants::GetCarSprite(car)));
    // Null covers three cases alike: no such portrait, a texture of another kind, and a portrait
    // already painted.
    return picture && picture->paintOnFirstUse ? picture : nullptr;
}
} // namespace

std::shared_ptr<const void> packCarsAhead(const std::vector<IAPPackId>& packs) {
    // A picture painted holds no meshes, and needs none again.
    const auto painted = [](const std::string& car) { return !unpaintedPictureOf(car); };
    std::vector<std::string> cars;
    for (const IAPPackId id : packs)
        if (const IAPPack* pack = IAPPack::find(id))
            for (std::string& car : carsOf(*pack))
                if (!painted(car)) cars.push_back(std::move(car));
    return vehiclesAhead(cars);
}

// Stops at the first portrait painted, so that the work can be spread over many calls. False may
// mean that all are painted, or that those left still wait for their meshes.
bool paintPackCarAhead(const std::vector<IAPPackId>& packs) {
    for (const IAPPackId id : packs)
        if (const IAPPack* pack = IAPPack::find(id))
            for (const std::string& car : carsOf(*pack))
                if (const auto picture = unpaintedPictureOf(car); picture && vehicleMade(car)) {
                    developAhead(*picture);
                    return true;
                }
    return false;
}

} // namespace kb::scenes
