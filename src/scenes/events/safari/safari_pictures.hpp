#pragma once

namespace kb::scenes {

/// The safari's pictures for the menus ("DrillDownImage/safari", "/safari_job", "/safari_tours" and
/// "/safari_bus_parking"): the safari bus on a track of the savannah, among the park's trees and animals; and
/// "/safari_unvisited", the bus alone, for the park still to download. They need nothing of the park's pack, so the
/// menus show them before it is downloaded.
void defineSafariPictures();

} // namespace kb::scenes
