#pragma once

#include "engine/render/fwd.hpp"

// Painted icons that several screens share. Each is made once.
namespace kb::art {

TexturePtr coinIcon();
TexturePtr blueprintIcon();
/// A white glove, its finger's tip at the middle of the top edge.
TexturePtr pointingHandIcon();

} // namespace kb::art
