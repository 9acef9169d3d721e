/*
 * Keeps one event for each message name, made at the first mention, so listeners and broadcasters
 * may come in either order.
 */
#include "kits/messenger/messenger.hpp"

#include <map>

namespace kb::Messenger {
namespace {

Event<const std::string&>& channel(std::string_view message) {
    static std::map<std::string, Event<const std::string&>> channels;
    // Map entries don't move, so an event being raised stays put when a handler mentions a new
    // name.
    return channels[std::string(message)];
}

} // namespace

void listen(std::string_view message, const Referable& owner, std::function<void(const std::string&)> handler) {
    channel(message).subscribe(owner, std::move(handler));
}

void stopListening(std::string_view message, const Referable& owner) { channel(message).unsubscribe(&owner); }

void broadcast(std::string_view message, const std::string& argument) { channel(message).raise(argument); }

} // namespace kb::Messenger
