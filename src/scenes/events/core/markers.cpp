#include "scenes/events/core/markers.hpp"

#include "art/geometry/mesh_builder.hpp"
#include "art/geometry/outline.hpp"
#include "engine/core/assets.hpp"
#include "engine/core/resources.hpp"
#include "engine/core/scene.hpp"
#include "engine/physics/collider.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/render/texture.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/theme.hpp"
#include "engine/ui/ui.hpp"
#include "game/events/core/event_levels.hpp"
#include "game/events/core/intro_over_drive.hpp"
#include "game/events/core/markers/special_event_marker.hpp"
#include "game/events/core/markers/toast_manager.hpp"
#include "game/level_ui/ui_manager.hpp"
#include "game/open_world/free_drive/free_drive_flow.hpp"
#include "kits/roads/road_map.hpp"
#include "scenes/shell/toolkit.hpp"

#include <fmt/format.h>

namespace kb::scenes {
namespace {

using namespace ui;
using art::MeshBuilder;
using art::Outline;

/// Over a bus's length at the stop, and the lane's width; the car must be inside to stop in it.
constexpr Vec3 kTriggerSize{4.2f, 4, 14};
constexpr float kPadLength = 13, kPadWidth = 3.6f;
constexpr float kSignHeight = 5;
constexpr float kPaintHeight = 0.04f;
constexpr int kAboveRoadPaint = 3;

} // namespace

MaterialPtr glow(Color color) {
    MaterialPtr material = Material::additive(color);
    material->decalLayer = kAboveRoadPaint;
    return material;
}

namespace {

Vec3 raised(Vec2 point, float height = 0) { return {point.x, height, point.y}; }

/// A band between two outlines of as many points, fading from one opacity to the other and rising from `base` to
/// `rise`.
void addFade(MeshBuilder& b, const Outline& from, float fromAlpha, const Outline& to, float toAlpha, float rise = 0,
             float base = 0) {
    const auto corner = [](Vec3 position, float alpha) {
        return Vertex{.position = position, .color = kWhite.withAlpha(alpha)};
    };
    for (std::size_t i = 0; i < from.size(); ++i) {
        const std::size_t next = (i + 1) % from.size();
        b.face({corner(raised(from[i], base), fromAlpha), corner(raised(from[next], base), fromAlpha),
                corner(raised(to[next], rise), toAlpha), corner(raised(to[i], rise), toAlpha)});
    }
}

/// An outline with each of its edges cut into `pieces[i]` equal parts.
Outline divided(const Outline& outline, const std::vector<int>& pieces) {
    Outline cut;
    for (std::size_t i = 0; i < outline.size(); ++i) {
        const Vec2 from = outline[i], to = outline[(i + 1) % outline.size()];
        for (int piece = 0; piece < pieces[i]; ++piece)
            cut.push_back(glm::mix(from, to, static_cast<float>(piece) / static_cast<float>(pieces[i])));
    }
    return cut;
}

/// The stop's glowing bay on the road, with a curtain of light round it, bent along a lane that turns right by
/// `bend` radians a metre (left where negative), so that on a bend it keeps to the lane rather than running out over
/// the kerb at its ends.
MeshPtr padMesh(float bend) {
    constexpr float kLine = 0.3f, kHalo = 0.6f, kCurtain = 1.6f, kPiece = 2;
    const Vec2 half{kPadWidth / 2, kPadLength / 2};
    const Outline straight = art::roundedRectangle(-half, half, 0.8f, 4);
    // Its long sides in pieces two metres long, so that they can follow the bend; each outline cut alike, so that the
    // bands between them join point to point.
    std::vector<int> pieces;
    for (std::size_t i = 0; i < straight.size(); ++i) {
        const float length = glm::distance(straight[i], straight[(i + 1) % straight.size()]);
        pieces.push_back(bend == 0 ? 1 : std::max(1, static_cast<int>(std::ceil(length / kPiece))));
    }
    const auto bent = [&](Outline outline) {
        outline = divided(outline, pieces);
        for (Vec2& point : outline) point.x += bend * point.y * point.y / 2;
        return outline;
    };
    const Outline edge = bent(straight), inner = bent(art::grow(straight, -kLine));
    MeshBuilder b;
    // The floor across, in strips from one side to the other at each point of its right side, each strip's two
    // ends moved alike by the bend, so that none folds over another however it bends.
    std::vector<std::pair<Vec2, Vec2>> rungs;
    for (const Vec2& point : inner) {
        if (point.x - bend * point.y * point.y / 2 > 0) rungs.push_back({point, point});
    }
    std::ranges::sort(rungs, {}, [](const auto& rung) { return rung.first.y; });
    for (auto& [right, left] : rungs) left.x -= 2 * (right.x - bend * right.y * right.y / 2);
    const auto corner = [](Vec2 point) { return Vertex{.position = raised(point), .color = kWhite.withAlpha(0.34f)}; };
    for (std::size_t i = 1; i < rungs.size(); ++i) {
        b.face(
            {corner(rungs[i - 1].second), corner(rungs[i].second), corner(rungs[i].first), corner(rungs[i - 1].first)});
    }
    b.color(kWhite);
    addFade(b, inner, 1, edge, 1);
    addFade(b, edge, 0.45f, bent(art::grow(straight, kHalo)), 0);
    // The curtain of light, brightest at its foot and fading fast, then slowly, upwards, as light does.
    addFade(b, edge, 0.85f, edge, 0.3f, kCurtain * 0.3f);
    addFade(b, edge, 0.3f, edge, 0, kCurtain, kCurtain * 0.3f);
    return b.build();
}

/// The floating sign: a school bus on a yellow board over a chevron that points down at the stop. It faces the
/// car that comes up behind the marker.
MeshPtr signMesh() {
    return boardSign(theme::kYellow, [](MeshBuilder& b, float z) {
        b.color(theme::kInk).panel(art::roundedRectangle({-0.55f, -0.3f}, {0.55f, 0.35f}, 0.12f, 3), z);
        b.color(theme::kInk).panel(art::ellipse({-0.3f, -0.34f}, {0.13f, 0.13f}, 10), z);
        b.color(theme::kInk).panel(art::ellipse({0.3f, -0.34f}, {0.13f, 0.13f}, 10), z);
        for (int window = 0; window < 4; ++window) {
            const float x = -0.44f + static_cast<float>(window) * 0.24f;
            b.color(theme::kYellow).panel(art::rectangle({x, 0.05f}, {x + 0.17f, 0.25f}), 2 * z);
        }
        b.color(theme::kYellow).panel(art::rectangle({-0.5f, -0.12f}, {0.5f, -0.06f}), 2 * z);
    });
}

} // namespace

MeshPtr boardSign(Color color, const SignGlyph& glyph) {
    constexpr float kSize = 1.3f; // of the board's 1.6 m
    MeshBuilder b;
    b.scale(Vec3(kSize));
    const Outline board = art::roundedRectangle({-0.8f, -0.8f}, {0.8f, 0.8f}, 0.3f, 4);
    // The rim between the board's two faces, so that it shows round both: with the rim on one face, that face was
    // all white, and a white glyph on it a blank board.
    b.color(kWhite).panel(art::grow(board, 0.07f));
    for (const float side : {-1.f, 1.f}) {
        b.color(color).panel(board, -0.01f * side);
        glyph(b, -0.02f * side);
    }
    const Outline chevron = art::anticlockwise(
        {{0, -1.35f}, {0.45f, -0.95f}, {0.25f, -0.95f}, {0, -1.15f}, {-0.25f, -0.95f}, {-0.45f, -0.95f}});
    b.color(color).panel(chevron);
    return b.build();
}

namespace {

const MeshPtr& sharedPad() {
    static const MeshPtr mesh = padMesh(0);
    return mesh;
}

/// The pad bent to the nearest of a few bends, each made once and shared by every marker on such a bend.
const MeshPtr& padFor(float bend) {
    constexpr float kStep = 0.004f; // radians a metre: 8 cm of bow over the pad's length
    static std::map<int, MeshPtr> made;
    const int steps = roundToInt(bend / kStep);
    if (steps == 0) return sharedPad();
    MeshPtr& mesh = made[steps];
    if (!mesh) mesh = padMesh(static_cast<float>(steps) * kStep);
    return mesh;
}

const MeshPtr& sharedSign() {
    static const MeshPtr mesh = signMesh();
    return mesh;
}

const MaterialPtr& signMaterial() {
    static const MaterialPtr material = [] {
        MaterialPtr unlit = Material::unlit();
        unlit->doubleSided = true;
        return unlit;
    }();
    return material;
}

} // namespace

const MeshPtr& markerPad(float bend) { return padFor(bend); }

const MaterialPtr& stopPad() {
    static const MaterialPtr material = glow(theme::kYellow);
    return material;
}

const Place& markerPlace(const RoadMap& map, const Json& name) {
    const Place* place = map.findPlace(name.asText());
    if (!place) name.fail("names no place of the map");
    return *place;
}

Parts<void(Scene&, const RoadMap&, const Json&)>& eventMarkers() {
    static Parts<void(Scene&, const RoadMap&, const Json&)> parts;
    return parts;
}

Parts<ui::Node(UIManager&)>& eventListTiles() {
    static Parts<ui::Node(UIManager&)> parts;
    return parts;
}

Parts<ui::Node()>& eventToastParts() {
    static Parts<ui::Node()> parts;
    return parts;
}

Object& addMarker(Scene& scene, const std::string& name, const std::string& placeName, const RoadPose& pose,
                  const MaterialPtr& pad, const MeshPtr& signShape, float bend) {
    Object& marker = scene.add(name + "_" + placeName, pose.position, pose.rotation());
    marker.add<BoxCollider>(kTriggerSize, Vec3{0, kTriggerSize.y / 2, 0}).setTrigger(true);
    Object& visuals = marker.addChild(placeName + " Visuals");
    Object& shown = visuals.addChild("Default");
    shown.addChild("Pad", kPaintHeight * kUp).add<MeshRenderer>(padFor(bend), pad).castShadows = false;
    Object& sign = shown.addChild("Sign", kSignHeight * kUp);
    sign.add<MeshRenderer>(signShape ? signShape : sharedSign(), signMaterial());

    auto& common = marker.add<SpecialEventMarker>();
    common.markerrenderer = visuals;
    common.hailingTransform = sign;
    marker.add<SpecialEventMarkerIdentifier>();
    visuals.setActive(false);
    return marker;
}

float markerBend(const RoadMap& map, int lane, float along) {
    // The lesser of the bows to its two ends: the one that keeps both ends off the right-hand kerb where the lane
    // bends one way at one end and not, or the other way, at the other.
    if (lane < 0) return 0;
    return std::min(map.bendAt(lane, along, kPadLength / 2), map.bendAt(lane, along, -kPadLength / 2));
}

void addApproach(Object& parent, int points) {
    constexpr float kSpacing = 12;
    for (int point = points; point >= 1; --point)
        parent.addChild("Approach_" + std::to_string(point), -kSpacing * static_cast<float>(point) * kForward);
}

MarkerSpot markerSpotAt(const RoadMap& map, const Json& where) {
    const auto regionOf = [&map](int lane) {
        return map.roads[static_cast<size_t>(map.lanes[static_cast<size_t>(lane)].road)].region;
    };
    if (where.isText()) {
        const Place* place = map.findPlace(where.asText());
        if (!place) where.fail("names no place of the map");
        return {place->name, place->kerbside, place->lane, place->along, regionOf(place->lane)};
    }
    where.allowOnly({"road", "at"});
    const std::vector<Json> ends = where["road"].items();
    if (ends.size() != 2) where["road"].fail("expected the two junctions at its ends");
    const int lane = map.laneBetween(ends[0].asText(), ends[1].asText());
    if (lane < 0) where["road"].fail("no lane runs between these junctions");
    const float along = where["at"].asFloat() * map.lanes[static_cast<size_t>(lane)].path.length();
    return {ends[0].asText() + "_" + ends[1].asText(), map.kerbside(lane, along), lane, along, regionOf(lane)};
}

bool isInSecondTown(const RoadMap& map, const Place& place) {
    return map.roads[static_cast<size_t>(map.lanes[static_cast<size_t>(place.lane)].road)].region ==
           static_cast<int>(MapConfig::City2);
}

namespace {

/// The markers of the events at the stops of both towns, as assets/events/markers.json lists them under each
/// kind's key.
void buildEventMarkers(Scene& scene) {
    scene.add("SpecialEventMarkerManager").add<SpecialEventMarkerManager>();
    const Json document = Assets::json("events/markers.json");
    const auto& kinds = eventMarkers().all();
    for (const auto& [name, entry] : document.fields())
        if (std::ranges::none_of(kinds, [&name](const auto& part) { return part.name == name; }))
            entry.fail("unknown field");
    const RoadMap& map = RoadMap::named();
    for (const auto& part : eventMarkers().all()) part.make(scene, map, document[part.name]);
}

/// Shows the prompt only while the car is in a marker that is showing.
class MarkerPromptView : public Component, public ui::Decorator {
    void decorate(ui::Look& look) const override {
        if (!SpecialEventMarker::isCarInAnyShownMarker()) look.alpha = 0;
    }
};

/// Every tile of the list stands as tall as the row, its button at its foot, so that the buttons line up.
Node evenTile(const Node& tile) {
    const Node filler = spacer();
    tile.add({filler});
    filler.object().setSiblingIndex(static_cast<int>(tile.object().children().size()) - 2);
    return tile.fillHeight();
}

/// Two dots, the page showing lit.
Node pageDots(EventListPageNation& pages) {
    const auto dot = [](Color color) { return box(color, kRound).size(12); };
    const auto lit = [&](int page) {
        return row({dot(theme::kYellow).opacity(page == 0 ? 1.f : 0.f),
                    dot(theme::kYellow).opacity(page == 1 ? 1.f : 0.f)})
            .spacing(10)
            .bind(pages.pageNationHiglights[static_cast<size_t>(page)]);
    };
    return stack({row({dot(kWhite.withAlpha(0.35f)), dot(kWhite.withAlpha(0.35f))}).spacing(10), lit(0), lit(1)})
        .named("Pages");
}

} // namespace

Node markerPromptGroup() {
    return group("Markers", {pill({icon(Icon::Bus, 30).color(theme::kYellow),
                                   label("Markers.Prompt").font(Font::ExtraBold).textColor(kWhite)})
                                 .spacing(10)
                                 .padding(20, 10)
                                 .named("MarkerPrompt")
                                 .with<MarkerPromptView>()
                                 .at(Anchor::Top, {0, 100})});
}

Node eventButton(UIManager& hud) {
    return column({glassButton("EventButton", Icon::Trophy, 60)
                       .color(theme::kYellow.withAlpha(0.85f))
                       .onTap(hud, &UIManager::ShowSpecialEventDirectAcessPopup),
                   note("EventList.Button").textColor(kWhite).outlined(2)})
        .spacing(2)
        .named("Events")
        .hidden()
        .bind(hud.specialEventDirectAcessButton)
        .at(Anchor::TopRight, {theme::kMargin - 6, 100});
}

Node eventList(UIManager& hud) {
    Nodes tiles;
    for (const auto& part : eventListTiles().all()) tiles.push_back(evenTile(part.make(hud)));
    // As wide as its tiles, so that the cards don't stand alone in an empty panel; widen it as tiles come.
    // Room for the bus stops' line on two lines, as most languages take.
    const Node strip = scrollRow("Events", tiles).size(1080, 440);
    Node list = dialog("EventList", "EventList.Title",
                       {closeButton().onTap(hud, &UIManager::CloseSpecialEventDirectAcess), strip})
                    .with<EventListPageNation>();
    auto& pages = list.get<EventListPageNation>();
    strip.bindContent(pages.scrollViewContent);
    // The tile cut at the edge and the dots under the row say that there are more tiles to the right.
    list.add({pageDots(pages).at(Anchor::Bottom, {0, 12})});
    return list.hidden().bind(hud.specialEventDirectAcessPopup);
}

Node eventToast(const char* name, const char* eventType, const Node& picture, const char* title, const char* text,
                const char* playNowButton, void (*playNow)()) {
    const Node words = column({heading(title), note(text).maxWidth(400)}).align(Anchor::Left).spacing(2);
    const Node play = primaryButton(playNowButton, "Toast.PlayNow", Icon::Play).onTap(playNow);
    const Node toast = card({row({picture, words, play}).spacing(18)}).padding(18, 12).named("Card");
    Node shown = group(name, {toast.at(Anchor::Top, {0, 96})}).with<SpecialEventToast>();
    shown.get<SpecialEventToast>().eventType = eventType;
    return shown.hidden();
}

Node eventToasts(UIManager& hud) {
    Nodes toasts;
    for (const auto& part : eventToastParts().all()) toasts.push_back(part.make());
    Node all = ui::group("EventToasts", toasts).with<ToastManager>();
    auto& manager = all.get<ToastManager>();
    for (size_t i = 0; i < toasts.size(); ++i) {
        const auto place = static_cast<size_t>(eventToastParts().all()[i].place);
        manager.toasts.at(place) = toasts[i].object();
        manager.eventTypesForToast.at(place) = toasts[i].get<SpecialEventToast>().eventType;
    }
    return all.hidden().bind(hud.specialEventToast);
}

void registerEventMarkers() {
    linkEventMarkers();
    SceneManager::define(FreeDriveFlow::kEventMarkersScene, buildEventMarkers);
}

} // namespace kb::scenes
