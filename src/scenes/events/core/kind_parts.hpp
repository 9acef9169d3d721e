#pragma once

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace kb::scenes {

/// What the kinds of event each add to a piece that they share, such as the city's list of events or its markers.
/// A kind adds its part when its scenes are registered; the shared piece builds the parts in the order of their
/// places. A part added again under its name takes the place of the first.
template <class Signature> class KindParts {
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
