#pragma once

#include "engine/core/color.hpp"
#include "engine/core/event.hpp"
#include "engine/core/object.hpp"
#include "engine/render/fwd.hpp"

#include <string>
#include <vector>

namespace kb {

class MeshRenderer;
class SpecialEventMarker;

/// The city's way into the safari park: a marker at the zoo's gate. A player who stops in it is asked whether to
/// go to the park.
class ZooSafariMarker : public Component {
public:
    enum class city { city_1, city_2 };

    /// Where the marker stands; nothing reads it.
    city cityType = city::city_1;
    /// Found on first use.
    Ref<SpecialEventMarker> specialEventMarker;

    /// Raised with the marker's source a moment after the player has stopped in it.
    static inline Event<std::string> MarkerHit;
    static constexpr auto kMarkerSource = "freedrive_ingame_marker";

private:
    void onStart() override;
    void onTriggerStay(Collider& other) override;

    SpecialEventMarker& marker();
    void hit();
};

/// The zoo marker's icon: every 2 s its picture cross-fades to the next of `spriteList`.
class ZooSafariMarkerAnimation : public Component {
public:
    static constexpr float kInterval = 2;
    static constexpr float kFadeSeconds = 0.25f;

    /// The front picture, and the one behind it that the next fades in on.
    Ref<MeshRenderer> imageSlot;
    std::vector<TexturePtr> spriteList;
    Color whiteColor{1, 1, 1, 1};
    Ref<MeshRenderer> imageTransition;
    Color transparentColor{1, 1, 1, 0};
    /// The picture shown next.
    int index = 0;

private:
    void onEnable() override;
    void onDisable() override;

    void ImagesChange();
    Routine crossFade(int next);
    static void show(MeshRenderer& image, const TexturePtr& picture, Color color);

    RoutineHandle transitionRoutine_;
};

} // namespace kb
