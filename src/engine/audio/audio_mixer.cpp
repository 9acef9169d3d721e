/*
 * Keeps a flat list of groups, linked upwards by parent pointers, and works out a group's loudness
 * by walking up those links. Sources can hold on to a group and still follow later level changes,
 * because `gain` is computed afresh on each call.
 */
#include "engine/audio/audio_mixer.hpp"

#include <algorithm>
#include <cmath>

namespace kb {

float AudioMixerGroup::gain() const {
    if (decibels <= kSilentDecibels) return 0;
    // Factors multiply up the tree: -20 dB is 0.1, so under a parent also at -20 the result is
    // 0.01. One silent ancestor makes it 0.
    return std::pow(10.0f, decibels / 20) * (parent ? parent->gain() : 1);
}

AudioMixerGroupPtr AudioMixer::addGroup(std::string path, std::string parameter) {
    // "Master/SFX" looks up "Master". A path without a slash looks up itself, which is not in the
    // list yet, and so becomes a root. The link is made only here: a parent added later is not
    // picked up.
    AudioMixerGroupPtr parent = group(std::string_view(path).substr(0, path.rfind('/')));
    return groups_.emplace_back(
        std::make_shared<AudioMixerGroup>(AudioMixerGroup{std::move(path), std::move(parameter), std::move(parent)}));
}

AudioMixerGroupPtr AudioMixer::group(std::string_view path) const {
    const auto found = std::ranges::find(groups_, path, &AudioMixerGroup::path);
    return found == groups_.end() ? nullptr : *found;
}

bool AudioMixer::setLevel(std::string_view parameter, float decibels) {
    const auto found = std::ranges::find(groups_, parameter, &AudioMixerGroup::parameter);
    if (found == groups_.end()) return false;
    (*found)->decibels = decibels;
    return true;
}

std::optional<float> AudioMixer::level(std::string_view parameter) const {
    const auto found = std::ranges::find(groups_, parameter, &AudioMixerGroup::parameter);
    if (found == groups_.end()) return std::nullopt;
    return (*found)->decibels;
}

} // namespace kb
