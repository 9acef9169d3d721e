/*
 * Keeps a registry of event kinds and builds the one intro popup that they share. Offering a kind
 * stores its name, place and badge; buildIntro then walks the registry, makes a sign for each kind
 * and writes an entry that pairs the shared figures with that sign. SpecialEventIntro receives the
 * taps and the texts, while HudFullScreenUiManager holds the entries by kind, the buttons, the
 * heading and the info panels. The registry is read while the intro is being built, so a kind has
 * to be offered before that to appear in it.
 */
#include "scenes/events/core/parking/special_event_intro.hpp"

#include "art/icons/icons.hpp"
#include "engine/core/template.hpp"
#include "engine/ui/icon.hpp"
#include "engine/ui/theme.hpp"
#include "engine/ui/ui.hpp"
#include "game/events/core/menus/event_panels.hpp"
#include "game/events/core/parking/special_event_intro.hpp"
#include "scenes/events/core/event_level.hpp"
#include "scenes/shell/parts.hpp"
#include "scenes/shell/toolkit.hpp"

#include <utility>
#include <vector>

namespace kb::scenes {
namespace {

using namespace ui;

/// A square road sign with a white rim, as the bays' own signs are.
Node sign(Sprite sprite, Color color) {
    // The icon of 42 in a box of 64 leaves 22 over, 11 on either side, which gives the rim of 4
    // its room.
    return box(color, 14)
        .size(64)
        .add({icon(std::move(sprite), 42)})
        .gradient(lerp(color, kWhite, 0.18f), color.shaded(0.88f))
        .border(4, kWhite)
        .shadow(6);
}

/// How a level of a bus parked against the clock gives its stars and coins.
Node starsInfo(SpecialEventIntro& intro) {
    const auto line = [](Sprite sprite, Color tint, const char* key) {
        return row({icon(sprite, 36).color(tint), label(key).maxWidth(420)}).spacing(14).align(Anchor::Left);
    };
    // The cross and the button both end in CloseInfo, so there is one way of closing to maintain.
    // The panel starts hidden.
    return dialog("BusParkingInfo", "BusParking.Info.Title",
                  {closeButton().onTap(intro, &SpecialEventIntro::CloseInfo),
                   column({line(Icon::Heart, theme::kRed, "BusParking.Info.Lives"),
                           line(Icon::Timer, theme::kSky, "BusParking.Info.Time"),
                           line(coinSprite(), kWhite, "BusParking.Info.Coins")})
                       .spacing(18)
                       .align(Anchor::Left),
                   primaryButton("GotIt", "BusParking.Info.GotIt").onTap(intro, &SpecialEventIntro::CloseInfo)})
        .hidden();
}

/// The kinds offered on the intro: each part's name is a kind's, and it gives that kind's badge.
Parts<IntroBadge()>& introEvents() {
    // The static lives inside the function, so it is made on the first call. Kinds can therefore
    // be offered during the start-up of other source files, in whatever order these run.
    static Parts<IntroBadge()> events;
    return events;
}

/// The intro that the events of a bus parked against the clock share: the bus, the lives, what it pays and its
/// time bonus, with a badge that tells which event it is.
void buildIntro(Object& root) {
    // Both components sit on the root and are added before any widget, because the widgets below
    // are bound to their fields. The intro also keeps a reference to the manager.
    auto& intro = root.add<SpecialEventIntro>();
    auto& parts = root.add<HudFullScreenUiManager>();
    intro.parts = parts;
    BusParkingIntroUI& parking = intro.busParking;
    const Node lives = column({icon(Icon::Heart, 40).color(theme::kRed),
                               label().font(Font::ExtraBold).fontSize(26).bind(parking.busParkingLivesText)})
                           .spacing(6)
                           .width(150);
    // Catches the row of figures as the first object of a list that is copied for each kind below.
    std::vector<Ref<Object>> figureObjects;
    const Node figures =
        row({lives, introFigure(coinSprite(), kWhite, parking.busParkingEarnUptoText, "BusParking.Intro.EarnUpTo"),
             introFigure(Icon::Timer, theme::kSky, parking.busParkingtimerBonus, "BusParking.Intro.TimeBonus")})
            .spacing(16)
            .named("BusParkingFigures")
            .bind(figureObjects);
    // Every event offered here shows the same figures, with its own values, and its own badge on the picture's
    // corner.
    std::vector<Node> badges;
    // Each kind gets its own copy of the list, to which its sign is added. With two kinds offered
    // there are two entries, {figures, first sign} and {figures, second sign}: the figures are the
    // same object in both, the signs differ.
    for (const auto& offered : introEvents().all()) {
        const IntroBadge badge = offered.make();
        std::vector<Ref<Object>> shown = figureObjects;
        badges.push_back(sign(badge.sprite, badge.color).named(badge.name).bind(shown));
        // The entry is keyed by the name under which the kind was offered, so that name must match
        // the event's subtype exactly. The list is moved in only now, after the sign has joined
        // it.
        parts.eventBasedUiObjectReferences.push_back({.uiType = INTRO,
                                                      .specialEventSubType = offered.name,
                                                      .Uis = std::move(shown),
                                                      .hasVehicleToLoad = true,
                                                      .hasBottomButtons = true});
    }
    const Node play = primaryButton("Play", "BusParking.Intro.Play", Icon::Play)
                          .keys({Key::Enter})
                          .onTap(intro, &SpecialEventIntro::Play)
                          .bind(parking.busParkingPlayNowButton);
    // The hand shares a stack with the Play button and comes after it, so it points from on top.
    // It starts hidden.
    const Node hand = icon(art::pointingHandIcon(), 72)
                          .bob({8, 8})
                          .hidden()
                          .at(Anchor::BottomRight, {-34, -40})
                          .bind(parking.busParkingIntroHandPointer);
    // The whole row is bound as the bottom buttons, so Later and Play, with its hand, are shown or
    // hidden together.
    const Node buttons = row({quietButton("Later", "BusParking.Intro.Later")
                                  .onTap(intro, &SpecialEventIntro::Later)
                                  .bind(parking.busParkingLaterButton),
                              stack({play, hand})})
                             .spacing(24)
                             .bind(parts.bottomButtons);
    const Node words = column({label().fontSize(theme::kHeadingSize).font(Font::ExtraBold).bind(intro.header),
                               paragraph().maxWidth(440).bind(intro.description), figures, buttons})
                           .spacing(18)
                           .width(480);
    // All the signs are stacked in the same corner, which only works while one of them is active
    // at a time.
    const Node badge = stack(std::move(badges)).named("Badge").at(Anchor::TopRight);
    const Node corner = row({iconButton("Info", Icon::Info).onTap(intro, &SpecialEventIntro::ShowInfo),
                             button("Modes", "DrillDown.Modes", Icon::Menu, theme::kRaised)
                                 .onTap(intro, &SpecialEventIntro::OpenModes)
                                 .hidden()
                                 .bind(intro.modesButton)})
                            .spacing(12)
                            .align(Anchor::Left);
    // The picture is bound twice, to the intro's own field and to the manager's, so both refer to
    // the same widget.
    const Node vehicle =
        stack({picture().size(380, 240).bind(parking.vehicleToLoad).bind(parts.vehicleTolOadImage), badge})
            .size(380, 240);
    const Node page =
        introPage("SpecialEventIntro", "BusParking.Intro.Title", intro, column({vehicle, corner}).spacing(18), words);
    // The title is made inside introPage, so it is found by its name here. A page without a
    // "Title" would break this line.
    Node(*page.object().findDescendant("Title")).bind(parts.heading);
    // The events offered here share one panel.
    const Node info = starsInfo(intro);
    // Files the same panel under each kind's name, creating the map's entry where there is none.
    // With no kinds offered the map gets nothing here and the panel just stays hidden.
    for (const std::string& event : specialEventIntroEvents()) info.bind(parts.levelScoreInfoPanels[event]);
    screen(root, {page, info}, Order::Popup);
}

} // namespace

void offerOnSpecialEventIntro(int place, std::string kind, IntroBadge badge) {
    // The lambda owns the badge and returns a copy on each call, so the intro can be built more
    // than once from one offer.
    introEvents().add(place, std::move(kind), [badge = std::move(badge)] { return badge; });
}

// Gives a fresh list of copies in the registry's order, so the caller may change it without
// touching the registry.
std::vector<std::string> specialEventIntroEvents() {
    std::vector<std::string> names;
    for (const auto& part : introEvents().all()) names.push_back(part.name);
    return names;
}

// The builder is handed over as a function, and it reads the kinds each time it runs.
void defineSpecialEventIntro() { Template::define(SpecialEventIntro::kTemplate, buildIntro); }

} // namespace kb::scenes
