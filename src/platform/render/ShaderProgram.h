#pragma once
// The renderer's GLSL programs, from the files under the assets' resources/Shaders/.
#include <cstdint>
#include <string>
#include <string_view>

namespace qm {

// The text of resources/Shaders/<file>; empty, with a logged error, when it is missing (the
// program then draws nothing).
std::string ShaderSource(std::string_view file);
// `source` with `defines` (whole lines) inserted after its first line, the #version line.
std::string WithDefines(const std::string& source, const std::string& defines);
// Compiles and links a program; `name` names it in the driver's complaints, which are logged.
// Returns the program, linked or not (an unlinked one draws nothing).
uint32_t LinkProgram(std::string_view name, const std::string& vertex, const std::string& fragment);
// The program made of resources/Shaders/<name>.vert and <name>.frag.
uint32_t LinkProgramFiles(std::string_view name);

}  // namespace qm
