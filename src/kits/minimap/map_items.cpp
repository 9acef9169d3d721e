/*
 * Gives items in the world their icons on the minimap, and tells the map's rules when a pointer is
 * reached. An item builds its icon once the map and template exist, registers with the map, and
 * from then on passes its enabling, disabling and destruction to the icon. The icon runs its own
 * label and circle, whose fades use unscaled time and so go on while the game is paused.
 */
#include "kits/minimap/map_items.hpp"

#include "engine/audio/audio_source.hpp"
#include "engine/core/template.hpp"
#include "engine/core/time.hpp"
#include "engine/physics/collider.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/element.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/layout.hpp"
#include "engine/ui/text.hpp"
#include "kits/localisation/localisation.hpp"
#include "kits/minimap/mini_map.hpp"

#include <algorithm>
#include <cmath>

namespace kb {
namespace {

/// A share of full opacity a second.
constexpr float kLabelFadeRate = 4;
constexpr float kCircleFadeSeconds = 1;
/// Canvas units of the circle for each world unit of its radius.
constexpr float kCircleUnits = 10;
constexpr float kMarkAlpha = 0.25f;

// Anything without a dot is not taken for a key, and its icon gets no label from `CreateIcon`.
bool isTextKey(std::string_view info) { return info.find('.') != std::string_view::npos; }

std::string inCapitals(const std::string& key) {
    return ui::withCasing(Localisation::text(key), ui::Casing::UpperCase);
}

} // namespace

void bl_MiniMapItem::CreateIcon() {
    bl_MiniMap* map = bl_MiniMap::instance.get();
    const Template made = Template::find(iconTemplate);
    if (!map || !map->iconLayer || !made) return;
    Object& created = made.instantiate(map->iconLayer.get());
    auto* icon = created.get<bl_IconItem>();
    if (!icon) return created.destroyNow();
    icon_ = icon;
    icon->SetUp(*this);
    icon->SetIcon(Icon);
    // The background takes the colour if there is one, which leaves the graphic as drawn.
    if (ui::Image* tinted = icon->TargetBackground ? icon->TargetBackground.get() : icon->TargetGraphic.get())
        tinted->color = IconColor;
    created.require<ui::Element>().setSize(Vec2(Size));
    icon->delay = renderDelay;
    icon->itemNameForEvent = itemNameForEvent;
    icon->WorldPosition = worldPosition ? worldPosition : Ref<Object>(&object());
    if (icon->m_CanvasGroup) {
        icon->m_CanvasGroup->interactable = isInteractable;
        icon->m_CanvasGroup->blocksPointer = isInteractable;
        // Starts unseen and, after `renderDelay`, fades in over 0.3 seconds.
        icon->m_CanvasGroup->alpha = 0;
        tween::fade(*icon->m_CanvasGroup, 1, 0.3f).delay(renderDelay).realTime();
    }
    if (isTextKey(InfoItem)) {
        icon->SetText(InfoItem);
        created.setName(inCapitals(InfoItem));
    }
    if (ShowCircleArea) icon->SetCircleArea(CircleAreaRadius, CircleAreaColor);
    // The item's `onEnable` or `onDisable` may have run before there was an icon to pass it to, so
    // the state is taken over here.
    created.setActive(activeAndEnabled());
    map->registerItem(*this);
}

void bl_MiniMapItem::onEnable() { setActiveIfAny(icon_ ? &icon_->object() : nullptr, true); }

void bl_MiniMapItem::onDisable() { setActiveIfAny(icon_ ? &icon_->object() : nullptr, false); }

void bl_MiniMapItem::onDestroy() {
    if (icon_) icon_->DestroyIcon(true);
}

void bl_IconItem::onAwake() {
    setActiveIfAny(textAreaBackground, false);
    if (CircleAreaRect) CircleAreaRect->object().setActive(false);
}

void bl_IconItem::ShowText() {
    bl_MiniMap* map = bl_MiniMap::instance.get();
    // The rules may refuse the tap, and then nothing opens.
    if (map && !map->rules().iconTapped(*this)) return;
    object().setAsLastSibling();
    OnInteract(true);
    // A second tap starts the label's time afresh instead of letting the first tap's timer cut it
    // short.
    cancelInvoke("HideText");
    invoke("HideText", kLabelSeconds, [this] { HideText(); });
}

void bl_IconItem::SetText(const std::string& info) {
    if (!InfoText || info.empty()) return;
    infoKey = info;
    InfoText->setText(inCapitals(info));
    // Laid out at once, so that the label's size fits the new words when it is next measured.
    if (textAreaBackground) ui::updateLayout(*textAreaBackground);
}

void bl_IconItem::SetIcon(const ui::Sprite& icon) {
    if (TargetGraphic) TargetGraphic->sprite = icon;
}

void bl_IconItem::DestroyIcon(bool immediate, const ui::Sprite& death) {
    // Without a death sprite there is nothing to linger for. With one, the icon shows it for
    // `DestroyIn` seconds.
    if (immediate || !death) return object().destroy();
    SetIcon(death);
    object().destroy(DestroyIn);
}

ui::Element* bl_IconItem::SetCircleArea(float radius, Color AreaColor) {
    if (!CircleAreaRect) return nullptr;
    const bl_MiniMap* map = bl_MiniMapUtils::GetMiniMap();
    bl_MaskHelper::SetMaskedIcon(*CircleAreaRect);
    // A radius of 20 with a multiplier of 1.5 gives a square of 300 units a side.
    CircleAreaRect->setSize(Vec2(radius * kCircleUnits * (map ? map->IconMultiplier : 1)));
    CircleAreaRect->object().setActive(true);
    run(fadeColour(AreaColor, kCircleFadeSeconds));
    return CircleAreaRect.get();
}

Routine bl_IconItem::fadeColour(Color to, float seconds) {
    auto* circle = CircleAreaRect ? CircleAreaRect->object().get<ui::Graphic>() : nullptr;
    if (!circle) co_return;
    const Color from = circle->color;
    for (float time = 0; time < seconds; time += Time::unscaledDeltaTime()) {
        // Checked after each wait, since the circle may have been destroyed in the meantime.
        if (!CircleAreaRect) co_return;
        circle->color = lerp(from, to, time / seconds);
        co_await nextFrame();
    }
    // The loop ends before the share reaches 1, so the exact colour is set here.
    circle->color = to;
}

void bl_IconItem::HideCircleArea() {
    if (!CircleAreaRect) return;
    // Back under its own icon, in case masking it has moved it elsewhere.
    CircleAreaRect->object().setParent(&object(), false);
    CircleAreaRect->object().setActive(false);
}

// Works in screen pixels: it measures the label at home, decides whether it goes above or below
// the icon, shrinks it if it is too wide, then slides it sideways into the area.
void bl_IconItem::keepLabelInside(const Rect& area, bool round, float topClearance) {
    auto* label = textAreaBackground ? textAreaBackground->get<ui::Element>() : nullptr;
    if (!label || !textAreaBackground->activeSelf()) return;
    if (!labelHome_) labelHome_ = label->anchoredPosition();
    // Each call starts again from the home position at full size, so that corrections don't pile
    // up from one call to the next.
    label->setAnchoredPosition(*labelHome_);
    textAreaBackground->setLocalScale(Vec3(1));
    Rect seen = label->screenRect();
    // A label 120 units wide that covers 240 pixels gives 2, which makes the gap 16 pixels. One
    // with no width yet can't be measured and is left at home.
    const float pixelsPerUnit = label->size().x > 0 ? seen.size().x / label->size().x : 0;
    if (pixelsPerUnit <= 0) return;
    constexpr float kEdgeGap = 8;
    const float gap = kEdgeGap * pixelsPerUnit;
    const float radius = std::min(area.size().x, area.size().y) / 2;
    // The room across the area for a label standing where `at` is; across a circle, the chord at the label's edge
    // farthest from the middle, so that its corners stay inside too.
    const auto roomFor = [&](const Rect& at) {
        if (!round) return area.size().x - 2 * gap;
        const float rise =
            std::min(std::max(std::abs(at.min.y - area.centre().y), std::abs(at.max.y - area.centre().y)), radius);
        // With a radius of 100, a farthest edge 60 from the middle and a gap of 8, the room is 2 *
        // 80 - 16 = 144. Limiting `rise` to the radius keeps the root from going negative.
        return 2 * std::sqrt(radius * radius - rise * rise) - 2 * gap;
    };
    // Below its icon rather than in what stands over the area's top, or than out of a circle that is narrower above.
    const Rect below = [&] {
        const auto* icon = object().get<ui::Element>();
        if (!icon) return seen;
        const Rect under = icon->screenRect();
        const float lift = seen.min.y - under.max.y;
        // The label's distance above the icon is repeated beneath it: an icon from 100 to 120 with
        // a label from 125 to 145 puts the lower place at 75 to 95.
        return Rect{{seen.min.x, under.min.y - lift - seen.size().y}, {seen.max.x, under.min.y - lift}};
    }();
    const bool underTop = seen.max.y > area.max.y - topClearance * pixelsPerUnit;
    // In a circle it moves down only if it doesn't fit where it is and would have more room there.
    const bool widerBelow = round && seen.size().x > roomFor(seen) && roomFor(below) > roomFor(seen);
    Vec2 shift{0, underTop || widerBelow ? below.min.y - seen.min.y : 0};
    seen = {seen.min + shift, seen.max + shift};
    // A label too long for its room is drawn smaller, about its middle, rather than cut by the area's edge.
    const float room = roomFor(seen);
    if (room > 0 && seen.size().x > room) {
        const float scale = room / seen.size().x;
        textAreaBackground->setLocalScale(Vec3(scale));
        label->setAnchoredPosition(*labelHome_ + shift / pixelsPerUnit);
        const Rect shrunk = label->screenRect();
        // Scaling may move the label's middle, depending on its pivot. Measuring it again shows by
        // how much, and the shift makes up for it.
        shift += seen.centre() - shrunk.centre();
        seen = {seen.centre() - shrunk.size() / 2.0f, seen.centre() + shrunk.size() / 2.0f};
    }
    const float left = area.centre().x - room / 2, right = area.centre().x + room / 2;
    // The label now fits the room, so at most one side sticks out. If `left` is 20 and the label
    // begins at 12, it moves 8 to the right.
    if (seen.min.x < left)
        shift.x += left - seen.min.x;
    else if (seen.max.x > right)
        shift.x += right - seen.max.x;
    label->setAnchoredPosition(*labelHome_ + shift / pixelsPerUnit);
}

void bl_IconItem::OnInteract(bool open) {
    isTextOpen = open;
    // Stopped first, or an opening and a closing fade would both write the alpha.
    fade_.stop();
    fade_ = run(FadeInfo(!open));
}

Routine bl_IconItem::FadeInfo(bool fadeOut) {
    if (!fadeOut) setActiveIfAny(textAreaBackground, true);
    for (float shown = 0; shown < 1;) {
        // At 4 a second the fade lasts a quarter of a second. The cap makes the last step land
        // exactly on 0 or 1.
        shown = std::min(1.0f, shown + kLabelFadeRate * Time::unscaledDeltaTime());
        if (infoAlpha) infoAlpha->alpha = fadeOut ? 1 - shown : shown;
        co_await nextFrame();
    }
    // Hidden only once it has faded out, whereas fading in shows it beforehand.
    if (fadeOut) setActiveIfAny(textAreaBackground, false);
}

void bl_MapPointer::SetColor(Color color) {
    if (auto* renderer = dynamic_cast<MeshRenderer*>(m_Render.get()); renderer && !renderer->materials.empty())
        renderer->ownMaterial().setColor("_TintColor", color.withAlpha(kMarkAlpha));
}

void bl_MapPointer::playSpawnSound() {
    if (!SpawnSound || !ASource) return;
    ASource->clip = SpawnSound;
    ASource->play();
}

void bl_MapPointer::onStart() {
    if (bl_MiniMap* map = bl_MiniMap::instance.get()) map->rules().pointerShown(*this);
}

void bl_MapPointer::onUpdate() {
    const bl_MiniMap* map = bl_MiniMap::instance.get();
    const Object* target = map ? map->Target() : nullptr;
    // A `distance` of 0 can't be undercut, which leaves the trigger as the only way to reach it.
    if (target && distance > glm::distance(object().position(), target->position())) reach();
}

void bl_MapPointer::onTriggerEnter(Collider& other) {
    const bl_MiniMap* map = bl_MiniMap::instance.get();
    if (map && map->rules().reachesPointer(other)) reach();
}

void bl_MapPointer::reach() {
    // The target may stay close for many frames and enter the trigger as well, but the rules hear
    // of it once.
    if (std::exchange(reached_, true)) return;
    if (bl_MiniMap* map = bl_MiniMap::instance.get()) map->rules().pointerReached(*this);
}

} // namespace kb
