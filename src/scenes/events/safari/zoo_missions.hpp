#pragma once

#include "engine/core/json.hpp"

#include <string>

namespace kb {
class Pack;
class SafariObjectsManager;
class Scene;
} // namespace kb

namespace kb::scenes {

struct SafariPark;

/// The park's start and destination markers, one of each at every place, and the running mission's passenger.
void addZooMissionPoints(Scene& scene, SafariObjectsManager& registry, const SafariPark& park);
/// The markers that offer the park's missions: `{"jobs": [place...], "tours": [...], "bus_parking": [...]}`.
void addZooMissionMarkers(Scene& scene, const SafariPark& park, const Json& markers);
/// Reads the pack's document of jobs or of tours; false for a document that is neither.
bool readZooMissionDocument(Pack* pack, const std::string& name, const Json& document);
/// The missions' passengers and their screens.
void registerZooMissionScenes();

} // namespace kb::scenes
