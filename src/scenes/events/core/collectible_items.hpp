#pragma once

#include "engine/render/mesh.hpp"

#include <string>
#include <string_view>

namespace kb::scenes {

/// The model of what a kind of fun level collects, by its type name; a medal for any other.
MeshPtr funItemMesh(std::string_view type);
/// "FunItems/<type>": its picture.
std::string funItemPictureName(std::string_view type);
void defineFunItemPictures();

} // namespace kb::scenes
