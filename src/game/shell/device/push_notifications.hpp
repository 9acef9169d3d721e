#pragma once

#include "engine/core/component.hpp"
#include "game/data/saved.hpp"

namespace kb {

/// While enabled, listens for push messages, asking for the permission where the device wants it.
class ZivPNSAndroid : public Component {
public:
    /// Despite its name, 1 while the player may still be asked.
    static constexpr Saved<int> PEMISSION_DENIED_PNS{"PEMISSION_DENIED_PNS", 1, Flush::Later};

    /// At most once in this component's life.
    void AskForPermission();

private:
    void onEnable() override;
    void onStart() override;
    void onDisable() override;
    void askSoon();
    void listen();

    bool requested = false;
    bool hasPermissionGranted = false;
};

/// Switches push messages on, and remembers to do so at the next start.
class PNSManager : public Component {
public:
    static inline Ref<PNSManager> instance;
    static constexpr Saved<int> PNSActivated{"PNSActivated"};

    void EnablePNSScript();

private:
    void onAwake() override;

    Ref<ZivPNSAndroid> pnsScript;
};

} // namespace kb
