#pragma once

#include "engine/core/component.hpp"

#include <string>

namespace kb {

/// The only way to write a preference from another thread. A write waits in a queue until the next
/// frame of an active broker, and becomes durable with the next save by anybody.
class PrefsBroker : public Component {
public:
    static void SetInt(std::string key, int value);
    static void SetFloat(std::string key, float value);
    static void SetString(std::string key, std::string value);

private:
    void onAwake() override;
    void onUpdate() override;
};

} // namespace kb
