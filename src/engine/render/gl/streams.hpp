#pragma once

#include "engine/render/gl/resources.hpp"

#include <cstddef>
#include <span>

namespace kb::gl {

/// A vertex array whose vertices and indices are written anew for each pass that draws from it, such as the overlay or
/// a queue's merged items. A pass takes one that the driver has finished drawing and writes over its stores in place,
/// which grow only when they must. Given new stores for each pass instead, a little larger or smaller than the last,
/// a driver that draws in software puts each beyond the ones let go of, and over a long drive tens of megabytes of the
/// heap are left between them unused.
class Stream {
public:
    /// Sets the vertex attributes of the bound vertex array from the bound vertex buffer.
    using Layout = void (*)();

    /// One of `layout` that no pass holds and whose contents the driver has drawn.
    static Stream& take(Layout layout);
    /// Gives every stream's stores back, for when the passes that needed their room have gone with their scene.
    static void letGoOfAll();
    /// How many streams are kept for the next passes.
    static std::size_t kept();

    explicit Stream(Layout layout);
    Stream(const Stream&) = delete;
    Stream& operator=(const Stream&) = delete;
    ~Stream();

    /// Room for that many bytes of vertices or indices, to be written where it returns until `unmap`; null if there
    /// are none to write or the driver has no room. Leaves the vertex array unbound.
    void* mapVertices(std::size_t bytes);
    void* mapIndices(std::size_t bytes);
    /// False if the driver lost what was written.
    bool unmapVertices();
    bool unmapIndices();
    /// Copies them in, and binds the vertex array with the indices.
    void write(std::span<const std::byte> vertices, std::span<const std::byte> indices);

    GLuint vertexArray() const { return vertexArray_; }
    GLuint indices() const { return indices_; }

    /// Once the pass has sent every draw that reads it.
    void release();

private:
    Stream& hold();
    bool isFree();

    Layout layout_;
    Name vertexArray_{Name::Kind::VertexArray};
    Name vertices_{Name::Kind::Buffer};
    Name indices_{Name::Kind::Buffer};
    std::size_t vertexRoom_ = 0, indexRoom_ = 0;
    bool held_ = false;
    GLsync drawn_ = nullptr;
};

} // namespace kb::gl
