#pragma once

#include "engine/core/event.hpp"

#include <string>
#include <string_view>

/// Named messages between components that don't know each other. A message may carry one text.
namespace kb::Messenger {

/// Lasts as long as its owner.
void listen(std::string_view message, const Referable& owner, std::function<void(const std::string&)> handler);
void stopListening(std::string_view message, const Referable& owner);
/// Nobody need be listening.
void broadcast(std::string_view message, const std::string& argument = {});

} // namespace kb::Messenger
