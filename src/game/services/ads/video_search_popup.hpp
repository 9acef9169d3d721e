#pragma once

#include "engine/core/object.hpp"

namespace kb {

/// Looks for an ad while the player waits, and offers to try again when none turns up. Every screen that offers
/// videos keeps one, inactive; `ZivAdHelper` activates it. It counts real time, since the game may be paused.
class VideoSearchPopup : public Component {
public:
    enum class State { Searching, NotAvailable };

    static constexpr int pingInterval = 5;    // seconds
    static constexpr int searchDuration = 30; // seconds

    Ref<Object> searchPanel;
    Ref<Object> failedPanel;

    static bool isOpen() { return static_cast<bool>(open_); }
    State state() const { return state_; }

    void Retry();
    /// Gives up, which ends the request as failed.
    void Close();

private:
    void onEnable() override;
    void onDisable() override;

    Routine search();
    void checkConnection();
    void setState(State state);
    void hideAndAskAgain();

    static inline Ref<VideoSearchPopup> open_;
    State state_ = State::Searching;
    int searchTime_ = 0;
    bool isConnectedToNetwork_ = true;
};

} // namespace kb
