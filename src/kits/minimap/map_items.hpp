#pragma once

#include "engine/audio/audio_clip.hpp"
#include "engine/core/color.hpp"
#include "engine/core/object.hpp"
#include "engine/ui/fwd.hpp"
#include "engine/ui/sprite.hpp"

#include <optional>

// What the map shows of the world: an item on a world object, its icon on the map, and the mark.
namespace kb {

class AudioSource;
class Renderer;
class bl_IconItem;
class bl_MiniMap;

/// Gives its object an icon on the map, made from `iconTemplate` when the item first starts.
class bl_MiniMapItem : public Component {
public:
    /// A template whose root has a `bl_IconItem`.
    std::string iconTemplate = "MiniMapIcon";
    ui::Sprite Icon;
    Color IconColor = kWhite;
    /// Canvas units across.
    float Size = 44;
    /// The label: the words, or a text key when it holds a ".".
    std::string InfoItem;
    /// What reports call it; empty to name it by the English of its label.
    std::string itemNameForEvent;
    /// Where a drive to it ends; this object when unset.
    Ref<Object> worldPosition;
    /// Seconds before the icon appears.
    float renderDelay = 0.1f;
    bool ShowCircleArea = false;
    /// World units; the circle is drawn this many times ten canvas units across, times the map's multiplier.
    float CircleAreaRadius = 10;
    Color CircleAreaColor = kWhite.withAlpha(0.3f);
    /// A tap on its icon counts.
    bool isInteractable = true;
    /// Out of sight, its icon waits at the rim of the small map rather than hide.
    bool staysAtRim = false;

    bl_IconItem* icon() const { return icon_.get(); }

protected:
    void onStart() override { CreateIcon(); }
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;
    virtual void CreateIcon();

private:
    Ref<bl_IconItem> icon_;
};

/// An item's icon on the map: its picture, and a label that a tap shows for a while.
class bl_IconItem : public Component {
public:
    static constexpr float kLabelSeconds = 3;

    /// Seconds that the death picture shows before the icon goes.
    float DestroyIn = 5;
    Ref<ui::Image> TargetGraphic;
    /// What the item's colour tints, when the picture stands on it; the picture itself otherwise.
    Ref<ui::Image> TargetBackground;
    Ref<ui::Element> CircleAreaRect;
    ui::Sprite DeathIcon;
    Ref<Object> textAreaBackground;
    Ref<ui::Text> InfoText;
    Ref<ui::CanvasGroup> m_CanvasGroup;
    /// The label's.
    Ref<ui::CanvasGroup> infoAlpha;
    /// Seconds before it appears.
    float delay = 0.1f;
    bl_MiniMapItem* miniMapItem() const { return miniMapItem_.get(); }
    bool isTextOpen = false;
    /// Where a drive to it ends.
    Ref<Object> WorldPosition;
    /// The label's text key.
    std::string infoKey;
    std::string itemNameForEvent;

    /// The icon's tap: the game's rules decide, and unless they refuse the label shows for a while.
    void ShowText();
    void HideText() { OnInteract(false); }
    /// Labels it with that text key's words, in capitals.
    void SetText(const std::string& info);
    void SetUp(bl_MiniMapItem& item) { miniMapItem_ = item; }
    void SetIcon(const ui::Sprite& icon);
    /// Now, or after showing the death picture for `DestroyIn` seconds.
    void DestroyIcon(bool immediate) { DestroyIcon(immediate, DeathIcon); }
    void DestroyIcon(bool immediate, const ui::Sprite& death);
    /// The circle, under the map's mask; null when the icon has none.
    ui::Element* SetCircleArea(float radius, Color AreaColor);
    void HideCircleArea();
    void OnInteract() { OnInteract(isTextOpen = !isTextOpen); }
    void OnInteract(bool open);
    /// Slides a showing label along, so that it stays inside that part of the screen: a box, or the circle in it;
    /// and shows it below its icon rather than within `topClearance` units of the area's top.
    void keepLabelInside(const Rect& area, bool round, float topClearance);

private:
    void onAwake() override;
    Routine FadeInfo(bool fadeOut);
    Routine fadeColour(Color to, float seconds);

    /// Where the layout put the label, before it was slid inside the map.
    std::optional<Vec2> labelHome_;
    Ref<bl_MiniMapItem> miniMapItem_;
    RoutineHandle fade_;
};

/// The mark that the target drives to. It is reached when the target comes within `distance`, or when something
/// that the rules accept drives into its trigger.
class bl_MapPointer : public Component {
public:
    std::string PlayerTag = "Player";
    AudioClipPtr SpawnSound;
    Ref<Renderer> m_Render;
    /// Metres.
    float distance = 10;
    /// Metres, when the mark is a place's icon.
    float distanceIcon = 50;
    Ref<AudioSource> ASource;

    void SetDistance(float value) { distance = value; }
    /// Tints its renderer's "_TintColor", faintly.
    void SetColor(Color color);
    void playSpawnSound();
    bool isReached() const { return reached_; }

private:
    void onStart() override;
    void onUpdate() override;
    void onTriggerEnter(Collider& other) override;
    void reach();

    bool reached_ = false;
};

} // namespace kb
