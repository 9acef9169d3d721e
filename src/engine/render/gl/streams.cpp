#include "engine/render/gl/streams.hpp"

#include <bit>
#include <cstring>
#include <memory>
#include <utility>
#include <vector>

namespace kb::gl {
namespace {

std::vector<std::unique_ptr<Stream>>& streams() {
    static std::vector<std::unique_ptr<Stream>> all;
    return all;
}

/// The room given for `bytes`: a quarter of a power of two at a time, so that a store seldom has to grow as what is
/// drawn changes.
std::size_t roomFor(std::size_t bytes) {
    constexpr std::size_t kLeast = 4096;
    if (bytes <= kLeast) return kLeast;
    const std::size_t step = std::bit_floor(bytes) / 4;
    return (bytes + step - 1) / step * step;
}

/// Binds the buffer and maps its first `bytes`, which the driver must have finished drawing, giving it a larger store
/// first if `room` is too small.
void* mapForWriting(GLenum target, GLuint buffer, std::size_t& room, std::size_t bytes) {
    if (bytes == 0) return nullptr;
    glBindBuffer(target, buffer);
    if (room < bytes) {
        room = roomFor(bytes);
        glBufferData(target, static_cast<GLsizeiptr>(room), nullptr, GL_STREAM_DRAW);
    }
    return glMapBufferRange(target, 0, static_cast<GLsizeiptr>(bytes),
                            GL_MAP_WRITE_BIT | GL_MAP_INVALIDATE_RANGE_BIT | GL_MAP_UNSYNCHRONIZED_BIT);
}

/// Writes them over the buffer's store, or should the driver fail to map it or lose what was written, gives it a new
/// store with them.
void copyInto(GLenum target, GLuint buffer, std::size_t& room, std::span<const std::byte> contents) {
    if (void* at = mapForWriting(target, buffer, room, contents.size())) {
        std::memcpy(at, contents.data(), contents.size());
        if (glUnmapBuffer(target) == GL_TRUE) return;
    }
    if (contents.empty()) return;
    room = contents.size();
    glBufferData(target, static_cast<GLsizeiptr>(room), contents.data(), GL_STREAM_DRAW);
}

} // namespace

Stream& Stream::take(Layout layout) {
    for (const std::unique_ptr<Stream>& stream : streams()) {
        if (stream->layout_ == layout && stream->isFree()) return stream->hold();
    }
    return streams().emplace_back(std::make_unique<Stream>(layout))->hold();
}

void Stream::letGoOfAll() { streams().clear(); }

std::size_t Stream::kept() { return streams().size(); }

Stream::Stream(Layout layout) : layout_(layout) {
    glBindVertexArray(vertexArray_);
    glBindBuffer(GL_ARRAY_BUFFER, vertices_);
    layout_();
    glBindVertexArray(0);
}

Stream::~Stream() {
    if (drawn_) glDeleteSync(drawn_);
}

void* Stream::mapVertices(std::size_t bytes) {
    glBindVertexArray(0);
    return mapForWriting(GL_ARRAY_BUFFER, vertices_, vertexRoom_, bytes);
}

void* Stream::mapIndices(std::size_t bytes) {
    glBindVertexArray(0);
    return mapForWriting(GL_ELEMENT_ARRAY_BUFFER, indices_, indexRoom_, bytes);
}

bool Stream::unmapVertices() {
    glBindBuffer(GL_ARRAY_BUFFER, vertices_);
    return glUnmapBuffer(GL_ARRAY_BUFFER) == GL_TRUE;
}

bool Stream::unmapIndices() {
    glBindVertexArray(0);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices_);
    return glUnmapBuffer(GL_ELEMENT_ARRAY_BUFFER) == GL_TRUE;
}

void Stream::write(std::span<const std::byte> vertices, std::span<const std::byte> indices) {
    glBindVertexArray(0);
    copyInto(GL_ARRAY_BUFFER, vertices_, vertexRoom_, vertices);
    copyInto(GL_ELEMENT_ARRAY_BUFFER, indices_, indexRoom_, indices);
    glBindVertexArray(vertexArray_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices_);
}

void Stream::release() {
    held_ = false;
    drawn_ = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
    // Without a fence to tell when the driver is done, the next pass gets new stores.
    if (!drawn_) vertexRoom_ = indexRoom_ = 0;
}

Stream& Stream::hold() {
    held_ = true;
    return *this;
}

bool Stream::isFree() {
    if (held_) return false;
    if (!drawn_) return true;
    const GLenum state = glClientWaitSync(drawn_, 0, 0);
    if (state != GL_ALREADY_SIGNALED && state != GL_CONDITION_SATISFIED) return false;
    glDeleteSync(std::exchange(drawn_, nullptr));
    return true;
}

} // namespace kb::gl
