#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kb {

struct AudioMixerGroup;
using AudioMixerGroupPtr = std::shared_ptr<const AudioMixerGroup>;

/// At this level and below a group is silent.
inline constexpr float kSilentDecibels = -80;

/// A fader that sources play through, itself played through its parent.
struct AudioMixerGroup {
    std::string path;      ///< "Master/SFX"
    std::string parameter; ///< the name by which its level is set
    AudioMixerGroupPtr parent;
    float decibels = 0;

    /// As a factor, with the levels of its ancestors.
    float gain() const;
};

/// A tree of groups whose levels are set by name, in decibels.
class AudioMixer {
public:
    /// Add a group before those below it.
    AudioMixerGroupPtr addGroup(std::string path, std::string parameter);
    /// Null if there is none.
    AudioMixerGroupPtr group(std::string_view path) const;

    /// False if no group has that parameter.
    bool setLevel(std::string_view parameter, float decibels);
    std::optional<float> level(std::string_view parameter) const;

private:
    std::vector<std::shared_ptr<AudioMixerGroup>> groups_;
};

} // namespace kb
