#pragma once

#include "platform/device.hpp"

#include <optional>
#include <set>
#include <vector>

namespace kb::platform {

class Replies;

/// The language of a locale name such as "de_DE.UTF-8", by its English name; English for "C" and for languages
/// it does not know.
std::string languageOfLocale(std::string_view locale);

/// Presents this computer as a recent phone, good enough for the top quality tier.
class LocalDevice final : public Device {
public:
    /// Without `useDesktop`, links and copied texts are only recorded.
    LocalDevice(std::string dataFolder, std::string serverUrl, bool useDesktop, Replies& replies);

    bool online() const override { return online_; }
    int systemMemoryMb() const override { return systemMemoryMb_; }
    int graphicsMemoryMb() const override { return 2048; }
    bool multithreadedRendering() const override { return true; }
    float dpi() const override { return 320; }
    int sdkLevel() const override { return 34; }
    std::string model() const override { return "Linux desktop"; }
    std::string uniqueId() const override { return "local-device"; }
    std::string advertisingId() const override { return "00000000-0000-0000-0000-000000000000"; }
    bool limitsAdTracking() const override { return false; }
    std::string language() const override { return language_; }
    std::string appVersion() const override { return "8.0"; }
    const std::string& dataFolder() const override { return dataFolder_; }
    std::int64_t freeDiskMb() const override;

    bool openLink(std::string_view address) override;
    void vibrate(int) override { ++vibrations_; }
    void copyToClipboard(std::string_view text) override { clipboard_ = text; }
    bool hasPermission(Permission permission) const override { return granted_.contains(permission); }
    void requestPermission(Permission permission, std::function<void(PermissionAnswer)> done) override;
    bool hasTrackingPrompt() const override { return trackingAnswer_.has_value(); }
    float systemVersion() const override { return 15; }
    TrackingStatus trackingStatus() const override { return trackingStatus_; }
    void requestTracking(std::function<void(TrackingStatus)> done) override;

    void setOnline(bool online) { online_ = online; }
    void setLanguage(std::string language) { language_ = std::move(language); }
    void setSystemMemoryMb(int megabytes) { systemMemoryMb_ = megabytes; }
    /// Makes the disk look no emptier than this.
    void limitFreeDiskMb(std::int64_t megabytes) { freeDiskLimitMb_ = megabytes; }
    /// What the player says when asked for a permission.
    void setPermissionAnswer(PermissionAnswer answer) { permissionAnswer_ = answer; }
    /// Makes it a device that has the tracking prompt, at which the player says this.
    void setTrackingAnswer(TrackingStatus answer) { trackingAnswer_ = answer; }

    const std::vector<std::string>& openedLinks() const { return openedLinks_; }
    const std::string& clipboard() const { return clipboard_; }
    int vibrations() const { return vibrations_; }

private:
    std::string dataFolder_;
    std::string serverUrl_;
    bool useDesktop_;
    Replies& replies_;

    bool online_ = true;
    std::string language_ = "English";
    int systemMemoryMb_ = 8000;
    std::int64_t freeDiskLimitMb_ = INT64_MAX;
    PermissionAnswer permissionAnswer_ = PermissionAnswer::Granted;
    std::set<Permission> granted_;
    std::optional<TrackingStatus> trackingAnswer_;
    TrackingStatus trackingStatus_ = TrackingStatus::NotDetermined;

    std::vector<std::string> openedLinks_;
    std::string clipboard_;
    int vibrations_ = 0;
};

} // namespace kb::platform
