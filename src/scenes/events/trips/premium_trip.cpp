/*
 * Puts the premium rides into the game: their markers in town, a toast, an intro popup and the
 * level in which one named passenger rides along. A single table of passengers ties these
 * together: registration makes a rider template from each row, the markers look up the person who
 * waits, and the level loads its character by the same names. The level builder reads the running
 * event and level numbers from premiumTripRun(), so those have to be set before it runs.
 * Registration hands the builders over as callbacks, to be called when a scene or popup is wanted.
 */
#include "scenes/events/trips/trips.hpp"

#include "art/geometry/mesh_builder.hpp"
#include "art/geometry/outline.hpp"
#include "art/icons/icons.hpp"
#include "art/people/cast.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/template.hpp"
#include "engine/ui/icon.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/theme.hpp"
#include "engine/ui/ui.hpp"
#include "game/data/special_event_state.hpp"
#include "game/data/ziv_game_constants.hpp"
#include "game/events/core/markers/special_event_marker.hpp"
#include "game/events/core/markers/toast_manager.hpp"
#include "game/events/trips/premium_trip_data.hpp"
#include "game/events/trips/premium_trip_intro.hpp"
#include "game/events/trips/premium_trip_marker.hpp"
#include "game/events/trips/premium_trip_state.hpp"
#include "game/level/characters/character_manager.hpp"
#include "game/level/game_manager.hpp"
#include "game/level_ui/ui_manager.hpp"
#include "kits/roads/road_map.hpp"
#include "scenes/events/core/event_level.hpp"
#include "scenes/events/core/events.hpp"
#include "scenes/events/core/markers.hpp"
#include "scenes/level/characters/characters.hpp"
#include "scenes/level/city/town_pictures.hpp"
#include "scenes/level/lesson/lesson.hpp"
#include "scenes/services/video_popups.hpp"
#include "scenes/shell/toolkit.hpp"

#include <algorithm>

