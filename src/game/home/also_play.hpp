#pragma once

#include "engine/core/component.hpp"
#include "engine/core/json.hpp"
#include "game/data/saved.hpp"

namespace kb {

/// One of the home screen's tiles for other games: its downloaded picture and what was saved with it.
struct AlsoPlaySlot {
    static constexpr int kCount = 6;

    /// From 1.
    int number;

    std::string picturePath() const;
    SavedAt<std::string> imageUrl() const;
    SavedAt<std::string> clickUrl(const std::string& whenAbsent = {}) const;
    SavedAt<std::string> campaign() const;

    /// Opens the game's page and reports the tap. Only web and store addresses are opened.
    void open(const std::string& fallbackUrl) const;
};

/// Downloads the tiles that the remote document names, whenever a picture's address has changed.
class DynamicAlsoPlay : public Component {
public:
    static inline Ref<DynamicAlsoPlay> alsoPlay;

    void FetchAlsoPlay();

private:
    void onAwake() override;
    static Routine downloadAll();
    static Routine download(AlsoPlaySlot slot, Json tile);
};

} // namespace kb
