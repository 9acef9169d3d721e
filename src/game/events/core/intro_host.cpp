#include "game/events/core/intro_host.hpp"

#include <map>
#include <optional>
#include <utility>

namespace kb::IntroHosts {
namespace {

std::optional<IntroHost>& served() {
    static std::optional<IntroHost> host;
    return host;
}

std::map<SPECIAL_EVENT_SUB_TYPE, RunIntro>& runIntros() {
    static std::map<SPECIAL_EVENT_SUB_TYPE, RunIntro> defined;
    return defined;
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
    const std::optional<IntroHost> host = std::exchange(served(), std::nullopt);
    if (!host) return false;
    if (host->later) host->later();
    return true;
}

std::string reportSource(std::string own) {
    const std::optional<IntroHost>& host = served();
    return host && !host->reportSource.empty() ? host->reportSource : own;
}

void defineRunIntro(SPECIAL_EVENT_SUB_TYPE kind, RunIntro open) { runIntros()[kind] = open; }

bool hasRunIntro(SPECIAL_EVENT_SUB_TYPE kind) { return runIntros().contains(kind); }

bool openRunIntro(SPECIAL_EVENT_SUB_TYPE kind, int eventId, int levelNo, const RunOpening& from) {
    const auto found = runIntros().find(kind);
    return found != runIntros().end() && found->second(kind, eventId, levelNo, from);
}

} // namespace kb::IntroHosts
