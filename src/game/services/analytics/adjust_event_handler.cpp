/*
 * Reads the attribution settings from a JSON document that is loaded on first use and kept until
 * the program ends; token lookups read it directly, so they do not depend on onAwake, which copies
 * the other values into the component.
 */
#include "game/services/analytics/adjust_event_handler.hpp"

#include "engine/core/assets.hpp"
#include "engine/core/scene.hpp"

namespace kb {
namespace {

const Json& settings() {
    static const Json document = Assets::json("settings/attribution.json");
    return document;
}

} // namespace

std::string AdjustEventHandler::GetEventToken(const std::string& eventName) {
    return settings()["eventTokens"][eventName].asText("");
}

void AdjustEventHandler::onAwake() {
    m_instance = this;
    SceneManager::keepAcrossLoads(object());

    appToken = settings()["appToken"].asText();
    secretId = settings()["secretId"].asInt();
    for (std::size_t i = 0; i < info.size(); ++i) info[i] = settings()["info"][static_cast<int>(i)].asInt();
}

} // namespace kb
