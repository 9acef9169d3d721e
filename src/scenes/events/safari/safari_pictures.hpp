#pragma once

#include "engine/core/math.hpp"

#include <string_view>

namespace kb::scenes {

/// The safari's pictures for the menus ("DrillDownImage/safari", "/safari_job", "/safari_tours" and
/// "/safari_bus_parking"): the safari bus on a track of the savannah, among the park's trees and animals; and
/// "/safari_unvisited", the bus alone, for the park still to download. They need nothing of the park's pack, so the
/// menus show them before it is downloaded.
void defineSafariPictures();
/// A picture of that name and size like the menu's picture `like` ("DrillDownImage/safari_job" ...), seen from `turn`
/// degrees further round the bus, its animals still in view: one of several pictures of a kind, each its own.
void defineSafariPicture(std::string_view name, std::string_view like, float turn, IVec2 size);

} // namespace kb::scenes
