/*
 * Measures the screen and sets up the shared state. onAwake claims the instance, loads the tilt
 * setting, counts the session and classifies the device; onStart then resets the sign-in mark and
 * saves the device's id.
 */
#include "game/data/game_constants.hpp"

#include "engine/core/application.hpp"
#include "engine/core/scene.hpp"
#include "platform/device.hpp"

namespace kb {
namespace {

constexpr int kFrameRate = 30;

// Screen diagonals, in inches.
constexpr double kLargestPhone = 6;
constexpr double kLargestSmallTablet = 8;
constexpr double kLargestTablet = 11;

} // namespace

bool GameConstants::IsAndroidPhone() {
    // Pixels over dots per inch: 1080 by 1920 at 400 dpi is 2.7 by 4.8 inches, a diagonal of about
    // 5.5, so a phone.
    const Vec2 inches = Vec2(Screen::size()) / platform::device().dpi();
    screenWidth = inches.x;
    screenHeight = inches.y;
    androidDevSize = glm::length(inches);
    return androidDevSize <= kLargestPhone;
}

std::string GameConstants::androidDevType() {
    // Relies on the diagonal that IsAndroidPhone stored; before that call it is 0 and reads as a
    // phone.
    if (androidDevSize < kLargestPhone) return "androidPhone";
    if (androidDevSize > kLargestPhone && androidDevSize < kLargestSmallTablet) return "androidTAB7inches";
    if (androidDevSize > kLargestSmallTablet && androidDevSize < kLargestTablet) return "androidTAB10inches";
    return "checkforkindle";
}

bool GameConstants::isNetConnected() { return platform::device().online(); }

void GameConstants::ShowRateUsPopUp() { store::write("OnceRatePopedUp", 1, Flush::Later); }

void GameConstants::onAwake() {
    claimPersistentInstance(constants, this);
    tiltSensitivity = Saved<float>{"sensitivity", 3};
    Application::setTargetFrameRate(kFrameRate);
    ++Saved<int>{"sessioncount", 0, Flush::Later};
    isAndroidPhone = IsAndroidPhone();
}

void GameConstants::onStart() {
    authenticated = false;
    store::write("userid", platform::device().uniqueId(), Flush::Later);
}

} // namespace kb
