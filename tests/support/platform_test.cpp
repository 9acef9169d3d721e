/*
 * Installs the platform on temporary folders, and gives its server folder a copy of the installed
 * files, so that a test changes the copy and not the originals. Logged events are turned into
 * lines of text for tests to compare.
 */
#include "support/platform_test.hpp"

#include "engine/core/assets.hpp"

#include <filesystem>

namespace kb {

namespace fs = std::filesystem;

PlatformTest::PlatformTest() : PlatformTest([](const TemporaryFolder&) {}) {}

// The folders are a base, so they exist by now. The comma operator then runs `prepare` before the
// install, so its files are in the profile when the platform receives the folder.
PlatformTest::PlatformTest(const std::function<void(const TemporaryFolder&)>& prepare)
    : services((prepare(profile),
                engine.install<platform::Platform>(platform::Options{
                    .profileFolder = profile.path(), .serverFolder = serverFolder.path(), .waitForRequests = true}))) {
    fs::copy(installFolder() + "/server", serverFolder.path(), fs::copy_options::recursive);
}

void PlatformTest::serve(const std::string& path, std::string_view bytes) {
    ASSERT_TRUE(writeFileAtomically(serverFolder / path, bytes));
}

// Takes a folder with all its contents as well as a single file, and a path that doesn't exist is
// no error.
void PlatformTest::stopServing(const std::string& path) { fs::remove_all(serverFolder / path); }

std::vector<std::string> PlatformTest::loggedEvents(std::string_view name) const {
    std::vector<std::string> lines;
    for (const platform::LoggedEvent& event : services.analytics().events()) {
        if (!name.empty() && event.name != name) continue;
        std::string& line = lines.emplace_back(event.name);
        for (const platform::AnalyticsParameter& parameter : event.parameters)
            std::visit([&](const auto& value) { line += fmt::format(" {}={}", parameter.name, value); },
                       parameter.value);
    }
    return lines;
}

std::string PlatformTest::lastLoggedEvent(std::string_view name) const {
    const std::vector<std::string> lines = loggedEvents(name);
    return lines.empty() ? "none logged" : lines.back();
}

} // namespace kb
