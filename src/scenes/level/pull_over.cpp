/*
 * Stages the scene in which the police pull the player over: small street sets far from the town,
 * each with its own camera, plus police cars, sounds, a fade and a popup. registerPullOver defines
 * a template for each set and police car, and addPullOver loads them by the same names, both
 * working from the tables setDesigns and kPoliceCars. addPullOver places no set itself; it gives
 * the script the templates and the stage that goes with them. The markers and the camera of a set
 * travel in the CopBustingPrefabData on its root.
 */
#include "scenes/level/pull_over.hpp"

#include "art/city/furniture.hpp"
#include "art/city/materials.hpp"
#include "art/city/nature.hpp"
#include "art/sound/sounds.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/template.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/light.hpp"
#include "engine/render/mesh.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/theme.hpp"
#include "engine/ui/ui.hpp"
#include "game/level/cop_busting/cop_busting.hpp"

#include <fmt/format.h>

namespace kb::scenes {
namespace {

using namespace ui;

/// The stage lies this far from the town, where nothing drives, stops or senses.
constexpr Vec3 kStage{4200, 0, 4200};
constexpr const char* kPoliceCars[] = {"hm_911_001", "hm_911_002", "hm_911_004"};

// Position in metres from the set's origin, and heading in degrees about the vertical axis.
struct StagedCar {
    Vec3 at;
    float heading;
};

/// One set: where the player's car stands, the police cars round it, and the camera that looks at them.
struct SetDesign {
    // Ends the template's name, as in PullOver/BoxedIn, and also goes into the script's scene
    // data.
    const char* name;
    std::vector<StagedCar> police;
    Vec3 camera;
    Vec3 lookAt;
};

// Returns a reference to one static list, and must go on doing so: the builders in
// registerPullOver keep references to its elements, which would dangle if each call returned a
// copy.
const std::vector<SetDesign>& setDesigns() {
    // Room round the car copy for the longest bus: its middle is at the origin, 6.5 m from either end.
    static const std::vector<SetDesign> designs{
        {"Kerbside", {{{0.9f, 0, -10.4f}, -8}, {{0.2f, 0, 10.2f}, 28}}, {-9.7f, 7.5f, 19.1f}, {0.9f, -3, 3.9f}},
        {"BoxedIn",
         {{{1.9f, 0, -10.4f}, 6}, {{-0.2f, 0, 10.2f}, -150}, {{-3, 0, -1.5f}, 20}},
         {-9.6f, 6.2f, -18.3f},
         {0.1f, -2, -4.4f}},
        {"Roadblock", {{{-2.6f, 0, 10.4f}, 70}, {{4.4f, 0, 11.8f}, -70}}, {-9.3f, 3.4f, 16.1f}, {1.1f, -2, 7.4f}},
    };
    return designs;
}

// The cube mesh is scaled to the size about its middle, so the position is the centre of the block
// and not its base.
void addBlock(Object& parent, const char* name, Vec3 centre, Vec3 size, Color colour) {
    Object& block = parent.addChild(name, centre);
    block.setLocalScale(size);
    block.add<MeshRenderer>(cubeMesh(), Material::lit(colour)).castShadows = false;
}

Object& addCityModel(Object& parent, const char* name, const MeshPtr& mesh, Vec3 at, float heading = 0) {
    Object& model = parent.addChild(name, at, euler(0, heading, 0));
    model.add<MeshRenderer>(mesh, art::cityMaterials()).castShadows = true;
    return model;
}

/// A stretch of street in a park: asphalt with its lines, a kerb and pavement, grass, lamps and trees all round.
void buildStreet(Object& root, Vec3 camera) {
    constexpr float kRoadHalf = 4.4f;
    constexpr float kLampPool = 11;     // m
    constexpr float kClearOfCamera = 8; // m
    // The top faces are stepped so that no two coincide and flicker: grass at -0.02, asphalt at 0,
    // painted lines at 0.007, pavement at 0.1 and kerb at 0.12.
    addBlock(root, "Grass", {0, -0.12f, 0}, {240, 0.2f, 240}, Color::hex(0x6DB05A));
    addBlock(root, "Asphalt", {0, -0.05f, 0}, {2 * kRoadHalf, 0.1f, 120}, Color::hex(0x4A4F5C));
    // The strips lie edge to edge on both sides: the kerb from 4.4 to 4.7 m off the centre line,
    // then the pavement out to 7.9 m.
    for (const float side : {-1.f, 1.f}) {
        addBlock(root, "Kerb", {side * (kRoadHalf + 0.15f), 0.06f, 0}, {0.3f, 0.12f, 120}, Color::hex(0xC9CDD4));
        addBlock(root, "Pavement", {side * (kRoadHalf + 1.9f), 0.05f, 0}, {3.2f, 0.1f, 120}, Color::hex(0xD9DCE1));
        addBlock(root, "Edge Line", {side * (kRoadHalf - 0.35f), 0.002f, 0}, {0.15f, 0.01f, 120}, kWhite);
    }
    // Dashes of 3 m with gaps of 3 m between them.
    for (float z = -56; z < 56; z += 6)
        addBlock(root, "Centre Line", {0, 0.002f, z}, {0.15f, 0.01f, 3}, theme::kYellow);
    // Four posts on the +x side, at -36, -12, 12 and 36. They stand 24 m apart and each light
    // reaches 11 m, so the pools do not meet.
    for (float z = -36; z <= 36; z += 24) {
        Object& post = addCityModel(root, "Lamp Post", art::lampPostMesh(), {kRoadHalf + 0.8f, 0, z}, -90);
        // By night each lamp lights its pool of the road, as the town's do.
        Object& lamp = post.addChild("Lamp", art::kLampHead);
        lamp.add<MeshRenderer>(art::lampLensMesh(), art::cityMaterials()).castShadows = false;
        auto& light = lamp.add<Light>();
        light.range = kLampPool;
        light.onlyAtNight = true;
    }
    constexpr art::Tree kTrees[] = {art::Tree::Oak, art::Tree::Lime, art::Tree::Maple, art::Tree::Pine};
    // Counts the trees planted, not the places tried, so a place left free for the camera does not
    // break the sequence of kinds. The first tree is turned by 37 degrees, the second by 74.
    int next = 0;
    for (float z = -50; z <= 50; z += 12.5f)
        for (const float x : {-14.f, 15.f, -24.f, 26.f}) {
            const art::Tree kind = kTrees[static_cast<size_t>(next) % std::size(kTrees)];
            // Sine and cosine shift the rows by up to 1.5 m and 2 m without a random source, so a
            // set looks the same each time it is built. In Kerbside, the place at x -14, z 12.5
            // moves to about (-14.1, 12.8), which is 7.7 m from the camera, and stays empty.
            const Vec3 at{x + 1.5f * std::sin(z), 0, z + 2 * std::cos(x)};
            // None stands in front of the set's camera.
            if (glm::length(Vec2(at.x - camera.x, at.z - camera.z)) < kClearOfCamera) continue;
            addCityModel(root, "Tree", art::tree(kind).near->whole(), at, 37.f * static_cast<float>(++next));
        }
}

void buildSet(Object& root, const SetDesign& design) {
    auto& data = root.add<CopBustingPrefabData>();
    data.parentGO = root;
    buildStreet(root, design.camera);
    // This and the police places below are bare markers without a mesh. They give the script
    // positions and headings; the police cars themselves come from their own templates.
    data.playerCarParentTransform = root.addChild("Player Car", {1.6f, 0, 0});
    for (const StagedCar& car : design.police)
        data.policeCarTransforms.emplace_back(root.addChild("Police Car", car.at, euler(0, car.heading, 0)));
    Object& camera = root.addChild("Camera", design.camera);
    // The target is a point in the set, not a direction, so the camera's position is subtracted.
    // Kerbside gives (10.6, -10.5, -15.2): down and across the street.
    camera.setRotation(lookRotation(design.lookAt - design.camera));
    auto& lens = camera.add<Camera>();
    lens.fieldOfView = 50;
    // Reaches beyond the edge of the 240 m lawn, but falls far short of the town.
    lens.farClip = 400;
    lens.depth = 5;
    data.cameraGO = camera;
}

/// A staged police car: the catalogue's body, its lamps and beacons lit at night.
void buildPoliceCar(Object& root, const std::string& id) {
    Object& body = Template::load("CarsShowpiece/" + id).instantiate(&root);
    auto& lights = root.add<CopBustingCopCarLightTurnOnOffManager>();
    lights.lightGO = body.findDescendant("HeadLamps");
    // A body that lacks one of the beacon groups adds no entry, so the list holds no null.
    for (const char* beacons : {"LeftBeacons", "RightBeacons"})
        if (Object* found = body.findDescendant(beacons)) lights.sirenGO.emplace_back(*found);
}

AudioSource& addSource(Object& parent, const char* name, std::string_view clip, bool loop) {
    auto& source = parent.addChild(name).add<AudioSource>();
    // An empty name leaves the source without a clip. The radio source starts this way, because
    // its lines are kept in the script's own list.
    if (!clip.empty()) source.clip = AudioClip::named(clip);
    source.loop = loop;
    return source;
}

/// The overlay: a fade to black, and the popup with its two buttons, which come last.
void addOverlay(Scene& scene) {
    Object& root = scene.add("CopBustPopup");
    auto& popup = root.add<CopBustPopup>();
    // The fade behind, and the popup in front of it, over the police scene.
    screen(root, {box(kBlack).fill().with<ui::CanvasGroup>([](ui::CanvasGroup& g) { g.alpha = 0; }).named("Fade")},
           Order::Overlay);
    // Can be looked up only now, since the child exists once screen has built it.
    popup.fade = root.findDescendant("Fade")->get<ui::CanvasGroup>();
    Object& panel = root.addChild("Panel");
    auto& buttons = panel.add<CopBustingUIHandler>();
    // Made before the card that contains it, and hidden separately, so the card can come up first
    // and the buttons follow through bottomPanel. The handler that they call sits on the panel
    // that holds them.
    const Node bottom = row({quietButton("CopBustReplay", "CopBust.PullOver.Replay", Icon::Replay)
                                 .onTap(buttons, &CopBustingUIHandler::Replay)
                                 .bind(buttons.replayButton),
                             primaryButton("CopBustContinue", "CopBust.PullOver.Continue", Icon::Play)
                                 .keys({Key::Enter})
                                 .onTap(buttons, &CopBustingUIHandler::ContinueDrivingWithoutAds)
                                 .bind(buttons.continueDrivingWithoutAdsButton)})
                            .spacing(20)
                            .hidden()
                            .bind(popup.bottomPanel);
    const Node card = ui::card({row({emblem(Icon::Police, theme::kSky, 72),
                                     column({title("CopBust.PullOver.Title").textColor(theme::kYellow),
                                             paragraph("CopBust.PullOver.Text").maxWidth(420).align(Anchor::Left)})
                                         .align(Anchor::Left)
                                         .spacing(4)})
                                    .spacing(18),
                                bottom})
                          .padding(26, 18)
                          .spacing(16)
                          .popIn()
                          .at(Anchor::Bottom, {0, 40});
    ui::build(panel, {card});
    // Its buttons report it as shown when it is.
    panel.setActive(false);
    // The popup component is on the root, which stays active, so switching off the panel does not
    // switch off the component that holds it.
    popup.popupPanel = panel;
    popup.copBustCanvas = root;
}

} // namespace

void addPullOver(Scene& scene) {
    const BuildScope wiring;
    auto& script = scene.add("CopBustingScript").add<CopBustingScript>();
    Object& stage = scene.add("CopBusting Stage", kStage);
    // Every set shares the one stage as the last part of its entry, so the designs' coordinates
    // can stay small and local.
    for (const SetDesign& design : setDesigns())
        script.copBustingSceneData.push_back(
            {design.name, Template::load(fmt::format("PullOver/{}", design.name)), stage});
    for (const char* id : kPoliceCars)
        script.copBustingPoliceCarData.push_back({id, Template::load(fmt::format("PullOver/Police/{}", id)), 0});
    script.CarParent = scene.add("CopBusting Car");
    script.policeSirenLowToHighAudioSource = addSource(script.object(), "Siren Rising", art::sounds::kSirenRise, false);
    script.policeSirenAudioSource = addSource(script.object(), "Siren", art::sounds::kSiren, true);
    script.policeRadioAudioSource = addSource(script.object(), "Radio", {}, false);
    for (const std::string_view line : art::sounds::kPoliceRadio)
        script.policeRadioAudio.push_back(AudioClip::named(line));
    addOverlay(scene);
}

void registerPullOver() {
    for (const SetDesign& design : setDesigns())
        Template::define(fmt::format("PullOver/{}", design.name), [&design](Object& root) { buildSet(root, design); });
    // Captures the pointer by value, because the loop variable is gone after each turn; the text
    // is a literal and outlives the template.
    for (const char* id : kPoliceCars)
        Template::define(fmt::format("PullOver/Police/{}", id), [id](Object& root) { buildPoliceCar(root, id); });
}

} // namespace kb::scenes
