#pragma once

#include "art/people/look.hpp"
#include "engine/render/fwd.hpp"

namespace kb::art {

/// Head and shoulders, square, on a clear background.
TexturePtr portrait(const Look& look);

/// Adds these `Texture` resources: "Char/<name>_happy", "_sad" and "_stern" for the four
/// instructors and for "Dean", "FTeacher1", "FTeacher2" and "MVip1", who present the chapters; and the
/// pupils' knitwear, "KidTexture/boy_t-1" and "KidTexture/girl_t_1" to 7.
void registerPeoplePictures();

} // namespace kb::art
