/*
 * Builds what the player sees of the seasonal blueprint hunt: the pickups on the roads, the
 * progress bar with its milestones, the popups, and the ways in from the home, the garage and the
 * event selection. Registration adds builders to the tables of those other screens, and defines
 * the pickup's template and the two scenes that spawn it; the manager is then given these scenes
 * by name. Most functions make nodes and bind them to fields of game components, which drive them
 * at run time. Popups and pickups start hidden, and it is left to those components to show them.
 */
#include "scenes/events/seasonal/seasonal_event.hpp"

#include "art/rewards/reward_art.hpp"
#include "art/sound/sounds.hpp"
#include "engine/animation/animator.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/core/assets.hpp"
#include "engine/core/json.hpp"
#include "engine/core/resources.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/template.hpp"
#include "engine/physics/collider.hpp"
#include "engine/render/material.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/render/texture.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/slider.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/ui.hpp"
#include "game/data/constants.hpp"
#include "game/data/seasonal_event_state.hpp"
#include "game/events/core/menus/event_selection.hpp"
#include "game/events/seasonal/seasonal_banner.hpp"
#include "game/events/seasonal/seasonal_collectible.hpp"
#include "game/events/seasonal/seasonal_event_manager.hpp"
#include "game/events/seasonal/seasonal_intro.hpp"
#include "game/events/seasonal/seasonal_progress_bar.hpp"
#include "game/events/seasonal/seasonal_reward_popup.hpp"
#include "game/events/seasonal/seasonal_screens.hpp"
#include "game/garage/screen/base_garage.hpp"
#include "game/garage/screen/garage_hud.hpp"
#include "game/level_ui/ui_manager.hpp"
#include "game/shell/widgets/scenery_effects.hpp"
#include "kits/roads/road_map.hpp"
#include "scenes/events/core/events.hpp"
#include "scenes/events/core/milestone_popups.hpp"
#include "scenes/garage/garage.hpp"
#include "scenes/level/city/town_pictures.hpp"
#include "scenes/open_world/open_world.hpp"
#include "scenes/shell/menu_screens.hpp"
#include "scenes/shell/toolkit.hpp"

