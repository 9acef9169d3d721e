#pragma once

#include "engine/core/color.hpp"
#include "engine/core/event.hpp"
#include "engine/core/object.hpp"
#include "engine/ui/element.hpp"
#include "engine/ui/sprite.hpp"
#include "kits/tween/tween.hpp"

#include <functional>
#include <optional>

// A map of the world seen from straight above, drawn on a widget that is either a small disc in a corner of the
// screen or the whole screen: a camera that follows a target into a texture, icons for marked places, the target's
// own icon and a second one for a car that it races, and one mark that the target can drive to.
namespace kb {

class Camera;
class Collider;
class bl_IconItem;
class bl_MapPointer;
class bl_MiniMapItem;

/// What a game decides about its map: which taps count, and what a mark and an arrival do. Each default is a
/// plain map's.
class bl_MiniMapRules {
public:
    /// False skips the map's whole step for the frame: no following, turning, icons or taps.
    virtual bool canHandleInput() const { return true; }
    /// Whether a tap on the map's ground may place the mark.
    virtual bool canSetMarker() const { return true; }
    /// Layers that a tap's ray passes through on its way to the map's ground.
    virtual LayerMask ignoredByTaps() const { return 0; }
    /// The map's ground was tapped at that point of the world.
    virtual void groundTapped(Vec3 /*point*/) {}
    /// An icon was tapped. False ignores the tap altogether; true shows its label for a while.
    virtual bool iconTapped(bl_IconItem& /*icon*/) { return true; }
    /// The mark has just been made at that point.
    virtual void pointMarked(bl_MapPointer& /*mark*/, Vec3 /*point*/) {}
    /// The mark is in the world.
    virtual void pointerShown(bl_MapPointer& /*mark*/) {}
    /// Whether something that has driven into the mark reaches it.
    virtual bool reachesPointer(const Collider& /*collider*/) const { return false; }
    virtual void pointerReached(bl_MapPointer& /*mark*/) {}

protected:
    ~bl_MiniMapRules() = default;
};

/// The map. Its camera looks down from a rig that follows the target; its widget shows what the camera draws,
/// with the icons of the map's items over it, and changes between two layouts.
class bl_MiniMap : public Component {
public:
    /// One of the map's two sizes.
    struct Layout {
        /// Where the map's widget lies in its parent, and how far from there.
        ui::Placement placement;
        Vec2 anchoredPosition{0};
        /// Of the picture's corners; `ui::kRound` makes a square a disc.
        float radius = 0;
        /// The target's heading is up, rather than north.
        bool turnsWithTarget = true;
        /// Of the items' icons.
        float iconScale = 1;
        /// How far down from the widget's top edge, in the canvas's units, labels keep clear of, for what stands
        /// over the map there: a label that would reach into it shows below its icon.
        float labelTopClearance = 0;
    };

    /// The first map to wake, until it goes.
    static inline Ref<bl_MiniMap> instance;

    Ref<Camera> miniMapCamera;
    /// The camera's parent: over the target, looking down.
    Ref<Object> cameraRig;
    /// Holds the picture, the icons and the target's icon; the layouts place it.
    Ref<ui::Element> mapWidget;
    /// Where the icons of items are made; it covers the map's widget.
    Ref<Object> iconLayer;
    /// Shown only while the map fills the screen.
    Ref<Object> fullScreenPanel;
    /// The target's icon. Its first child is what the game scales, and animates to draw the eye.
    Ref<ui::Element> PlayerIcon;
    /// The animation of that child, which plays while it is enabled.
    Ref<Component> playerIconAnimation;
    /// What turns to show the target's heading: the icon itself unless set, so that what else stands on the icon,
    /// such as its label, can keep upright.
    Ref<Object> PlayerIconPointer;
    /// Fades the whole map.
    Ref<ui::CanvasGroup> RootAlpha;
    /// The fade that runs on `RootAlpha`, if one does.
    Tween rootFade;
    /// The template of the mark, which has a `bl_MapPointer`.
    std::string pointerTemplate = "MapPointer";
    /// The mark, while there is one.
    Ref<Object> mapPointer;
    Color playerColor = kWhite;
    /// Scales the circles that items draw round themselves.
    float IconMultiplier = 1;

    /// The second car: its icon, the ring round it that turns with it, its picture and colour.
    Ref<ui::Element> opponentIcon;
    Ref<Object> opponentIconPointer;
    ui::Sprite opponentIconSprite;
    Color opponentColor = kWhite;

