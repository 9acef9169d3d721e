/*
 * Builds the Christmas hunts' screens and places their markers in the open world.
 * registerChristmasScenes ties each builder to a template name, adds the markers to the event
 * marker registry and defines the levels from their documents. A builder puts a game component on
 * the root it is given, lays out the widgets, and binds them to the component's fields, most of
 * the changing parts starting hidden or blank for the component to fill. Markers, map icons and
 * spawn points are tied together by the name of their kind, so that name has to stay the same
 * across them.
 */
#include "scenes/events/stunt/christmas.hpp"

#include "art/geometry/mesh_builder.hpp"
#include "engine/core/assets.hpp"
#include "engine/core/resources.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/template.hpp"
#include "engine/render/material.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/render/texture.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/theme.hpp"
#include "engine/ui/ui.hpp"
#include "game/data/constants.hpp"
#include "game/events/core/markers/special_event_marker.hpp"
#include "game/events/core/screens/special_event_interim_screen.hpp"
#include "game/events/core/screens/special_event_loss.hpp"
#include "game/events/stunt/christmas_data.hpp"
#include "game/events/stunt/christmas_flow.hpp"
#include "game/events/stunt/christmas_marker.hpp"
#include "game/events/stunt/stunt_flow.hpp"
#include "game/open_world/free_drive/christmas_spawn_points.hpp"
#include "kits/roads/road_map.hpp"
#include "scenes/events/core/collectible_items.hpp"
#include "scenes/events/core/event_level.hpp"
#include "scenes/events/core/event_screens.hpp"
#include "scenes/events/core/markers.hpp"
#include "scenes/events/stunt/collectibles.hpp"
#include "scenes/open_world/open_world.hpp"
#include "scenes/shell/toolkit.hpp"

#include <fmt/format.h>

