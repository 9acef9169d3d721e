#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace kb::platform {

enum class Permission { CoarseLocation, Notifications };
enum class PermissionAnswer { Granted, Denied, DeniedForGood };
enum class TrackingStatus { NotDetermined, Restricted, Denied, Authorized };

/// The phone that the game runs on: its facts, its connection, and what it does on the game's behalf.
class Device {
public:
    /// Store pages and messages to share are opened by addresses that begin like this.
    static constexpr std::string_view kStoreLink = "market://details?id=";
    static constexpr std::string_view kShareLink = "messages://send?text=";

    virtual ~Device() = default;

    /// Whether there is a network; it says nothing of whether a server answers.
    virtual bool online() const = 0;

    virtual int systemMemoryMb() const = 0;
    virtual int graphicsMemoryMb() const = 0;
    virtual bool multithreadedRendering() const = 0;
    virtual float dpi() const = 0;
    virtual int sdkLevel() const = 0;
    virtual std::string model() const = 0;
    virtual std::string uniqueId() const = 0;
    virtual std::string advertisingId() const = 0;
    virtual bool limitsAdTracking() const = 0;
    /// The system language by its English name, such as "Russian".
    virtual std::string language() const = 0;
    virtual std::string appVersion() const = 0;

    /// Where the game keeps its own files; no trailing slash.
    virtual const std::string& dataFolder() const = 0;
    virtual std::int64_t freeDiskMb() const = 0;

    /// Opens a web address (or a path on the game's server), a store page or a message to share.
    /// Anything else is refused, and the answer is false.
    virtual bool openLink(std::string_view address) = 0;
    virtual void vibrate(int milliseconds) = 0;
    virtual void copyToClipboard(std::string_view text) = 0;

    virtual bool hasPermission(Permission permission) const = 0;
    virtual void requestPermission(Permission permission, std::function<void(PermissionAnswer)> done) = 0;

    /// Whether the system asks the player before an app may track them. It asks once; later requests get that answer.
    virtual bool hasTrackingPrompt() const = 0;
    virtual float systemVersion() const = 0;
    virtual TrackingStatus trackingStatus() const = 0;
    virtual void requestTracking(std::function<void(TrackingStatus)> done) = 0;
};

Device& device();

} // namespace kb::platform
