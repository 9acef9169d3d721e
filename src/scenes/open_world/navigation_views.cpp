/*
 * Registers the tuning models and the object templates that draw a route: arrows on the road and
 * on the minimap, a checkpoint marker, and two status pills near the top of the screen.
 * `registerOpenWorld` files the models under their resource paths and the builders under template
 * names. A builder adds a view component to the root it is given, makes the renderers or labels,
 * and hands the view references to them, so that the view can work on them later.
 */
#include "scenes/open_world/open_world.hpp"

#include "art/guides/route_guides.hpp"
#include "engine/core/resources.hpp"
#include "engine/core/template.hpp"
#include "engine/render/line_renderer.hpp"
#include "engine/render/material.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/render/texture.hpp"
#include "engine/ui/ui.hpp"
#include "game/data/constants.hpp"
#include "game/open_world/minimap/minimap_ui_handler.hpp"
#include "game/open_world/navigation/path_views.hpp"
#include "game/open_world/navigation/redirection.hpp"

namespace kb::scenes {
namespace {

// The ribbon: metres across, and along for each chevron.
constexpr float kRibbonWidth = 2.6f;
constexpr float kChevronLength = 4;
constexpr float kMinimapLineWidth = 6;
/// Drawn over road paint, as the lessons' markers are.
constexpr int kAboveRoadPaint = 3;

/// The tuning shared by the navigators: reached within 6 m, off track 15 m from the route or heading more
/// than 100 degrees from it, and given 3 s to come back.
template <class Model> std::shared_ptr<Model> tuned() {
    // Each call makes a new model, so a caller may change its own afterwards, as the minimap's
    // arrows do, without altering the others.
    auto model = std::make_shared<Model>();
    model->distanceMargin = 6;
    model->wanderDistance = 15;
    model->wanderTime = 3;
    model->directionFromTargetLimit = 100;
    return model;
}

void defineModels() {
    Resources::define<DynamicArrowModel>(DynamicArrowModel::ResourcePath, [] { return tuned<DynamicArrowModel>(); });
    Resources::define<DynamicArrowModel_Minimap>(DynamicArrowModel_Minimap::ResourcePath, [] {
        auto model = tuned<DynamicArrowModel_Minimap>();
        model->arrowDrawPoints = 2000; // the whole route
        model->forwardHeadOffset = 0;
        model->heightOffset = 2;
        return model;
    });
    Resources::define<DynamicCheckpointsModel>(DynamicCheckpointsModel::ResourcePath,
                                               [] { return tuned<DynamicCheckpointsModel>(); });
    // This model calls its margin `targetDistanceMargin`, so `tuned` cannot fill it in. The four
    // values are repeated here, and a change to the shared tuning has to be made in both places.
    Resources::define<VehicleRedirectionModel>(VehicleRedirectionModel::ResourcePath, [] {
        auto model = std::make_shared<VehicleRedirectionModel>();
        model->targetDistanceMargin = 6;
        model->wanderDistance = 15;
        model->wanderTime = 3;
        model->directionFromTargetLimit = 100;
        return model;
    });
}

MaterialPtr glowMaterial(TexturePtr texture = {}) {
    MaterialPtr material = Material::transparent(kWhite, std::move(texture));
    material->doubleSided = true;
    material->decalLayer = kAboveRoadPaint;
    material->fogged = false; // as bright far off as near
    return material;
}

void buildArrows(Object& root) {
    auto& view = root.add<DynamicArrowView>();
    auto& line = root.add<LineRenderer>();
    line.flat = true;
    line.width = kRibbonWidth;
    // The texture repeats every 4 m, so a 40 m stretch of ribbon carries ten chevrons.
    line.textureLength = kChevronLength;
    line.startColor = line.endColor = kWhite;
    line.material = glowMaterial(makeTexture(art::paintRouteChevron()));
    view.arrowRenderer = line;
    Object& head = root.addChild("ArrowHead");
    // The head is made from the ribbon's own width, so that a change of `kRibbonWidth` resizes
    // both together.
    head.add<MeshRenderer>(art::routeArrowHeadMesh(kRibbonWidth), glowMaterial());
    view.arrowHead = head;
}

// Unlike the road's arrows, this line gets no head and no chevron material: its colour alone marks
// the route.
void buildMinimapArrows(Object& root) {
    root.setLayer(ZivGameConstants::MINIMAP_LAYER);
    auto& view = root.add<DynamicArrowView_Minimap>();
    auto& line = root.add<LineRenderer>();
    line.flat = true;
    line.width = kMinimapLineWidth;
    line.startColor = line.endColor = art::kRouteArrowColor;
    view.arrowRenderer = line;
}

void buildCheckpoint(Object& root) {
    auto& view = root.add<DynamicCheckpointsView>();
    Object& checkpoint = root.addChild("CheckPoint");
    checkpoint.add<MeshRenderer>(art::checkpointMesh(), glowMaterial());
    view.checkPointVisual = checkpoint;
}

// The pill starts hidden. The view receives both the panel and its text, so it can fill in the
// words and then show them.
void buildTrackerOverlay(Object& root) {
    auto& view = root.add<TrackerView>();
    ui::screen(root,
               {ui::pill({ui::label(ui::plain("")).bind(view.StatusText)})
                    .at(ui::Anchor::Top, {0, 132})
                    .hidden()
                    .bind(view.StatusPanel)},
               ui::Order::Hud);
}

// This pill has the same anchor and offset as the tracker's, but it is built visible, and the view
// is given its text and no panel.
void buildRedirectionStatus(Object& root) {
    auto& view = root.add<VehicleRedirectionView>();
    ui::screen(root, {ui::pill({ui::label(ui::plain("")).bind(view.RedirectionStatus)}).at(ui::Anchor::Top, {0, 132})},
               ui::Order::Hud);
}

} // namespace

void registerOpenWorld() {
    linkMinimap();
    registerMinimap();
    defineModels();
    // The names are the keys by which templates are looked up, so renaming one means changing
    // whatever asks for it.
    Template::define("Arrows", buildArrows);
    Template::define("Arrows_minimap", buildMinimapArrows);
    Template::define("DynamicCheckpointsView", buildCheckpoint);
    Template::define("TrackerView", buildTrackerOverlay);
    Template::define("VehicleRedirection", buildRedirectionStatus);
    registerFreeDriveScenes();
    registerBonusLevelScenes();
    registerAdBreak();
}

} // namespace kb::scenes
