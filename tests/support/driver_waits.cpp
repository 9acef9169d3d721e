/*
 * Records what the tests need to know about OpenGL traffic: which calls make the caller wait, how
 * draws and clears group into scenes, which index buffer each draw used, and how many pixels
 * passed through buffers. Draws and clears gather in one open scene, which is moved to the
 * finished list when a draw or clear goes to another target, or when a flush, fence, blit or read
 * sends it. The wrappers share plain globals without a lock, so calls are expected from one thread
 * at a time. A test clears the records, runs its frames, then reads them.
 */
#include "support/driver_waits.hpp"

#include <GLES3/gl3.h>
#include <dlfcn.h>

#include <cstddef>
#include <optional>
#include <string_view>

// These stand in front of the driver's own functions for every call that the test executable makes, count it and pass
// it on.

namespace kb {

// This list and those below are made on first use, so a wrapper called early in start-up still
// finds them built.
std::map<std::string, int>& driverWaits() {
    static std::map<std::string, int> counts;
    return counts;
}

std::vector<std::pair<std::string, int>>& driverWaitsInOrder() {
    static std::vector<std::pair<std::string, int>> waits;
    return waits;
}

std::vector<SceneSent>& scenesSent() {
    static std::vector<SceneSent> scenes;
    return scenes;
}

std::vector<IndexCall>& indexCallsInOrder() {
    static std::vector<IndexCall> calls;
    return calls;
}

namespace {
// Stored with each wait, which tells how many draws went before it.
int drawsSent = 0;
/// Bound by name since the vertex array was.
GLuint indexBuffer = 0;
int readsMade = 0;
PixelsThroughBuffers throughBuffers;
/// The target drawn into now, and the scene drawn into it that is not sent yet.
GLuint drawTarget = 0;
GLuint programInUse = 0;
// Keeps the target beside the scene, so that the next draw or clear can tell whether it still
// belongs to it.
struct OpenScene {
    SceneSent scene;
    GLuint target = 0;
};
std::optional<OpenScene> openScene;

// Does nothing when no scene is open, so two flushes in a row record one scene, ended by the
// first.
void sendScene(const char* by) {
    if (!openScene) return;
    openScene->scene.endedBy = by;
    scenesSent().push_back(std::move(openScene->scene));
    // Moving the scene out leaves the optional still filled; without the reset the next draw would
    // go on adding to a scene already sent.
    openScene.reset();
}

// The target is compared here, at a draw or clear, and not when it is bound. Binding another
// target and coming back without drawing leaves the scene open.
SceneSent& sceneDrawnInto() {
    if (openScene && openScene->target != drawTarget) sendScene("another target");
    // Notes how many reads came before the scene began: 0 for one opened at the start, 1 for one
    // opened after the first read.
    if (!openScene) openScene = OpenScene{{.readsBefore = readsMade}, drawTarget};
    return openScene->scene;
}
} // namespace

int pixelReadsMade() { return readsMade; }
PixelsThroughBuffers pixelsThroughBuffers() { return throughBuffers; }

// An open scene is dropped, not sent. The bound buffers, target and program are kept, because the
// driver's own bindings outlast the clearing and would otherwise no longer match.
void clearDriverWaits() {
    driverWaits().clear();
    driverWaitsInOrder().clear();
    scenesSent().clear();
    indexCallsInOrder().clear();
    openScene.reset();
    drawsSent = 0;
    readsMade = 0;
    throughBuffers = {};
}

namespace {

void countWait(const char* name) {
    ++driverWaits()[name];
    // After three draws, a glFinish is stored as ("glFinish", 3).
    driverWaitsInOrder().emplace_back(name, drawsSent);
    // Fences and the waits on them also go among the index calls, so that their order relative to
    // binds and draws can be read from one list.
    if (std::string_view(name) == "glFenceSync" || std::string_view(name) == "glClientWaitSync")
        indexCallsInOrder().push_back({name});
}

// RTLD_NEXT looks past this executable to the next library that defines the name. An ordinary
// lookup could find the wrapper itself, which would then call itself without end.
template <class Function> Function driverOwn(const char* name) {
    return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

/// The most bytes that Mesa's thread takes along with a call, measured: more, and the call waits for it.
constexpr GLsizeiptr kCarried = 8000;

} // namespace
} // namespace kb

// Defines one wrapper. The conditions for waiting and sending are evaluated inside it, so they may
// use the call's parameters, and the driver's function is looked up once, on the first call.
// Parameters and arguments come in brackets so that their commas do not split them into several
// macro arguments.
#define KB_WAITS_SENDING(result, name, parameters, arguments, waits, sends)                                            \
    extern "C" result name parameters {                                                                                \
        static const auto own = kb::driverOwn<result(*) parameters>(#name);                                            \
        if (waits) kb::countWait(#name);                                                                               \
        if (sends) kb::sendScene(#name);                                                                               \
        return own arguments;                                                                                          \
    }
#define KB_WAITS(result, name, parameters, arguments, waits)                                                           \
    KB_WAITS_SENDING(result, name, parameters, arguments, waits, false)

// A flush sends the open scene without counting as a wait, while glFinish does both. Waiting on a
// fence sends the scene only when the call asks for a flush. The calls that hand back a value or a
// name count as waits, since the caller needs the answer before it can go on.
KB_WAITS_SENDING(void, glFinish, (), (), true, true)
KB_WAITS_SENDING(void, glFlush, (), (), false, true)
KB_WAITS_SENDING(GLsync, glFenceSync, (GLenum c, GLbitfield f), (c, f), true, true)
KB_WAITS_SENDING(GLenum, glClientWaitSync, (GLsync s, GLbitfield f, GLuint64 t), (s, f, t), true,
                 (f & GL_SYNC_FLUSH_COMMANDS_BIT) != 0)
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
    // This may first close a scene that was drawn into another target, so the draw is counted in
    // the scene it belongs to.
    ++kb::sceneDrawnInto().draws;
    kb::indexCallsInOrder().push_back({"glDrawElements", kb::indexBuffer, kb::drawTarget, kb::programInUse});
    own(mode, count, type, indices);
}

extern "C" void glUseProgram(GLuint program) {
    static const auto own = kb::driverOwn<void (*)(GLuint)>("glUseProgram");
    kb::programInUse = program;
    own(program);
}

extern "C" void glClear(GLbitfield mask) {
    static const auto own = kb::driverOwn<void (*)(GLbitfield)>("glClear");
    // A clear is enough to open a scene, even if no draw follows.
    ++kb::sceneDrawnInto().clears;
    own(mask);
}

extern "C" void glBindFramebuffer(GLenum target, GLuint framebuffer) {
    static const auto own = kb::driverOwn<void (*)(GLenum, GLuint)>("glBindFramebuffer");
    // GL_FRAMEBUFFER binds for both reading and drawing. A bind for reading alone leaves the draw
    // target, and so the open scene, as it was.
    if (target == GL_FRAMEBUFFER || target == GL_DRAW_FRAMEBUFFER) kb::drawTarget = framebuffer;
    own(target, framebuffer);
}

extern "C" void glBlitFramebuffer(GLint x0, GLint y0, GLint x1, GLint y1, GLint toX0, GLint toY0, GLint toX1,
                                  GLint toY1, GLbitfield mask, GLenum filter) {
    static const auto own =
        kb::driverOwn<void (*)(GLint, GLint, GLint, GLint, GLint, GLint, GLint, GLint, GLbitfield, GLenum)>(
            "glBlitFramebuffer");
    // A blit ends the open scene whatever target that was drawn into.
    kb::sendScene("glBlitFramebuffer");
    // Only blits that copy depth are listed here, with 0 for the index buffer, as a blit uses
    // none.
    if ((mask & GL_DEPTH_BUFFER_BIT) != 0) kb::indexCallsInOrder().push_back({"glBlitFramebuffer", 0, kb::drawTarget});
    own(x0, y0, x1, y1, toX0, toY0, toX1, toY1, mask, filter);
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
    if (target == GL_ELEMENT_ARRAY_BUFFER) {
        kb::indexBuffer = buffer;
        // Every bind is listed, even of the buffer already bound, so repeated binds can be seen.
        kb::indexCallsInOrder().push_back({"glBindBuffer", buffer});
    }
    own(target, buffer);
}

extern "C" void glBindVertexArray(GLuint array) {
    static const auto own = kb::driverOwn<void (*)(GLuint)>("glBindVertexArray");
    // The index buffer's binding belongs to the vertex array, so the one named before no longer
    // holds. From here 0 means that the draw uses what the array itself remembers, not that it has
    // no index buffer.
    kb::indexBuffer = 0;
    own(array);
}

extern "C" void glReadPixels(GLint x, GLint y, GLsizei w, GLsizei h, GLenum f, GLenum t, void* p) {
    static const auto own =
        kb::driverOwn<void (*)(GLint, GLint, GLsizei, GLsizei, GLenum, GLenum, void*)>("glReadPixels");
    if (kb::packBuffer == 0) kb::countWait("glReadPixels");
    kb::sendScene("glReadPixels");
    // Counted after the scene is sent, so the read belongs between that scene and the next.
    ++kb::readsMade;
    // Widened before multiplying, so that a large area is not worked out in int. A read of 64 by
    // 40 adds 2560.
    if (kb::packBuffer != 0) kb::throughBuffers.read += static_cast<long>(w) * h;
    own(x, y, w, h, f, t, p);
}
// Pixels and buffers sent from memory here, rather than from a buffer of the driver's: the null of a store made empty
// waits for nothing, nor do pixels sent from the bound unpack buffer, from wherever in it.
KB_WAITS(void, glTexImage2D,
         (GLenum t, GLint l, GLint i, GLsizei w, GLsizei h, GLint b, GLenum f, GLenum y, const void* p),
         (t, l, i, w, h, b, f, y, p), p != nullptr)
extern "C" void glTexSubImage2D(GLenum t, GLint l, GLint x, GLint y, GLsizei w, GLsizei h, GLenum f, GLenum e,
                                const void* p) {
    static const auto own =
        kb::driverOwn<void (*)(GLenum, GLint, GLint, GLint, GLsizei, GLsizei, GLenum, GLenum, const void*)>(
            "glTexSubImage2D");
    // With an unpack buffer bound, p is an offset into it, so null then means its beginning and
    // not missing pixels. The next line therefore counts the pixels without looking at p.
    if (p != nullptr && kb::unpackBuffer == 0) kb::countWait("glTexSubImage2D");
    if (kb::unpackBuffer != 0) kb::throughBuffers.sent += static_cast<long>(w) * h;
    own(t, l, x, y, w, h, f, e, p);
}
// Data of exactly 8000 bytes goes along with the call; 8001 bytes count as a wait. A null pointer
// only reserves room, so its size does not matter here.
KB_WAITS(void, glBufferData, (GLenum t, GLsizeiptr n, const void* d, GLenum u), (t, n, d, u),
         d != nullptr && n > kb::kCarried)
KB_WAITS(void, glBufferSubData, (GLenum t, GLintptr o, GLsizeiptr n, const void* d), (t, o, n, d), n > kb::kCarried)
