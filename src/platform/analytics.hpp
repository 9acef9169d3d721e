#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace kb::platform {

using AnalyticsValue = std::variant<std::string, std::int64_t, double>;

struct AnalyticsParameter {
    std::string name;
    AnalyticsValue value;

    bool operator==(const AnalyticsParameter&) const = default;
};

/// The analytics and crash-reporting service. Game code logs through game/services, not through this.
class Analytics {
public:
    virtual ~Analytics() = default;

    /// Answers on a later frame whether the service can run on this device.
    virtual void checkDependencies(std::function<void(bool available)> done) = 0;

    /// Parameters keep their order, and a name may be repeated.
    virtual void logEvent(std::string_view name, const std::vector<AnalyticsParameter>& parameters) = 0;
    virtual void setUserProperty(std::string_view name, std::string_view value) = 0;
    /// A note that goes with any later crash report.
    virtual void setCrashKey(std::string_view key, std::string_view value) = 0;
};

Analytics& analytics();

} // namespace kb::platform
