#pragma once

#include "engine/core/component.hpp"
#include "kits/animals/ai_state.hpp"

#include <string_view>
#include <vector>

namespace kb {

class Animator;

/// The names of the states that an animal's animator plays.
namespace animal_clips {
inline constexpr std::string_view kStand = "Stand";
inline constexpr std::string_view kGraze = "Graze";
inline constexpr std::string_view kRest = "Rest";
inline constexpr std::string_view kWalk = "Walk";
inline constexpr std::string_view kRun = "Run";
inline constexpr std::string_view kSwim = "Swim";
inline constexpr std::string_view kFloat = "Float";
} // namespace animal_clips

/// An animal's body, on its root: the speeds it goes at and the animation that shows what it does.
class AnimalController : public Component {
public:
    /// Metres a second, from a stroll up; the last is its flight from danger.
    std::vector<float> speeds{1.2f, 2.5f, 8};
    /// Optional: it plays the states of `animal_clips`, the walk, run and swim sped up to the speed.
    Ref<Animator> animator;
    /// Metres a second that the animator's walk, run and swim are made for.
    float walkClipSpeed = 1.2f;
    float runClipSpeed = 8;
    float swimClipSpeed = 1;
    /// It lives in the water: it swims where others walk or run.
    bool swims = false;

    int currentSpeedIndex() const { return speedIndex_; }
    /// An index outside `speeds` takes the nearest one.
    void setSpeedIndex(int index);
    float currentSpeed() const;
    float topSpeed() const { return speeds.empty() ? 0 : speeds.back(); }

    /// Plays what the animal is doing, moving at `speed` metres a second.
    void show(AiActivity activity, float speed);
    std::string_view shownClip() const { return shown_; }

private:
    int speedIndex_ = 0;
    std::string_view shown_;
};

} // namespace kb
