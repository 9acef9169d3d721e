#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace kb {

class AudioClip;
using AudioClipPtr = std::shared_ptr<const AudioClip>;

/// A mono sound. Its length is known up front, and its samples are made only for a device that plays it.
class AudioClip {
public:
    /// Gives samples in -1..1. May be called on any thread.
    using Synthesiser = std::function<std::vector<float>()>;

    AudioClip(std::string name, float seconds, int sampleRate, Synthesiser synthesiser);

    /// The resource of that name; null, and a fault, if there is none.
    static AudioClipPtr named(std::string_view name);

    const std::string& name() const { return name_; }
    /// In seconds.
    float length() const { return length_; }
    int sampleRate() const { return sampleRate_; }
    std::vector<float> synthesise() const { return synthesiser_(); }

private:
    std::string name_;
    float length_;
    int sampleRate_;
    Synthesiser synthesiser_;
};

} // namespace kb
