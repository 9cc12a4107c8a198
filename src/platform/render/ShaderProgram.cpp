/*
 * Turns GLSL text into GL programs: the files are read, both stages compiled and linked, and the
 * driver's messages logged. A failure is passed along rather than returned as an error: a missing
 * file becomes empty text, a shader that did not compile is still attached, and the caller
 * receives a program name to own. Compiling and linking need a current GL context.
 */
#include "platform/render/ShaderProgram.h"

#include <epoxy/gl.h>

#include "platform/core/Assert.h"
#include "platform/core/Log.h"
#include "platform/io/Resources.h"

namespace qm {
namespace {

GLuint Compile(std::string_view name, GLenum type, const std::string& src) {
    GLuint s = glCreateShader(type);
    const char* text = src.c_str();
    glShaderSource(s, 1, &text, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[1024];
        // A longer message is cut to fit the buffer and still ends in a null.
        glGetShaderInfoLog(s, sizeof log, nullptr, log);
        Log::Error("shader " + std::string(name) + (type == GL_VERTEX_SHADER ? ".vert: " : ".frag: ") + log);
    }
    return s;
}

}  // namespace

std::string ShaderSource(std::string_view file) {
    const std::string path = "Shaders/" + std::string(file);
    if (auto text = Resources::LoadText(path)) return *text;
    Log::Error("shader " + path + " is missing from the assets at " + Resources::AssetsRoot() +
               ": nothing drawn with it will show (reinstall the game)");
    return {};
}

// For "#version 330" the newline is at index 12, so 13 characters stay in front of `defines`.
// These must end in a newline of their own, or the last one runs into the source's second line.
// Empty source comes back empty, without the defines.
std::string WithDefines(const std::string& source, const std::string& defines) {
    const size_t line = source.find('\n');
    QM_ASSERT(source.empty() || (line != std::string::npos && source.compare(0, 8, "#version") == 0),
              "a shader starts with its #version line: the defines go after it");
    if (line == std::string::npos) return source;
    return source.substr(0, line + 1) + defines + source.substr(line + 1);
}

uint32_t LinkProgram(std::string_view name, const std::string& vertex, const std::string& fragment) {
    GLuint p = glCreateProgram();
    GLuint a = Compile(name, GL_VERTEX_SHADER, vertex), b = Compile(name, GL_FRAGMENT_SHADER, fragment);
    glAttachShader(p, a);
    glAttachShader(p, b);
    glLinkProgram(p);
    // An attached shader is only marked for deletion here; GL frees it once the program lets go of
    // it.
    glDeleteShader(a);
    glDeleteShader(b);
    GLint linked = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &linked);
    if (!linked) {
        char log[1024];
        glGetProgramInfoLog(p, sizeof log, nullptr, log);
        Log::Error("shader program " + std::string(name) + " does not link: " + log);
    }
    // The shaders are the engine's own: one that is there and fails is a fault in its file.
    QM_ASSERT(linked || vertex.empty() || fragment.empty(),
              "shader program " + std::string(name) +
                  " does not link (the driver's words are in the log): mend "
                  "resources/Shaders/" +
                  std::string(name) + ".vert or .frag");
    return p;
}

uint32_t LinkProgramFiles(std::string_view name) {
    const std::string n(name);
    return LinkProgram(name, ShaderSource(n + ".vert"), ShaderSource(n + ".frag"));
}

}  // namespace qm