namespace kb::scenes {
namespace {

using namespace ui;
using theme::kInk;

/// Who waits for a premium ride, and the look each has: a number of the cast's, or below 0 for the Christmas one's.
struct Passenger {
    // Serves as the key in lookups and as the end of the rider template's name, so it has to match
    // the passenger ids the event data uses, letter for letter.
    const char* name;
    int look;
};
constexpr Passenger kPassengers[] = {
    {"Lady_Marlowe", 0}, {"Mr_Hale", 1},       {"Dr_Osei", 3},       {"Mrs_Finley", 2},
    {"Sir_Ashby", 5},    {"Madame_Roux", 4},   {"Mr_Achebe", 7},     {"Miss_Lark", 6},
    {"Ms_Kowalski", 8},  {"Mr_Bright", 9},     {"Lord_Pembrey", 11}, {"Mrs_Adeyemi", 10},
    {"Mr_Quill", 13},    {"Dame_Whitlow", 12}, {"Mr_Sato", 15},      {"Father_Winter", -1},
};

// Registration and addRide both build template names from this prefix, as in
// "PremiumPassengers/Mr_Hale".
constexpr auto kRiders = "PremiumPassengers/";

// Compares the text exactly, case included, and gives null for a name outside the table. The
// pointer leads into the constant table, so it stays valid and nobody has to free it.
const Passenger* passengerNamed(std::string_view name) {
    const auto found = std::ranges::find(kPassengers, name, &Passenger::name);
    return found == std::end(kPassengers) ? nullptr : found;
}

// The sign is tested first, so a negative number does not reach the cast's numbered looks.
art::Look lookOf(const Passenger& passenger) {
    return passenger.look < 0 ? art::cast::fatherWinter() : art::cast::vip(passenger.look);
}

/// The ride's passenger, whom the loader chose as the one waiting at the marker, gets in at the start; on a
/// Christmas turn, the level's Christmas passenger.
void addRide(Scene& scene, GameManager& level, const Json& event) {
    addEventLevelManager(scene, level, event);
    auto& characters = scene.add("Character Manager").add<CharacterManager>();
    using namespace ZivGameConstants;
    // Null when the running event and level match no ride; the passenger id saved in the event
    // state is then looked up as it stands.
    const auto* ride = premiumRideLevel(premiumTripRun().eventId, premiumTripRun().levelNo);
    const Passenger* rider =
        passengerNamed(ride ? premiumRider(premiumTripRun().eventId, *ride, specialEventState().passengerId)
                            : specialEventState().passengerId);
    // An unknown passenger falls back to Lady_Marlowe, so the name loaded here is one that
    // registration has defined.
    characters.InGameCharacter = Template::load(kRiders + std::string(rider ? rider->name : kPassengers[0].name));
    characters.StartVehicleSide = VehicleSide::RIGHT;
    characters.isCharacterVisibleatStart = true;
    characters.useInstructorInCharge();
}

// The value label starts without text and is bound to the caller's reference, which lets the intro
// fill it in later; key names the small caption above it.
Node figure(Sprite sprite, Color tint, Ref<ui::Text>& value, const char* key) {
    return row({icon(sprite, 34).color(tint),
                column({note(key), label().font(Font::ExtraBold).fontSize(26).bind(value)}).align(Anchor::Left)})
        .spacing(10)
        .align(Anchor::Left);
}

// Adds the intro component first, because the nodes below bind themselves into its fields. The car
// picture is 240 high at the foot of a stack 284 high, which leaves 44 above it for the lock
// badge.
void buildIntro(Object& root) {
    auto& intro = root.add<PremiumTripIntro>();
    // The badge stands over the picture, clear of the roof of the tallest car.
    const Node carPicture =
        stack({picture().size(380, 240).at(Anchor::Bottom).bind(intro.premiumCarToLoad),
               pill({icon(Icon::Lock, 22).color(kInk), label("PremiumTrip.Intro.HireCar").textColor(kInk)})
                   .color(theme::kYellow)
                   .at(Anchor::TopLeft, {10, 0})
                   .hidden()
                   .bind(intro.carLocked)})
            .size(380, 284);
    const Node car =
        column({carPicture, heading().fontSize(28).singleLine().bind(intro.carName)}).spacing(8).named("Car");
    const Node play = primaryButton("Play", "PremiumTrip.Intro.Play", Icon::Play)
                          .keys({Key::Enter})
                          .onTap(intro, &PremiumTripIntro::Play);
    // Hidden until the intro shows it through the bound field. It shares a stack with the Play
    // button, so its offset is measured from that stack's corner and follows the button when the
    // row moves.
    const Node hand = icon(art::pointingHandIcon(), 72)
                          .bob({8, 8})
                          .hidden()
                          .at(Anchor::BottomRight, {-34, -40})
                          .bind(intro.premiumtripHandAnimation);
    const Node buttons = row({quietButton("Later", "PremiumTrip.Intro.Later").onTap(intro, &PremiumTripIntro::Later),
                              stack({play, hand})})
                             .spacing(24);
    const Node words =
        column({paragraph().maxWidth(440).bind(intro.premiumTripSpecialeventIntroDescription),
                figure(Icon::Pin, theme::kRed, intro.premiumTripSpecialeventIntroDestination, "PremiumTrip.Intro.To"),
                row({figure(Icon::Map, theme::kSky, intro.distance, "PremiumTrip.Intro.Distance"),
                     figure(coinSprite(), kWhite, intro.earnUpTo, "PremiumTrip.Intro.EarnUpTo")})
                    .spacing(28),
                buttons})
            .spacing(18)
            .width(480)
            .align(Anchor::Left);
    const Node page = introPage("PremiumTripIntro", "PremiumTrip.Intro.Title", intro, car, words);
    // The no-internet popup belongs to the same screen as the page, so it goes away with the
    // intro.
    screen(root, {page, noInternetPopup().bind(intro.noInternetPopup)}, Order::Popup);
}

} // namespace

namespace {

using art::MeshBuilder;
using art::Outline;

/// A premium ride's sign: a star on a rose board.
MeshPtr premiumSignMesh() {
    constexpr Color kRose = Color::hex(0xE868C8);
    // Five points round a pentagon, each a triangle of its own.
    const auto at = [](float degrees, float radius) {
        // The added 90 makes angle 0 point straight up: at(0, 0.6) gives x = 0 and y = 0.04 + 0.6
        // = 0.64.
        const float radians = glm::radians(degrees + 90);
        return Vec2{radius * std::cos(radians), 0.04f + radius * std::sin(radians)};
    };
    // The helper is captured by reference, so boardSign has to run this callback before it
    // returns.
    return boardSign(kRose, [&at](MeshBuilder& b, float z) {
        Outline middle;
        // Corners lie at 36, 108, 180, 252 and 324 degrees, halfway between the star's points.
        for (int corner = 0; corner < 5; ++corner) middle.push_back(at(36 + 72.0f * static_cast<float>(corner), 0.23f));
        b.color(kWhite).panel(art::anticlockwise(middle), z);
        for (int point = 0; point < 5; ++point) {
            const float angle = 72.0f * static_cast<float>(point);
            // Each base joins two neighbouring corners of the pentagon, so no gap shows: point 0
            // spans -36 to 36, and -36 is the corner at 324. Listed as base, base, tip, the
            // corners run clockwise, hence the call to anticlockwise.
            b.color(kWhite).panel(art::anticlockwise({at(angle - 36, 0.23f), at(angle + 36, 0.23f), at(angle, 0.6f)}),
                                  z);
        }
    });
}

/// A ride's marker, its passenger waiting on the pavement beside it, facing the road.
void addPremiumTripMarker(Scene& scene, const RoadMap& map, const Place& place, int eventId) {
    constexpr float kOnThePavement = 3.2f;
    // Static, as is the sign below: the first marker makes them and later markers share them.
    static const MaterialPtr pad = glow(Color::hex(0xF2A7E8));
    static const MeshPtr sign = premiumSignMesh();
    Object& marker = addMarker(scene, "PremiumTripMarker", place.name, place.kerbside, pad, sign,
                               markerBend(map, place.lane, place.along));
    auto& premium = marker.add<PremiumTripMarkerCharacterManager>();
    // Found on the marker's own object, so this has to come after addMarker.
    premium.specialEventMarker = marker.get<SpecialEventMarker>();
    premium.premiumTripEventId = eventId;
    // A child of the marker, so the passenger's place moves and turns with it; the quarter turn is
    // what faces the road.
    premium.spawnPoint = marker.addChild("Passenger", kOnThePavement * kRight, euler(0, -90, 0));
    addTripApproach(marker);
    premium.cityType = isInSecondTown(map, place) ? PremiumTripMarkerCharacterManager::city::city_2
                                                  : PremiumTripMarkerCharacterManager::city::city_1;
}

} // namespace

void registerPremiumTripScenes() {
    defineVehiclePicture("DrillDownImage/premium_trip", {.size = {720, 480},
                                                         .town = MapConfig::City1,
                                                         .light = LightMode::Dusk,
                                                         .place = "church",
                                                         .vehicle = "hm_sed_001",
                                                         .eye = {-5, 1.5f, 6.5f},
                                                         .focus = {0.4f, 0.8f, 0},
                                                         .fieldOfView = 44});
    defineDrillDownThumbnail({"premium_trip", "DrillDownImage/premium_trip", "DrillDown.PremiumTrip",
                              "DrillDown.PremiumTrip.Text", ui::theme::kSky});
    // The ride with id n waits at the n-th place.
    eventMarkers().add(4, "premium", [](Scene& scene, const RoadMap& map, const Json& names) {
        // Ids come from the order of the names alone: the first name gets ride 1, the second ride
        // 2. Reordering or removing a name in the data therefore moves the later rides to other
        // places.
        for (int eventId = 1; const Json& name : names.items())
            addPremiumTripMarker(scene, map, markerPlace(map, name), eventId++);
    });
    eventToastParts().add(3, "premium_trip", [] {
        return eventToast("PremiumTripToast", "ow_premium_trip", emblem(Icon::Premium, theme::kSky, 64),
                          "Toast.PremiumTrip.Title", "Toast.PremiumTrip.Text", "PremiumToastPlayNow",
                          TapPlayNowNotificationPremiumTrip);
    });
    // A new row in the table is enough to define its rider here; addRide and the waiting passenger
    // then find it by name.
    for (const Passenger& passenger : kPassengers)
        defineRider(kRiders + std::string(passenger.name), passenger.name, lookOf(passenger));
    PremiumTripMarkerCharacterManager::makeWaitingPassenger = [](const std::string& name, Object& parent) -> Object* {
        const Passenger* waiting = passengerNamed(name);
        return waiting ? &addWaitingPerson(parent, name, lookOf(*waiting)) : nullptr;
    };
    Template::define(PremiumTripIntro::kTemplate, buildIntro);
    defineEventLevels("events/premium_trip/", addRide);
}

} // namespace kb::scenes
