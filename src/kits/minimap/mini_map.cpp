#include "kits/minimap/mini_map.hpp"

#include "engine/core/template.hpp"
#include "engine/core/time.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/frame.hpp"
#include "engine/render/texture.hpp"
#include "engine/ui/canvas.hpp"
#include "kits/minimap/map_items.hpp"

#include <numbers>

namespace kb {
namespace {

/// The maps awake, oldest first.
std::vector<Ref<bl_MiniMap>>& awakeMaps() {
    static std::vector<Ref<bl_MiniMap>> maps;
    std::erase_if(maps, [](const Ref<bl_MiniMap>& map) { return !map; });
    return maps;
}

/// The rules of a map that has none: a plain map.
class PlainRules final : public bl_MiniMapRules {};

constexpr float kFadeSeconds = 0.25f;
constexpr float kFadeFrom = 0.35f;

} // namespace

void bl_MiniMap::onAwake() {
    if (!instance) instance = this;
    awakeMaps().emplace_back(this);
    applyLayout();
}

void bl_MiniMap::onDestroy() {
    coverWorld(false);
    std::erase_if(awakeMaps(), [this](const Ref<bl_MiniMap>& map) { return map.get() == this; });
    if (instance.get() == this) instance = nullptr;
}

Vec3 bl_MiniMap::shownTargetPosition() const {
    if (shownTarget_) return *shownTarget_;
    return m_Target ? m_Target->position() : Vec3{};
}

Vec3 bl_MiniMap::OpponentTargetPosition() const { return m_OpponentTarget ? m_OpponentTarget->position() : Vec3{}; }

bl_MiniMapRules& bl_MiniMap::rules() const {
    static PlainRules plain;
    return rules_ ? rulesOf_(*rules_) : plain;
}

void bl_MiniMap::ToggleSize() {
    isFullScreen_ = !isFullScreen_;
    panned_ = {};
    fullScreenChanged_.raise(isFullScreen_);
    applyLayout();
    // The full-screen map's icons and labels took the driver far more room to draw than the small map needs; what it
    // has freed goes back rather than stay beside the world's. So does the code that it ran: the drive that a tap on
    // the map sets off compiles the route's ribbon in its first frame, on top of what that frame runs.
    if (!isFullScreen_) {
        giveBackFreedMemory();
        letGoOfCodeRun();
    }
    if (RootAlpha) {
        rootFade.kill();
        RootAlpha->alpha = kFadeFrom;
        rootFade = tween::fade(*RootAlpha, 1, kFadeSeconds).realTime();
    }
}

void bl_MiniMap::AddFullscreenListener(const Referable& owner, std::function<void(bool)> listener) {
    fullScreenChanged_.subscribe(&owner, std::move(listener));
}

void bl_MiniMap::RemoveFullscreenListener(const Referable& owner) { fullScreenChanged_.unsubscribe(&owner); }

void bl_MiniMap::applyLayout() {
    setActiveIfAny(fullScreenPanel, isFullScreen_);
    if (!mapWidget) return;
    mapWidget->place() = layout().placement;
    ui::updateLayout(mapWidget->object());
    mapWidget->setAnchoredPosition(layout().anchoredPosition);
    if (auto* layer = iconLayer ? iconLayer->get<ui::Element>() : nullptr) layer->clipsChildren = isFullScreen_;
}

void bl_MiniMap::SetPointMark(Vec3 point) {
    if (mapPointer) return;
    Object& mark = Template::load(pointerTemplate).instantiate(Pose{point, {}}, &object());
    mapPointer = mark;
    bl_MapPointer* pointer = mark.get<bl_MapPointer>();
    if (!pointer) return;
    pointer->SetColor(playerColor);
    rules().pointMarked(*pointer, point);
}

void bl_MiniMap::registerItem(bl_MiniMapItem& item) {
    std::erase_if(items_, [](const Ref<bl_MiniMapItem>& known) { return !known; });
    items_.emplace_back(&item);
}

void bl_MiniMap::onLateUpdate() {
    coverWorld(isFullScreen_ && (!RootAlpha || RootAlpha->alpha >= 1));
    if (!rules().canHandleInput() || !m_Target || !miniMapCamera || !cameraRig) return;
    placeOpponentIcon();
    followTarget();
    turn();
    fitCameraToWidget();
    if (Time::frameCount() % std::max(updateRate, 1) == 0) placeItems();
}

void bl_MiniMap::coverWorld(bool covered) {
    if (covered == static_cast<bool>(coveredCamera_)) return;
    if (!covered) {
        coveredCamera_->cullingMask = coveredMask_;
        coveredCamera_->shadows = coveredShadows_;
        coveredCamera_ = nullptr;
        return;
    }
    Camera* world = Camera::main();
    if (!world || world == miniMapCamera.get()) return;
    coveredCamera_ = *world;
    coveredMask_ = std::exchange(world->cullingMask, 0);
    coveredShadows_ = std::exchange(world->shadows, false);
}

void bl_MiniMap::Pan(Vec2 units) {
    if (!isFullScreen_ || !miniMapCamera || !mapWidget || mapWidget->size().y <= 0) return;
    // The full-screen map has north up, so the picture's axes are east and north.
    panned_ -= units * (2 * miniMapCamera->orthographicSize / mapWidget->size().y);
}

void bl_MiniMap::LookAt(Vec3 point) {
    if (!isFullScreen_ || !m_Target) return;
    const Vec3 target = m_Target->position();
    panned_ = {point.x - target.x, point.z - target.z};
}

bool bl_MiniMap::coversAnIcon(const Rect& screenRect) const {
    for (const Ref<bl_MiniMapItem>& item : items_) {
        const bl_IconItem* icon = item ? item->icon() : nullptr;
        if (!icon || !icon->object().activeInHierarchy()) continue;
        const Rect seen = icon->object().require<ui::Element>().screenRect();
        if (!seen.intersection(screenRect).empty()) return true;
    }
    return false;
}

// The camera stays put while the target moves less than half a texel of the picture from under it, and turns only by
// more than half a texel at the picture's corners: the picture would come out the same to the eye, and so is kept
// rather than drawn again. The icons are placed by the camera as it stands, so they stay true to the picture.
void bl_MiniMap::followTarget() {
    const Vec3 target = m_Target->position();
    const Vec2 look = isFullScreen_ ? panned_ : Vec2(0);
    const Vec3 wanted{target.x + look.x, target.y + height, target.z + look.y};
    if (!shownTarget_ || glm::distance(cameraRig->position(), wanted) >= texelMetres() / 2) {
        cameraRig->setPosition(wanted);
        shownTarget_ = target;
    }
    if (PlayerIcon) PlayerIcon->setAnchoredPosition(toMapPosition(target));
    if (opponentIconPointer) opponentIconPointer->setActive(static_cast<bool>(m_OpponentTarget));
}

void bl_MiniMap::turn() {
    const float heading = headingOf(m_Target->forward());
    const float wantedYaw = layout().turnsWithTarget ? heading : 0;
    const float texel = texelMetres();
    // Half a texel at the corner of a square picture, half its side in texels times the square root of two away.
    const float corner = miniMapCamera->orthographicSize * std::numbers::sqrt2_v<float>;
    const float step = corner > 0 ? kRadToDeg * 0.5f * texel / corner : 0;
    if (!shownYaw_ || std::abs(deltaAngle(*shownYaw_, wantedYaw)) >= step) shownYaw_ = wantedYaw;
    const float mapYaw = *shownYaw_;
    cameraRig->setRotation(euler(90, mapYaw, 0));
    // An icon turns anticlockwise for a positive angle, and a heading is clockwise.
    Object* pointer = PlayerIconPointer ? PlayerIconPointer.get() : PlayerIcon ? &PlayerIcon->object() : nullptr;
    if (pointer) pointer->setLocalEulerAngles({0, 0, mapYaw - heading});
    if (opponentIcon && m_OpponentTarget)
        opponentIcon->object().setLocalEulerAngles({0, 0, mapYaw - headingOf(m_OpponentTarget->forward())});
}

float bl_MiniMap::texelMetres() const {
    const RenderTexturePtr& texture = miniMapCamera->targetTexture;
    const float texels = texture ? miniMapCamera->viewport.size().y * static_cast<float>(texture->height()) : 0;
    return texels > 0 ? 2 * miniMapCamera->orthographicSize / texels : 0;
}

void bl_MiniMap::fitCameraToWidget() {
    // The camera draws into as much of its texture as the widget covers on the screen, so that its view has the
    // widget's shape, and the texture is only as large as that, in steps: a small map holds a small picture, and the
    // full-screen one as large a picture as the camera was first given, let go of as the map turns small again.
    RenderTexturePtr& texture = miniMapCamera->targetTexture;
    if (!texture || !mapWidget) return;
    if (largestPicture_ == IVec2(0)) largestPicture_ = {texture->width(), texture->height()};
    constexpr int kStep = 16; // texels
    const Vec2 pixels = glm::max(mapWidget->screenRect().size(), Vec2(1));
    const Vec2 largest(largestPicture_);
    const Vec2 drawn = glm::round(pixels * std::min({1.0f, largest.x / pixels.x, largest.y / pixels.y}));
    const IVec2 side = glm::min((IVec2(drawn) + kStep - 1) / kStep * kStep, largestPicture_);
    if (side != IVec2(texture->width(), texture->height()))
        texture = std::make_shared<RenderTexture>(side.x, side.y, texture->options().filter);
    miniMapCamera->viewport = {{0, 0}, drawn / Vec2(side)};
}

void bl_MiniMap::placeOpponentIcon() {
    if (!opponentIcon) return;
    if (!m_OpponentTarget) {
        setActiveIfAny(opponentIconPointer, false);
        return;
    }
    setActiveIfAny(opponentIconPointer, true);
    opponentPosition = m_OpponentTarget->position();
    opponentIcon->setAnchoredPosition(toMapPosition(opponentPosition));
}

void bl_MiniMap::placeItems() {
    for (const Ref<bl_MiniMapItem>& item : items_) {
        bl_IconItem* icon = item ? item->icon() : nullptr;
        if (!icon || !item->activeAndEnabled()) continue;
        auto& element = icon->object().require<ui::Element>();
        Vec2 at = toMapPosition(item->object().position());
        const bool inSight = showsOnMap(at);
        if (!inSight && item->staysAtRim && !isFullScreen_ && mapWidget) {
            const float rim =
                std::min(mapWidget->size().x, mapWidget->size().y) / 2 - item->Size * layout().iconScale / 2;
            at = normalized(at) * rim;
        }
        element.setAnchoredPosition(clearOfTheTarget(at, item->Size * layout().iconScale));
        icon->object().setLocalScale(Vec3(layout().iconScale));
        icon->object().setActive(inSight || (item->staysAtRim && !isFullScreen_));
        if (mapWidget) icon->keepLabelInside(mapWidget->screenRect(), !isFullScreen_, layout().labelTopClearance);
    }
}

/// On the full-screen map an icon that the target's arrow would cover, or cover it, stands just clear of the arrow,
/// out along the line from it, or under it for a place that the target stands on, as a drive may start at one: what
/// labels the arrow stands over it first.
Vec2 bl_MiniMap::clearOfTheTarget(Vec2 at, float iconSize) const {
    const Object* arrow = PlayerIconPointer ? PlayerIconPointer.get() : PlayerIcon ? &PlayerIcon->object() : nullptr;
    const ui::Element* shape = arrow ? arrow->get<ui::Element>() : nullptr;
    if (!isFullScreen_ || !m_Target || !shape || !arrow->activeInHierarchy()) return at;
    constexpr float kGap = 4; // canvas units
    // The arrow turns with the target, so it may stand corner-on.
    const float apart = (iconSize + shape->size().x * std::numbers::sqrt2_v<float>) / 2 + kGap;
    const Vec2 target = toMapPosition(m_Target->position()), off = at - target;
    if (std::max(std::abs(off.x), std::abs(off.y)) >= apart) return at;
    const Vec2 away = glm::length(off) > 1 ? normalized(off) : Vec2(0, -1);
    return target + away * (apart / std::max(std::abs(away.x), std::abs(away.y)));
}

Vec2 bl_MiniMap::toMapPosition(Vec3 world) const {
    if (!miniMapCamera || !mapWidget) return {};
    const Vec3 seen = miniMapCamera->worldToViewport(world);
    return (Vec2(seen) - 0.5f) * mapWidget->size();
}

bool bl_MiniMap::showsOnMap(Vec2 mapPosition) const {
    if (!mapWidget) return false;
    const Vec2 half = mapWidget->size() / 2.0f;
    if (isFullScreen_) return glm::all(glm::lessThanEqual(glm::abs(mapPosition), half));
    return glm::length(mapPosition) <= std::min(half.x, half.y);
}

bl_MiniMap* bl_MiniMapUtils::GetMiniMap(int index) {
    const auto& maps = awakeMaps();
    return index >= 0 && index < std::ssize(maps) ? maps[static_cast<std::size_t>(index)].get() : nullptr;
}

void bl_MaskHelper::SetMaskedIcon(ui::Element& rect) {
    bl_MiniMap* map = bl_MiniMapUtils::GetMiniMap();
    if (map && map->iconLayer) rect.object().setParent(map->iconLayer.get(), false);
}

} // namespace kb
