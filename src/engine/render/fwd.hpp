/*
 * Names the renderer's types without defining them, so that headers can hold pointers to them
 * without including their definitions; meshes are shared read-only.
 */
#pragma once

#include <memory>

namespace kb {

class Camera;
class DrawList;
class Image;
class Light;
class Material;
class Mesh;
class MeshRenderer;
class Renderer;
struct DistanceRange;
class RenderTexture;
class Texture;
class WallCover;

using MaterialPtr = std::shared_ptr<Material>;
using MeshPtr = std::shared_ptr<const Mesh>;
using RenderTexturePtr = std::shared_ptr<RenderTexture>;
using TexturePtr = std::shared_ptr<Texture>;

} // namespace kb
