#pragma once

#include "platform/analytics.hpp"

#include <deque>
#include <fstream>
#include <map>

namespace kb::platform {

class Replies;

struct LoggedEvent {
    std::string name;
    std::vector<AnalyticsParameter> parameters;

    /// {"name": ..., "parameters": [[name, value], ...]} on one line.
    std::string toJson() const;
};

/// Writes events and user properties to a JSON-lines file in the profile. When the file is full it
/// replaces the one before it, so the two together stay under twice the limit.
class LocalAnalytics final : public Analytics {
public:
    static constexpr const char* kFileName = "analytics.jsonl";
    static constexpr const char* kOlderFileName = "analytics.older.jsonl";
    static constexpr std::size_t kMaxFileBytes = 1 << 20;

    LocalAnalytics(std::string folder, Replies& replies);

    void checkDependencies(std::function<void(bool available)> done) override;
    void logEvent(std::string_view name, const std::vector<AnalyticsParameter>& parameters) override;
    void setUserProperty(std::string_view name, std::string_view value) override;
    void setCrashKey(std::string_view key, std::string_view value) override;

    void setAvailable(bool available) { available_ = available; }

    /// What this run has logged, oldest first; a very long run forgets its oldest events.
    const std::deque<LoggedEvent>& events() const { return events_; }
    void forgetEvents() { events_.clear(); }
    const std::map<std::string, std::string>& userProperties() const { return userProperties_; }
    const std::map<std::string, std::string>& crashKeys() const { return crashKeys_; }

private:
    void append(const std::string& line);
    void openFile();

    std::string folder_;
    Replies& replies_;
    bool available_ = true;
    std::ofstream file_;
    std::size_t fileBytes_ = 0;

    std::deque<LoggedEvent> events_;
    std::map<std::string, std::string> userProperties_;
    std::map<std::string, std::string> crashKeys_;
};

} // namespace kb::platform
