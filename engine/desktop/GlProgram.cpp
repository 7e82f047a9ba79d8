/*
 * Builds a shader program from two sources and remembers where its uniforms are. A new program
 * replaces the old one only after it has linked, so a failed Build leaves the former program and
 * its locations in use. Calls that reach GL, the destructor's included, need the context current.
 */
#include "engine/desktop/GlProgram.h"

#include <vector>

namespace engine
{
namespace
{
// The driver's message for a shader or program object.
template <class TGetParameter, class TGetLog>
std::string InfoLog(GLuint pObject, TGetParameter pGetParameter, TGetLog pGetLog)
{
    GLint logLength = 0;
    pGetParameter(pObject, GL_INFO_LOG_LENGTH, &logLength);
    // At least one zeroed char, so an empty log still reads as a terminated string.
    std::vector<char> log(static_cast<size_t>(logLength > 1 ? logLength : 1));
    pGetLog(pObject, logLength, nullptr, log.data());
    return log.data();
}

GLuint Compile(GLenum pType, std::string_view pSource, std::string& pError)
{
    GLuint shader = glCreateShader(pType);
    const char* text = pSource.data();
    // A string_view need not end in a null, so GL is given the length.
    GLint length = static_cast<GLint>(pSource.size());
    glShaderSource(shader, 1, &text, &length);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok)
    {
        // The log is fetched before the shader that holds it is deleted.
        pError = std::string(pType == GL_VERTEX_SHADER ? "vertex shader: " : "fragment shader: ") +
                 InfoLog(shader, glGetShaderiv, glGetShaderInfoLog);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}
} // namespace

GlProgram::~GlProgram()
{
    if (m_program) glDeleteProgram(m_program);
}

bool GlProgram::Build(std::string_view pVertexSource, std::string_view pFragmentSource, std::string& pError)
{
    GLuint vs = Compile(GL_VERTEX_SHADER, pVertexSource, pError);
    if (!vs) return false;
    GLuint fs = Compile(GL_FRAGMENT_SHADER, pFragmentSource, pError);
    if (!fs)
    {
        glDeleteShader(vs);
        return false;
    }
    GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    // GL only marks attached shaders for deletion and frees them with the program, so this serves
    // both link outcomes.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok)
    {
        pError = "link: " + InfoLog(program, glGetProgramiv, glGetProgramInfoLog);
        glDeleteProgram(program);
        return false;
    }
    if (m_program) glDeleteProgram(m_program);
    m_program = program;
    // Locations belong to one linked program; the old ones could point at other uniforms in the
    // new one.
    m_uniforms.clear();
    return true;
}

GLint GlProgram::Uniform(const char* pName)
{
    auto it = m_uniforms.find(pName);
    if (it != m_uniforms.end()) return it->second;
    GLint location = glGetUniformLocation(m_program, pName);
    // A location of -1 is stored too, so a missing name asks the driver only once per build.
    m_uniforms.emplace(pName, location);
    return location;
}
} // namespace engine