namespace kb::scenes {
namespace {

using namespace ui;

// The one red of the hunts: the pad's glow, the sign's rim and the map icon all take it, so a
// change here recolours the three together.
constexpr Color kHolly = Color::hex(0xD9353B);
/// Metres behind the marker that the drive from the home's banner starts.
constexpr float kSpawnBehind = 30;
// The rows of the win screen and of the loss panel share this width, so that their icons, words
// and numbers line up at both edges.
constexpr float kLinesWidth = 360;

// The popup's texts and item picture are laid out without content and bound to
// ChristmasIntroPopup, so one layout serves every kind. A new field needs a bind here as well as
// code in the component that fills it.
void buildIntro(Object& root) {
    auto& popup = root.add<ChristmasIntroPopup>();
    // The stack draws its children over each other: the burst of 230, the item's picture of 160 in
    // the middle of it, and the won badge in the corner, which stays hidden until the popup turns
    // it on.
    const Node item = stack({sunburst(230), picture({}).size(160, 160).bind(popup.itemPicture),
                             badge("Christmas.Won", theme::kGreen).hidden().bind(popup.wonBadge).at(Anchor::TopRight)})
                          .size(230, 230);
    const Node about = column({heading().maxWidth(440).bind(popup.title),
                               paragraph().maxWidth(440).align(Anchor::Left).bind(popup.description),
                               row({icon(Icon::Heart, 28).color(theme::kRed), label().bind(popup.lives)}).spacing(10),
                               row({label("Christmas.Intro.UpTo"), icon(coinSprite(), 32),
                                    number(0).font(Font::ExtraBold).textColor(theme::kYellow).bind(popup.upTo)})
                                   .spacing(10)})
                           .spacing(12)
                           .align(Anchor::Left);
    // The close button and Later run the same method, so leaving the popup either way counts as
    // putting the hunt off. Enter is tied to Play alone.
    const Node panel =
        dialog("ChristmasIntro", "Christmas.Intro.Title",
               {closeButton().onTap(popup, &ChristmasIntroPopup::Later), row({item, about}).spacing(24),
                row({quietButton("Later", "Christmas.Intro.Later").onTap(popup, &ChristmasIntroPopup::Later),
                     primaryButton("Play", "Christmas.Intro.Play", Icon::Play)
                         .keys({Key::Enter})
                         .pulse()
                         .onTap(popup, &ChristmasIntroPopup::Play)})
                    .spacing(24)})
            .hidden()
            .bind(popup.panel);
    ui::screen(root, {panel}, Order::Popup);
}

// Fills the same FunLevelWinUI as the fun levels' win screen does, but binds just the icon, the
// count and the coins. The previous best, the played kind and the suggestion have no widgets here,
// so code in that component has to allow for their being unbound.
void buildInterim(Object& root) {
    root.add<SpecialEventInterimScreen>();
    auto& lines = root.add<FunLevelWinUI>();
    const Node got = row({picture({}).size(64, 64).bind(lines.youGotIcon),
                          label("FunLevels.Win.YouGot").fillWidth().align(Anchor::Left),
                          title(plain("0/0")).fontSize(40).textColor(theme::kYellow).bind(lines.youGot)})
                         .width(kLinesWidth)
                         .spacing(12);
    const Node coins = row({label("BusParking.Win.Total").fontSize(28), spacer(), icon(coinSprite(), 48),
                            number(0).font(Font::ExtraBold).fontSize(48).textColor(theme::kYellow).bind(lines.coins)})
                           .width(kLinesWidth)
                           .spacing(10);
    const Node all =
        column({got, paragraph("Christmas.Win.Text").maxWidth(kLinesWidth), divider().width(kLinesWidth), coins})
            .spacing(12)
            .named("ChristmasLines");
    // The total handed over is the very number that the coins row above shows. No continue step is
    // given, unlike on the fun levels' screen, because these lines have no second page.
    buildEventInterimScreen(root, {.titles = stack({}).height(70),
                                   .heading = "Christmas.Win.Heading",
                                   .lines = all,
                                   .total = lines.coins,
                                   .multiplier = false});
}

// Lays out every status, star and button that a loss may need, all hidden, and leaves it to
// SpecialEventLossPanel to reveal those that fit the loss.
void buildLossPanel(Object& root) {
    auto& loss = root.add<SpecialEventLossPanel>();
    Nodes statuses;
    // The order is part of the contract with the panel: Wrecked is bound first and Missed second.
    // Both lie in one stack further down, so they share a single line and should not be shown
    // together.
    for (const char* key : {"EventLoss.Wrecked", "EventLoss.Missed"})
        statuses.push_back(heading(key).textColor(theme::kYellow).hidden().bind(loss.statusTexts));
    Nodes sockets;
    // Each socket lays a hidden star over one that stays in view, so the row keeps its width
    // whatever was earned. The middle star is larger: the sizes run 76, 96, 76.
    for (int index = 0; index < 3; ++index)
        sockets.push_back(
            stack({star(index == 1 ? 96 : 76, false), star(index == 1 ? 96 : 76).hidden().bind(loss.stars)}));
    const Node got = row({picture({}).size(56, 56).bind(loss.losseventIcon),
                          label("FunLevels.Win.YouGot").fillWidth().align(Anchor::Left),
                          title(plain("0/0")).fontSize(36).textColor(theme::kYellow).bind(loss.lossyouGotCount)})
                         .width(kLinesWidth)
                         .spacing(12);
    const Node coins =
        row({label("BusParking.Win.Total").fontSize(26), spacer(), icon(coinSprite(), 40),
             number(0).font(Font::ExtraBold).fontSize(40).textColor(theme::kYellow).bind(loss.lossyourBonus)})
            .width(kLinesWidth)
            .spacing(10);
    // Makes one hidden button and adds it to levelLossButtons. The loss panel is captured by
    // reference, which holds because the lambda is used up before this function returns.
    const auto way = [&loss](const char* name, const char* key, Sprite sprite, Color color,
                             void (SpecialEventLossPanel::*action)()) {
        // As wide as its words, so that none shrinks below the rest.
        return button(name, key, sprite, color)
            .minWidth(230)
            .height(72)
            .hidden()
            .bind(loss.levelLossButtons)
            .onTap(loss, action);
    };
    // A braced list is evaluated from left to right, so the buttons enter levelLossButtons as try
    // again, back to the city, next. Swapping two of them here also swaps their places in that
    // list.
    const Node buttons =
        row({way("TryAgain", "EventLoss.TryAgain", Icon::Replay, theme::kGreen, &SpecialEventLossPanel::TryAgain),
             way("LossBackToCity", "EventResults.BackToCity", Icon::Map, theme::kPanel,
                 &SpecialEventLossPanel::BackToOpenWorld),
             way("LossNext", "Results.Next", Icon::Play, theme::kSky, &SpecialEventLossPanel::Next)})
            .spacing(16)
            .height(72);
    const Node panel = dialog("EventLossPanel", "EventLoss.Title",
                              {stack(statuses).height(40), row(sockets).spacing(4), got, coins, buttons})
                           .hidden()
                           .bind(loss.panel);
    ui::screen(root, {panel}, Order::Overlay);
}

void buildRewardPopup(Object& root) {
    auto& popup = root.add<ChristmasRewardPopup>();
    // The picture's name comes from the reward vehicle's constant, so changing the reward needs a
    // picture of that name under CarsImage, but no change here.
    const Sprite lorry =
        Resources::find<Texture>(fmt::format("CarsImage/{}_Image", ZivGameConstants::specialEventRewardVehicle));
    const Node panel =
        dialog("ChristmasRewardPopup", "Christmas.Reward.Title",
               {closeButton().onTap(popup, &ChristmasRewardPopup::Later),
                stack({sunburst(320), picture(lorry).size(380, 210)}).size(380, 240),
                paragraph("Christmas.Reward.Text").maxWidth(480),
                row({quietButton("RewardLater", "Christmas.Reward.Later").onTap(popup, &ChristmasRewardPopup::Later),
                     primaryButton("DriveLorry", "Christmas.Reward.Drive", Icon::Truck)
                         .keys({Key::Enter})
                         .onTap(popup, &ChristmasRewardPopup::DriveVehicleInOpenWorld)})
                    .spacing(24)})
            .hidden()
            .bind(popup.panel);
    ui::screen(root, {panel}, Order::Popup);
}

/// A green disc with a tick, over the sign: the kind was won.
MeshPtr wonBadgeMesh() {
    // The disc is 0.2 thick, with its faces at 0.1 and -0.1. The tick is built once for each face,
    // so the badge can be read from both sides of the sign.
    art::MeshBuilder b;
    b.smooth().color(theme::kGreen).cylinder({0, 0, -0.1f}, {0, 0, 0.1f}, 0.42f, 16);
    b.flat().color(kWhite);
    // Each tick box is 0.02 deep around 0.12, so it spans 0.11 to 0.13 and stands just proud of
    // the disc's face at 0.1. At 0.1 or less it would sink into the disc or flicker against it.
    for (const float z : {0.12f, -0.12f}) {
        b.box({-0.1f, -0.05f, z}, {0.1f, 0.3f, 0.02f});
        // The scope ends with each round and takes the turn back with it. Without it the second
        // face's tick would start out already turned by 40 degrees.
        const auto turned = b.scope();
        b.rotateZ(-40).box({0.08f, 0.02f, z}, {0.1f, 0.5f, 0.02f});
    }
    return b.build();
}

// The markers name this template for their map icons and registerChristmasScenes defines it, so
// both go through this constant.
constexpr auto kIconTemplate = "ChristmasMiniMapIcon";

/// The map's icon, with the won badge on its shoulder.
void buildIcon(Object& root) {
    buildMiniMapIcon(root);
    auto& status = root.add<ChristmasLevelStatus>();
    const Node badge = stack({box(theme::kGreen, kRound).border(2, kWhite), icon(Icon::Check, 11).color(kWhite)})
                           .size(15)
                           .named("Won")
                           .hidden()
                           .at(Anchor::TopRight, {-4, -4});
    // The badge hangs on the child named Icon, so the common icon has to be built before this
    // lookup.
    if (Object* shown = root.findChild("Icon")) Node(*shown).add({badge});
    status.status = badge.object();
}

} // namespace

void addChristmasMarkers(Scene& scene, const RoadMap& map, const Json& markers) {
    // The pad's material and the badge's mesh are made on the first call and shared by every
    // marker from then on, so a change to either at run time would show on all of them.
    static const MaterialPtr pad = glow(kHolly);
    static const MeshPtr badgeMesh = wonBadgeMesh();
    for (const Json& entry : markers.items()) {
        entry.allowOnly({"at", "kind"});
        const MarkerSpot spot = markerSpotAt(map, entry["at"]);
        const std::optional<ChristmasLevelType> kind = parseEnum<ChristmasLevelType>(entry["kind"].asText());
        // NONE is a real name of the enum and would parse, so it needs its own refusal. The lines
        // below read through kind and count on fail not returning.
        if (!kind || *kind == ChristmasLevelType::NONE) entry["kind"].fail("names no kind of Christmas hunt");
        // This one name becomes the marker's type, the spawn point's type, the sign's item and the
        // end of the translation key. Renaming a kind in the enum therefore means renaming its
        // texts, its item and its entries in the documents.
        const std::string name(nameOf(*kind));
        Object& marker = addMarker(scene, "ChristmasMarker", spot.name, spot.pose, pad, nullptr,
                                   markerBend(map, spot.lane, spot.along));
        auto& christmas = marker.add<ChristmasEventMarker>();
        christmas.specialEventMarker = marker.get<SpecialEventMarker>();
        christmas.thisMarkerType = name;
        auto& status = marker.add<ChristmasLevelStatus>();
        if (Object* sign = marker.findDescendant("Sign")) {
            // The sign's own renderers go at once and before the new sign is added; run later,
            // this loop would remove the new board too.
            for (MeshRenderer* renderer : sign->getAll<MeshRenderer>()) renderer->destroyComponentNow();
            addItemSign(*sign, name, kHolly);
            // The badge's centre is about 1.06 from the board's, just past its edge at 1, and its
            // radius of 0.42 brings it in to about 0.64. It so overlaps the rim and leaves the
            // item's picture mostly free.
            Object& won = sign->addChild("Won", {0.75f, 0.75f, 0});
            won.add<MeshRenderer>(badgeMesh, Material::unlit());
            status.status = won;
        }
        auto& icon = marker.add<ChristmasMarkerIcon>();
        icon.iconTemplate = kIconTemplate;
        icon.Icon = Icon::Gift;
        icon.IconColor = kHolly;
        icon.InfoItem = fmt::format("Christmas.Kind.{}", name);
        // A tap on the map beside it marks the place tapped, as it does beside the other markers.
        icon.isInteractable = false;
        // The start is held at the lane's beginning: a marker 80 metres along gives 50, while one
        // 12 metres along gives 0 and not -18.
        const RoadPose behind = map.kerbside(spot.lane, std::max(spot.along - kSpawnBehind, 0.0f));
        scene.add("ChristmasSpawn_" + name, behind.position, behind.rotation())
            .add<ChristmasEventMarkerSpawnPoints>()
            .levelType = name;
    }
}

void registerChristmasScenes() {
    eventMarkers().add(6, "christmas", addChristmasMarkers);
    Template::define(kIconTemplate, buildIcon);
    Template::define(ChristmasIntroPopup::kTemplate, buildIntro);
    Template::define(ChristmasRewardPopup::kTemplate, buildRewardPopup);
    // FunLevelWinUI has two templates, this one for the hunts and kTemplate for the fun levels,
    // each with its own layout around the same component.
    Template::define(FunLevelWinUI::kChristmasTemplate, buildInterim);
    // The fun levels share this panel and stunt.cpp does not define it, so they depend on this
    // registration as well.
    Template::define(SpecialEventLossPanel::kTemplate, buildLossPanel);
    defineCollectibleLevels("events/christmas/");
}

} // namespace kb::scenes
