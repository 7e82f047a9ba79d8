#pragma once
// A linked GL shader program with cached uniform locations.
#include <epoxy/gl.h>

#include <string>
#include <string_view>
#include <unordered_map>

namespace engine
{
class GlProgram
{
public:
    GlProgram() = default;
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;
    ~GlProgram();

    /// Compiles and links; on failure returns false and fills error with the driver's log.
    bool Build(std::string_view pVertexSource, std::string_view pFragmentSource, std::string& pError);
    void Use() const { glUseProgram(m_program); }
    GLuint id() const { return m_program; }
    /// Location of a uniform, -1 when the program has none by that name.
    GLint Uniform(const char* pName);

private:
    GLuint m_program = 0;
    std::unordered_map<std::string, GLint> m_uniforms;
};
} // namespace engine