    /// Metres over the target that the rig stays.
    float height = 300;
    /// Icons move in frames whose number is a multiple of this.
    int updateRate = 2;
    Layout smallLayout;
    Layout fullScreenLayout;

    Object* Target() const { return m_Target.get(); }
    /// Where the target stood when the camera last moved to follow it, which is where the picture shows it, to
    /// within half a texel; the target's own place until the camera has followed it.
    Vec3 shownTargetPosition() const;
    void setTarget(Object* target) {
        m_Target = target;
        shownTarget_.reset();
    }
    Object* OpponentTarget() const { return m_OpponentTarget.get(); }
    void setOpponentTarget(Object* opponent) { m_OpponentTarget = opponent; }
    /// Zero when there is no second car.
    Vec3 OpponentTargetPosition() const;

    bool isFullScreen() const { return isFullScreen_; }
    /// Changes to the other size, and tells the listeners which one it is now.
    void ToggleSize();
    void AddFullscreenListener(const Referable& owner, std::function<void(bool fullScreen)> listener);
    void RemoveFullscreenListener(const Referable& owner);

    /// Moves the full-screen map's view by that many canvas units, to look about the map; closing it looks back.
    void Pan(Vec2 units);
    /// Turns the full-screen map's view to that point of the world. The view still moves with the target, that far
    /// from it, and a drag pans on from there; closing looks back.
    void LookAt(Vec3 point);
    /// Whether that rectangle of the screen, in pixels, lies over the icon of any item that the map shows.
    bool coversAnIcon(const Rect& screenRect) const;
    /// Makes the mark there, unless there is one already: only one at a time.
    void SetPointMark(Vec3 point);

    /// Where a point of the world lies on the map's widget, from its middle.
    Vec2 toMapPosition(Vec3 world) const;
    /// Whether that position of the map's widget is inside its picture, the disc or the screen.
    bool showsOnMap(Vec2 mapPosition) const;
    const Layout& layout() const { return isFullScreen_ ? fullScreenLayout : smallLayout; }

    /// The game's rules, which must be a component that outlives none of the map's taps.
    template <class Rules> void setRules(Rules& rules) {
        rules_ = rules;
        rulesOf_ = [](Component& owner) -> bl_MiniMapRules& { return static_cast<Rules&>(owner); };
    }
    bl_MiniMapRules& rules() const;

    void registerItem(bl_MiniMapItem& item);

private:
    void onAwake() override;
    void onDestroy() override;
    void onLateUpdate() override;

    void applyLayout();
    void followTarget();
    void turn();
    void fitCameraToWidget();
    /// Metres that a texel of the map's picture stands for, or 0 without one.
    float texelMetres() const;
    void placeOpponentIcon();
    void placeItems();
    /// Where an icon of that size, at that position, stands clear of the target's arrow.
    Vec2 clearOfTheTarget(Vec2 at, float iconSize) const;
    /// While the full-screen map covers the screen whole, the world's camera beneath it draws nothing: in software
    /// that is most of a frame. Given back as the map shrinks or goes.
    void coverWorld(bool covered);

    Ref<Object> m_Target;
    Ref<Object> m_OpponentTarget;
    Vec3 opponentPosition{};
    /// Metres east and north of the target that the full-screen view looks at.
    Vec2 panned_{0};
    /// Of the target, as the camera last followed it.
    std::optional<Vec3> shownTarget_;
    /// Degrees that the camera is turned by, the same as that of the target to within a step too small to see.
    std::optional<float> shownYaw_;
    bool isFullScreen_ = false;
    /// Of the texture that the camera was first given, the largest that it draws.
    IVec2 largestPicture_{0};
    Event<bool> fullScreenChanged_;
    Ref<Component> rules_;
    bl_MiniMapRules& (*rulesOf_)(Component&) = nullptr;
    std::vector<Ref<bl_MiniMapItem>> items_;
    Ref<Camera> coveredCamera_;
    LayerMask coveredMask_ = 0;
    bool coveredShadows_ = true;
};

namespace bl_MiniMapUtils {
/// The map of that index among those awake, or null past the last.
bl_MiniMap* GetMiniMap(int index = 0);
} // namespace bl_MiniMapUtils

/// Puts an icon's part under the map's icon layer, where the map's picture clips it.
struct bl_MaskHelper {
    static void SetMaskedIcon(ui::Element& rect);
};

} // namespace kb
