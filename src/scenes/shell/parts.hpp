#pragma once

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace kb::scenes {

/// What others add to a piece of a screen or a scene that they share, such as the tiles of the city's list of events
/// that each kind of event adds, or the events' ways among the garage's tools. Each adds its part when it is
/// registered, which lets a lower folder build what a higher one brings; the piece builds the parts in the order of
/// their places. A part added again under its name takes the place of the first.
template <class Signature> class Parts {
public:
    struct Part {
        int place;
        std::string name;
        std::function<Signature> make;
    };

    void add(int place, std::string name, std::function<Signature> make) {
        std::erase_if(parts_, [&](const Part& part) { return part.name == name; });
        const auto after = std::ranges::upper_bound(parts_, place, {}, &Part::place);
        parts_.insert(after, Part{place, std::move(name), std::move(make)});
    }
    const std::vector<Part>& all() const { return parts_; }

private:
    std::vector<Part> parts_;
};

} // namespace kb::scenes
