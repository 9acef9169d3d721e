#include "support/driver_waits.hpp"

#include <GLES3/gl3.h>
#include <dlfcn.h>

#include <cstddef>

// These stand in front of the driver's own functions for every call that the test executable makes, count it and pass
// it on.

namespace kb {

std::map<std::string, int>& driverWaits() {
    static std::map<std::string, int> counts;
    return counts;
}

std::vector<std::pair<std::string, int>>& driverWaitsInOrder() {
    static std::vector<std::pair<std::string, int>> waits;
    return waits;
}

namespace {
int drawsSent = 0;
} // namespace

void clearDriverWaits() {
    driverWaits().clear();
    driverWaitsInOrder().clear();
    drawsSent = 0;
}

namespace {

void countWait(const char* name) {
    ++driverWaits()[name];
    driverWaitsInOrder().emplace_back(name, drawsSent);
}

template <class Function> Function driverOwn(const char* name) {
    return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

/// The most bytes that Mesa's thread takes along with a call, measured: more, and the call waits for it.
constexpr GLsizeiptr kCarried = 8000;

} // namespace
} // namespace kb

#define KB_WAITS(result, name, parameters, arguments, waits)                                                           \
    extern "C" result name parameters {                                                                                \
        static const auto own = kb::driverOwn<result(*) parameters>(#name);                                            \
        if (waits) kb::countWait(#name);                                                                               \
        return own arguments;                                                                                          \
    }

KB_WAITS(void, glFinish, (), (), true)
KB_WAITS(GLsync, glFenceSync, (GLenum c, GLbitfield f), (c, f), true)
KB_WAITS(GLenum, glClientWaitSync, (GLsync s, GLbitfield f, GLuint64 t), (s, f, t), true)
KB_WAITS(void*, glMapBufferRange, (GLenum t, GLintptr o, GLsizeiptr n, GLbitfield a), (t, o, n, a), true)
KB_WAITS(GLenum, glGetError, (), (), true)
KB_WAITS(GLenum, glCheckFramebufferStatus, (GLenum t), (t), true)
KB_WAITS(void, glGetIntegerv, (GLenum p, GLint* v), (p, v), true)
KB_WAITS(void, glGetFloatv, (GLenum p, GLfloat* v), (p, v), true)
KB_WAITS(const GLubyte*, glGetString, (GLenum p), (p), true)
KB_WAITS(GLint, glGetUniformLocation, (GLuint p, const GLchar* n), (p, n), true)
KB_WAITS(void, glGetProgramiv, (GLuint p, GLenum q, GLint* v), (p, q, v), true)
KB_WAITS(void, glGetShaderiv, (GLuint s, GLenum q, GLint* v), (s, q, v), true)
KB_WAITS(GLuint, glCreateProgram, (), (), true)
KB_WAITS(GLuint, glCreateShader, (GLenum t), (t), true)
KB_WAITS(void, glGenBuffers, (GLsizei n, GLuint* names), (n, names), true)
KB_WAITS(void, glGenTextures, (GLsizei n, GLuint* names), (n, names), true)
KB_WAITS(void, glGenVertexArrays, (GLsizei n, GLuint* names), (n, names), true)
KB_WAITS(void, glGenFramebuffers, (GLsizei n, GLuint* names), (n, names), true)
KB_WAITS(void, glGenRenderbuffers, (GLsizei n, GLuint* names), (n, names), true)
extern "C" void glDrawElements(GLenum mode, GLsizei count, GLenum type, const void* indices) {
    static const auto own = kb::driverOwn<void (*)(GLenum, GLsizei, GLenum, const void*)>("glDrawElements");
    ++kb::drawsSent;
    own(mode, count, type, indices);
}

// Pixels read into a buffer of the driver's, bound as the pack buffer, are copied as the driver reaches the call; read
// into memory, the call waits for all that was sent before it.
namespace kb {
namespace {
GLuint packBuffer = 0;
GLuint unpackBuffer = 0;
} // namespace
} // namespace kb

extern "C" void glBindBuffer(GLenum target, GLuint buffer) {
    static const auto own = kb::driverOwn<void (*)(GLenum, GLuint)>("glBindBuffer");
    if (target == GL_PIXEL_PACK_BUFFER) kb::packBuffer = buffer;
    if (target == GL_PIXEL_UNPACK_BUFFER) kb::unpackBuffer = buffer;
    own(target, buffer);
}

KB_WAITS(void, glReadPixels, (GLint x, GLint y, GLsizei w, GLsizei h, GLenum f, GLenum t, void* p),
         (x, y, w, h, f, t, p), kb::packBuffer == 0)
// Pixels and buffers sent from memory here, rather than from a buffer of the driver's: the null of a store made empty
// waits for nothing, nor do pixels sent from the bound unpack buffer, from wherever in it.
KB_WAITS(void, glTexImage2D,
         (GLenum t, GLint l, GLint i, GLsizei w, GLsizei h, GLint b, GLenum f, GLenum y, const void* p),
         (t, l, i, w, h, b, f, y, p), p != nullptr)
KB_WAITS(void, glTexSubImage2D,
         (GLenum t, GLint l, GLint x, GLint y, GLsizei w, GLsizei h, GLenum f, GLenum e, const void* p),
         (t, l, x, y, w, h, f, e, p), p != nullptr && kb::unpackBuffer == 0)
KB_WAITS(void, glBufferData, (GLenum t, GLsizeiptr n, const void* d, GLenum u), (t, n, d, u),
         d != nullptr && n > kb::kCarried)
KB_WAITS(void, glBufferSubData, (GLenum t, GLintptr o, GLsizeiptr n, const void* d), (t, o, n, d), n > kb::kCarried)
