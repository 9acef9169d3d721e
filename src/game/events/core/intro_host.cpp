/*
 * Keeps at most one served run in a single shared slot. `serve` fills it, replacing an earlier
 * run, and the first of Play, Later or `end` empties it, so a run answers one opening.
 */
#include "game/events/core/intro_host.hpp"

#include <optional>
#include <utility>

namespace kb::IntroHosts {
namespace {

std::optional<IntroHost>& served() {
    static std::optional<IntroHost> host;
    return host;
}

} // namespace

void serve(IntroHost host) { served() = std::move(host); }

void end() { served().reset(); }

bool serving() { return served().has_value(); }

SPECIAL_EVENT_TYPE typeToPlay(SPECIAL_EVENT_TYPE own) {
    const std::optional<IntroHost> host = std::exchange(served(), std::nullopt);
    return host ? host->playsAs : own;
}

bool takeLater() {
    // Emptied before the callback runs, so a run that `later` itself serves is not wiped
    // afterwards.
    const std::optional<IntroHost> host = std::exchange(served(), std::nullopt);
    if (!host) return false;
    if (host->later) host->later();
    return true;
}

std::string reportSource(std::string own) {
    const std::optional<IntroHost>& host = served();
    return host && !host->reportSource.empty() ? host->reportSource : own;
}

} // namespace kb::IntroHosts