namespace kb::scenes {
namespace {

// The scenes are defined under these names and the manager is given the same constants, so a
// rename here reaches both sides.
constexpr auto kCityScene = "OW_CollectablesSpawnScene";
constexpr auto kSafariScene = "SAFARI_CollectablesSpawnScene";
// Sizes the colour table, the loop that builds the looks and the count told to the pickup, which
// keeps the three in step. Raising it without adding a colour leaves the new look with a default
// Color.
constexpr int kLooks = 3;
// Metres.
constexpr float kBlueprintWidth = 2.0f;
// The star reaches 0.9 from its centre, which keeps it inside the pickup's trigger.
constexpr float kStarRadius = 0.9f;
// The full edge of a cubic trigger, so it reaches 1.3 from the centre: further than the star, and
// further than the blueprint, which is 2 wide and so reaches 1.
constexpr float kPickUpReach = 2.6f;
// One full turn takes 360 / 90 = 4 seconds.
constexpr float kSpinSpeed = 90; // degrees a second

/// Turns slowly about the vertical, so that the drawing shows from every side of the road.
Object& spinner(Object& parent, const char* name) {
    // Returns the turning child, not the parent: whatever hangs from it turns, while the parent
    // keeps still and can be switched on and off as a whole. The caller has to stand the turning
    // axis upright.
    Object& spin = parent.addChild(name);
    spin.add<RotateObject>().spinSpeed = kSpinSpeed;
    return spin;
}

void addBlueprint(Object& pickup, SeasonalEventCollectiblePickup& role) {
    // From here on the local art hides the namespace of that name, so art.paper, art.sheet and
    // art.drawing are members of this pickup's drawing.
    const art::BlueprintPickup art = art::blueprintPickup(kBlueprintWidth);
    Object& blueprint = pickup.addChild("Blueprint");
    // RotateObject turns about its own z: stood so that z is up, the sheet upright again beneath it.
    Object& spin = spinner(blueprint, "Spin");
    // Turning by -90 about x takes the local z axis (0, 0, 1) to (0, 1, 0), which is up. The
    // sheet's +90 cancels this for the drawing, and the turning then goes about the vertical.
    spin.setLocalEulerAngles({-90, 0, 0});
    Object& sheet = spin.addChild("Sheet", {}, euler({90, 0, 0}));
    MaterialPtr paper = Material::paint(kWhite);
    paper->emission = Color::hex(0x0B3470);
    paper->glowsOnlyAtNight = true;
    sheet.add<MeshRenderer>(art.paper, paper);
    // The sheet's texture serves as the colour and as the emission map, so the glow at night
    // follows the drawing, while the paper behind it glows evenly.
    MaterialPtr drawing = Material::lit(kWhite, art.sheet);
    drawing->emission = Color::hex(0x3A5F8F);
    drawing->emissionMap = art.sheet;
    drawing->glowsOnlyAtNight = true;
    sheet.addChild("Drawing").add<MeshRenderer>(art.drawing, drawing);
    // Built switched off and handed to the role, which needs the reference because the blueprint
    // isn't one of the looks it counts.
    blueprint.setActive(false);
    role.bluePrint = blueprint;
}

/// The event's own looks: stars of its three colours.
void addLooks(Object& pickup) {
    const Color colours[kLooks] = {Color::hex(0xFFC21A), Color::hex(0x3BA7F0), Color::hex(0xE5484D)};
    for (int i = 0; i < kLooks; ++i) {
        // The looks all carry the same name, so only their order tells them apart; it is the order
        // of the colours above.
        Object& look = pickup.addChild("Look");
        Object& spin = spinner(look, "Spin");
        // The same pair of turns as for the blueprint, for the same reason: z points up for the
        // turning, and the shape stays as it was drawn.
        spin.setLocalEulerAngles({-90, 0, 0});
        MaterialPtr paint = Material::paint(colours[i]);
        // The glow is 0.4 of the paint: a colour of (1, 0.5, 0.1) glows as (0.4, 0.2, 0.04). Alpha
        // is set to 1 and isn't scaled.
        paint->emission = Color{colours[i].r * 0.4f, colours[i].g * 0.4f, colours[i].b * 0.4f, 1};
        paint->glowsOnlyAtNight = true;
        spin.addChild("Shape", {}, euler({90, 0, 0})).add<MeshRenderer>(art::collectibleStarMesh(kStarRadius), paint);
        look.setActive(false);
    }
}

/// Falls to a metre above the road, grows into view and bobs; a touch credits it, or, as a blueprint, pays.
void buildSeasonalCollectible(Object& root) {
    auto& collectible = root.add<SeasonalEventCollectible>();
    collectible.l = layerBit(ZivGameConstants::TERRAIN_AND_ROAD_LAYER);
    Object& visual = root.addChild("Collectible");
    collectible.collectible = visual;
    Object& pickup = visual.addChild("Pickup");
    pickup.add<BoxCollider>(Vec3{kPickUpReach, kPickUpReach, kPickUpReach}).setTrigger(true);
    auto& role = pickup.add<SeasonalEventCollectiblePickup>();
    // Has to equal the number of looks that addLooks makes below.
    role.numberOfRenders = kLooks;
    addLooks(pickup);
    addBlueprint(pickup, role);
    // Switches off the trigger and the drawings together. The root stays active with its
    // component, so a fresh pickup can neither be seen nor touched until the visual is turned on.
    visual.setActive(false);
}

void buildCityCollectables(Scene& scene) {
    // A named object, so that it lasts to the end of the function and covers both calls below; an
    // unnamed one would be gone at once.
    const BuildScope wiring;
    addStarPoints(scene.add("Star Points"), RoadMap::named());
    addStarSpawner(scene, Template::load(kSeasonalCollectibleTemplate));
}

void buildSafariCollectables(Scene& scene) {
    const BuildScope wiring;
    // If the safari has no road map, the scene is still built with its spawner, but without star
    // points.
    if (const RoadMap* park = roadsOfEventMap("safari")) addStarPoints(scene.add("Star Points"), *park);
    addStarSpawner(scene, Template::load(kSeasonalCollectibleTemplate));
}

// The rise and the fade are derived from this: the text stays opaque until 0.6 x 1.4 = 0.84 s and
// is gone at 1.4 s. The pop in size has fixed times and ends at 0.28 s, so this has to stay longer
// than that.
constexpr float kTextSeconds = 1.4f;
constexpr float kTextRise = 80; // units

// Written as a function so that the clip below can animate it as a property. require expects the
// CanvasGroup to be there, so the animated object has to bring one.
void setAlpha(Object& object, float alpha) { object.require<ui::CanvasGroup>().alpha = alpha; }

/// Pops over the car, rises and fades, and ends by hiding itself.
AnimatorControllerPtr textController() {
    // Two states: "idle", which moves nothing, and "take", which plays once and goes back to idle.
    // The clip's paths name the child "Content", so the animated object needs a child of that
    // name.
    auto controller = std::make_shared<AnimatorController>();
    controller->addState("idle");
    controller
        ->addState("take", AnimationClip::once(kTextSeconds)
                               .scale("Content", {{0, Vec3{0.5f}}, {0.16f, Vec3{1.15f}}, {0.28f, Vec3{1}}})
                               .offset("Content", {{0, Vec3{0}}, {kTextSeconds, Vec3{0, kTextRise, 0}}})
                               .property("Content", setAlpha, {{0, 1}, {kTextSeconds * 0.6f, 1}, {kTextSeconds, 0}})
                               .event(kTextSeconds,
                                      [](Object& object) {
                                          // The event is handed an object and asks it for the
                                          // component; on an object without one, it does nothing.
                                          if (auto* text = object.get<SeasonalEventCollectibleTextAnimation>())
                                              text->DisableThis();
                                      }))
        .to("idle")
        .after(1);
    // The trigger works from any state and not just from idle, so a pickup needn't wait until the
    // text of the one before has finished.
    controller->fromAnyStateTo("take").onTrigger(SeasonalEventCollectibleTextAnimation::kTrigger);
    return controller;
}

} // namespace

// The tap passes "event_select", while the home banner passes "chapter_select_banner" to its own
// way in, so the two entrances can be told apart by their source.
ui::Node seasonalEventTile(SpecialEventSelectionScreen& selection) {
    return ui::tile("SeasonalEvent",
                    {ui::picture(art::blueprintSheet(), 16).size(300, 200),
                     ui::heading("EventSelection.Seasonal").singleLine().maxWidth(300),
                     ui::note("SeasonalEvent.Intro.Collect").maxWidth(300)},
                    ui::theme::kRaised)
        .padding(16)
        .spacing(8)
        .onTap(selection, &SpecialEventSelectionScreen::OpenSeasonalEvent, std::string("event_select"));
}

// The same bar as the minimap's; only the name differs, and the name is how the two can be told
// apart.
ui::Node seasonalLevelProgressBar() { return seasonalProgressBar(SeasonalEventProgressBar::kInGameName); }

// Tags the given node and returns it, so the call can wrap a node in the middle of a chain.
// seasonalProgressBar adds the same component itself and needs no wrapping.
ui::Node whileSeasonalEventRuns(const ui::Node& node) { return node.with<SeasonalEventUiDisbaleManager>(); }

ui::Node seasonalEventCompleted() {
    const ui::Node popup = ui::dialog("EventCompletionScreen", "EventCompletion.Title",
                                      {ui::stack({ui::sunburst(240), ui::icon(blueprintSprite(), 130).bob()}),
                                       ui::paragraph("EventCompletion.Text").maxWidth(520),
                                       ui::primaryButton("CompletionClose", "EventCompletion.Close")})
                               .with<EventCompletionScreen>()
                               .hidden();
    auto& screen = popup.get<EventCompletionScreen>();
    // The button is made before the screen component can be reached, so it is found by name and
    // wired afterwards; the name has to match the one given above. The screen is also passed as
    // the subscriber, since the handler holds a reference to it.
    popup.object().findDescendant("CompletionClose")->require<ui::Button>().onTap.subscribe(&screen, [&screen] {
        screen.Close();
    });
    return popup;
}

namespace {

constexpr Vec2 kBarSize{420, 22};

// Makes one milestone of the bar and stores its component in the caller's field. The target starts
// as "0" and the tick starts hidden, so a fresh marker reads as unclaimed.
ui::Node milestoneMarker(const char* name, Icon icon, Color color, Ref<SeasonalEventMilestoneUI>& field) {
    const ui::Node marker =
        ui::column({ui::emblem(icon, color, 40), ui::label(ui::plain("0")).fontSize(18).color(kWhite).outlined(2)})
            .named(name)
            .spacing(2)
            .with<SeasonalEventMilestoneUI>();
    auto& ui = marker.get<SeasonalEventMilestoneUI>();
    // Takes the first text found beneath the marker, so a text placed before the label would be
    // picked in its stead.
    ui.targetText = marker.object().getInChildren<ui::Text>();
    const ui::Node tick = ui::icon(Icon::Check, 22).color(ui::theme::kGreen).hidden();
    marker.add({tick.at(ui::Anchor::TopRight)});
    ui.claimedImage = tick.object();
    // The caller passes a field of the progress bar by reference, so the bar knows its milestone
    // as soon as the marker is built.
    field = ui;
    return marker.onTap(ui, &SeasonalEventMilestoneUI::showRewardInfoPopup);
}

} // namespace

ui::Node seasonalProgressBar(const char* name) {
    // Starts at zero; the component is given the bar and the count below and keeps them up to
    // date.
    const ui::Node bar = ui::progressBar(0, ui::theme::kYellow).size(kBarSize.x, kBarSize.y);
    const ui::Node count = ui::label(ui::plain("")).fontSize(20).singleLine();
    const ui::Node root = ui::pill({ui::icon(blueprintSprite(), 40), ui::stack({bar}), count})
                              .named(name)
                              .padding(16, 8)
                              .spacing(12)
                              .with<SeasonalEventProgressBar>()
                              .with<SeasonalEventUiDisbaleManager>();
    auto& progress = root.get<SeasonalEventProgressBar>();
    // A tap calls both handlers: the second onTap adds to the first and doesn't replace it.
    root.onTap(progress, &SeasonalEventProgressBar::DisplayCollectibleProgressBarActionTap)
        .onTap(progress, &SeasonalEventProgressBar::OpenIntroScreen);
    progress.slider = bar.get<ui::ProgressBar>();
    progress.sliderRect = bar.object();
    count.bind(progress.count);
    // The markers are children of the bar, so their anchors refer to its ends. Silver and gold
    // both start at the left end, and the grand prize stands at the right, where the bar is full.
    bar.add({milestoneMarker("SilverMilestone", Icon::Crate, ui::theme::kSky, progress.silverMilestone)
                 .at(ui::Anchor::Left, {0, 30}),
             milestoneMarker("GoldMilestone", Icon::Crate, ui::theme::kYellow, progress.goldMilestone)
                 .at(ui::Anchor::Left, {0, 30}),
             milestoneMarker("GrandMilestone", Icon::Trophy, ui::theme::kGreen, progress.grandPrizeMilestone)
                 .at(ui::Anchor::Right, {0, 30})});
    return root;
}

namespace {

/// The first vehicle that the last milestone pays, as the asset names it.
std::string grandPrizeCar(const Json& asset) {
    // The last milestone is the last in the asset's order, whatever its target, so the order of
    // that list matters. No milestones, or a last one without a vehicle, gives an empty name. A
    // vehicle in an earlier milestone isn't considered; among several in the last one, the first
    // counts.
    const std::vector<Json> milestones = asset["rewardData"].items();
    if (milestones.empty()) return {};
    for (const Json& payment : milestones.back()["rewards"].items())
        if (payment["RewardType"].asText() == "VEHICLE") return payment["vehicleData"]["carToReward"].asText();
    return {};
}

} // namespace

ui::Node seasonalRewardPopup() {
    Ref<Object> root;
    const ui::Node popup = milestoneRewardPopup(
        root, {.event = &SeasonalEventRewardUIHandler::kEvent,
               .car = Resources::find<Texture>(SeasonalEventManager::shipped().vehicleToRewardIcon),
               .countsBlueprints = true,
               .counterSource = "seasonal_event"});
    // Set on the finished popup, because the component can be reached only once the node exists.
    popup.get<ComboEventRewardUiHandler>().source = SeasonalEventRewardUIHandler::kSource;
    return popup;
}

// Made with empty text and placed 130 above the centre of its group; the clip moves "Content" by
// an offset of up to 80 units.
ui::Node seasonalCollectibleText() {
    const ui::Node content = ui::row({ui::icon(blueprintSprite(), 48),
                                      ui::title(ui::plain("")).fontSize(44).color(ui::theme::kYellow).outlined(4)})
                                 .spacing(8)
                                 .offset(0, 130)
                                 .named("Content")
                                 .opacity(1);
    const ui::Node floater =
        ui::group("SeasonalCollectibleText", {content}).with<SeasonalEventCollectibleTextAnimation>();
    auto& text = floater.get<SeasonalEventCollectibleTextAnimation>();
    // The animator sits on the group and not on the content: its end event needs the text
    // component, which is on the group, and its paths start from there.
    text.animator = floater.object().add<Animator>(textController());
    // Runs on real time, so the text goes on rising and fading while the game's own time is slowed
    // or stopped.
    text.animator->usesRealTime = true;
    content.bind(text.shown);
    content.bind(text.label);
    // The text lies over the HUD, so it has to let taps through to what is beneath it.
    return floater.blocking(false);
}

// The caller's letsGo is an extra step after the event's own handlers, and it may be empty. The
// texts are made empty and bound to the component, which supplies the words.
ui::Node seasonalEventIntro(std::function<void()> letsGo) {
    namespace theme = ui::theme;
    const ui::Node description = ui::label(ui::plain("")).maxWidth(440).fontSize(24);
    const ui::Node collect = ui::note(ui::plain("")).maxWidth(380);
    const ui::Node info = ui::paperCard({ui::heading("SeasonalEvent.Intro.RbpTitle").singleLine().maxWidth(400),
                                         ui::paragraph("SeasonalEvent.Intro.RbpInfo").maxWidth(400)})
                              .named("RbpInfo")
                              .padding(18)
                              .spacing(8)
                              .hidden();
    // The info card lies over the prize's picture in one stack and starts hidden, so showing it
    // covers the picture without a place of its own in the layout.
    const ui::Node prize = ui::stack(
        {ui::picture(Resources::find<Texture>(SeasonalEventManager::shipped().vehicleToRewardIcon), 18).size(440, 280),
         info});
    const ui::Node words = ui::column({description, ui::row({ui::icon(blueprintSprite(), 44), collect}).spacing(10),
                                       ui::linkButton("RbpInfoButton", "SeasonalEvent.Intro.RbpTitle")})
                               .spacing(18)
                               .align(ui::Anchor::Left)
                               .width(440);
    const ui::Node popup =
        ui::dialog(
            "SeasonalEventIntro", "EventSelection.Seasonal",
            {ui::closeButton("IntroClose"), ui::row({prize, words}).spacing(28),
             ui::row({ui::quietButton("IntroLater", "Home.Later"),
                      ui::primaryButton("IntroLetsGo", "SeasonalEvent.LetsDrive", Icon::Play).keys({Key::Enter})})
                 .spacing(24)})
            .with<SeasonalEventIntroScreen>()
            .hidden();
    auto& intro = popup.get<SeasonalEventIntroScreen>();
    description.bind(intro.messege);
    collect.bind(intro.collectableMsg);
    intro.rbpInfo = info.object();
    // The buttons are made inside the dialog, before its component can be reached, so they are
    // looked up by name and wired here. The result isn't checked, so a name used below has to
    // match one given above.
    const auto button = [&popup](const char* name) { return ui::Node(*popup.object().findDescendant(name)); };
    button("IntroClose")
        .onTap(intro, &SeasonalEventIntroScreen::DisplaySeasonalTriggerIntroEvent, std::string("later"));
    button("IntroLater")
        .onTap(intro, &SeasonalEventIntroScreen::DisplaySeasonalTriggerIntroEvent, std::string("later"));
    button("RbpInfoButton").onTap(intro, &SeasonalEventIntroScreen::ShowRbpInfo);
    // Three handlers share this button: one starts the level, one passes on "lets_go", and the
    // last hides the intro and runs the caller's step.
    button("IntroLetsGo")
        .onTap(intro, &SeasonalEventIntroScreen::SeasonalEventStartLevel)
        .onTap(intro, &SeasonalEventIntroScreen::DisplaySeasonalTriggerIntroEvent, std::string("lets_go"))
        .onTap([&intro, letsGo = std::move(letsGo)] {
            // Hidden first, so that whatever letsGo opens doesn't come up together with the intro.
            intro.object().setActive(false);
            // Calling an empty std::function throws, so a caller who passes none is caught here.
            if (letsGo) letsGo();
        });
    return popup;
}

namespace {

/// The blueprint hunt's banner on the home, while the hunt runs: its intro, and a drive to pick blueprints up.
ui::Node homeBanner() {
    // The column is made empty, so that the flow component exists before the buttons whose taps
    // need it; they are added afterwards.
    const ui::Node banner = whileSeasonalEventRuns(
        ui::column({}).spacing(2).named("SeasonalBanner").with<SeasonalEventBannerFlowManager>());
    auto& flow = banner.get<SeasonalEventBannerFlowManager>();
    return banner.add(
        {ui::iconButton("SeasonalBannerIntro", blueprintSprite(), ui::theme::kSky)
             .size(60)
             .onTap(flow, &SeasonalEventBannerFlowManager::OpenSeasonalEvent, std::string("chapter_select_banner")),
         ui::note("EventSelection.Seasonal").textColor(kWhite).outlined(2).maxWidth(78).balanced(),
         ui::iconButton("SeasonalBannerDrive", ui::Icon::Play, ui::theme::kGreen)
             .size(56)
             .onTap(flow, &SeasonalEventBannerFlowManager::DisplaySeasonalEventTriggerIntroEvent, std::string("drive"))
             .onTap(flow, &SeasonalEventBannerFlowManager::OpenFreeDrive)});
}

} // namespace

void registerSeasonalEventScenes() {
    // The tables keep builders, not nodes: the HUD's parts are made when the builder runs with a
    // HUD at hand, whose field the bar is bound to.
    eventHudParts().add(2, "seasonal", [](UIManager& hud, EventHudParts& parts) {
        parts.underToasts.push_back(
            seasonalLevelProgressBar().at(ui::Anchor::Top, {0, 96}).hidden().bind(hud.SeasonalEventProgressBar_));
        parts.overCoins.push_back(seasonalCollectibleText());
        parts.overCoins.push_back(seasonalRewardPopup());
    });
    screenEventIntros().add(1, "SeasonalIntro", seasonalEventIntro);
    garageCarWays().add(2, "seasonal", [](BaseGarageUIManager& hud) {
        return ui::button("WinInSeasonalEvent", "Garage.WinInSeasonalEvent", ui::Icon::Trophy, ui::theme::kYellow)
            .onTap([] {
                // Both flags are set before the selection screen is opened, so that anything it
                // runs at once already finds them.
                BaseGarage::SwitchToLastVisitedCar = true;
                seasonalEventState().ComingFromeasonalGarage = true;
                SeasonalEventManager::OpenSpecialeventSelectionScreen();
            })
            .bind(hud.SeasonalEventCarBtn);
    });
    minimapBars().add(1, "seasonal", [] { return seasonalProgressBar("SeasonalEventProgressBar"); });
    homeBanners().add(1, "seasonal", homeBanner);
    eventSelectionTiles().add(1, "seasonal", [](SpecialEventSelectionScreen& selection, ui::Nodes& overlays) {
        // The completion popup goes to the overlays and only the tile is returned, so the popup
        // isn't tied to the tile's place in the list.
        overlays.push_back(seasonalEventCompleted().bind(selection.completedEvent));
        return seasonalEventTile(selection);
    });
    linkSeasonalEvent();
    // The grand prize as its popups show it: the coach itself, outside the school. Drawn when first shown, from the
    // asset as it ships, since the catalogue that checks it comes later.
    const Json asset = Assets::json(SeasonalEventData::kAssetName);
    // The picture's name and the car both come from the same asset, so a new prize is changed
    // there and not here. The car's name is empty if the last milestone pays no vehicle.
    defineGrandPrizePicture(asset["vehicleToRewardIcon"].asText(), grandPrizeCar(asset));
    // Both spawn scenes load this template as they are built, so it has to be defined before
    // either of them is opened.
    Template::define(kSeasonalCollectibleTemplate, buildSeasonalCollectible);
    SceneManager::define(kCityScene, buildCityCollectables);
    SceneManager::define(kSafariScene, buildSafariCollectables);
}

void addSeasonalEventObjects(Scene& scene) {
    Object& root = scene.add("SeasonalEventManager");
    auto& manager = root.add<SeasonalEventManager>();
    // These have to be the names under which registerSeasonalEventScenes defined the scenes, so
    // that registration comes before the manager spawns anything.
    manager.OW_CollectablesSpawnSceneName = kCityScene;
    manager.SAFARI_CollectablesSpawnSceneName = kSafariScene;
    // The source sits on the manager's own object, so it lasts as long as the manager and doesn't
    // go with a pickup that is taken.
    manager.seasonalcollectibleSound = root.add<AudioSource>();
    manager.seasonalEventCollectibleSound = std::string(art::sounds::kStar);
}

} // namespace kb::scenes
