#pragma once

#include "engine/core/Color.h"
#include "engine/core/Vector.h"

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

namespace engine
{

class Texture2D;

/// Numeric ids of shader property names, so hot code avoids string look-ups.
struct Shader
{
    /// The same name always gives the same id within one run.
    static int PropertyToID(std::string_view pName);
    /// Name of an id made by PropertyToID; empty for unknown ids.
    static std::string IdToName(int pId);
    /// Compiles every shader ahead of first use (the backend's; nothing to do headless).
    static void WarmupAllShaders();
};

/// Shader name plus its inputs: colour, main texture with offset and scale, and named properties.
/// Copying a material makes an independent instance.
class Material
{
public:
    Material();
    explicit Material(std::string pShaderName);
    Material(const Material& pOther);
    Material& operator=(const Material& pOther);

    std::string name;
    /// Which of the backend's shaders draws it, e.g. "Unlit/Texture" or "Transparent".
    std::string shaderName;
    int renderQueue = 2000;

    int GetInstanceID() const { return mInstanceId; }

    Color color() const { return GetColor(ColorId()); }
    void color(Color pColor) { SetColor(ColorId(), pColor); }

    const std::shared_ptr<Texture2D>& mainTexture() const { return GetTexture(MainTexId()); }
    void mainTexture(std::shared_ptr<Texture2D> pTexture) { SetTexture(MainTexId(), std::move(pTexture)); }
    Vector2 mainTextureOffset() const { return GetTextureOffset(MainTexId()); }
    void mainTextureOffset(Vector2 pOffset) { SetTextureOffset(MainTexId(), pOffset); }
    Vector2 mainTextureScale() const { return GetTextureScale(MainTexId()); }
    void mainTextureScale(Vector2 pScale) { SetTextureScale(MainTexId(), pScale); }

    /// Float properties; unset ones read as 0.
    void SetFloat(std::string_view pName, float pValue) { SetFloat(Shader::PropertyToID(pName), pValue); }
    void SetFloat(int pId, float pValue) { mFloats[pId] = pValue; }
    float GetFloat(std::string_view pName) const { return GetFloat(Shader::PropertyToID(pName)); }
    float GetFloat(int pId) const;
    void SetInt(std::string_view pName, int pValue) { SetFloat(pName, static_cast<float>(pValue)); }
    int GetInt(std::string_view pName) const { return static_cast<int>(GetFloat(pName)); }

    /// Colour properties; unset ones read as white for "_Color", else clear.
    void SetColor(std::string_view pName, Color pValue) { SetColor(Shader::PropertyToID(pName), pValue); }
    void SetColor(int pId, Color pValue) { mColors[pId] = pValue; }
    Color GetColor(std::string_view pName) const { return GetColor(Shader::PropertyToID(pName)); }
    Color GetColor(int pId) const;

    /// Texture slots such as "_MainTex" or "_LightMap", each with offset (default 0) and scale (default 1).
    void SetTexture(std::string_view pName, std::shared_ptr<Texture2D> pTexture);
    void SetTexture(int pId, std::shared_ptr<Texture2D> pTexture) { mTextures[pId].texture = std::move(pTexture); }
    const std::shared_ptr<Texture2D>& GetTexture(std::string_view pName) const;
    const std::shared_ptr<Texture2D>& GetTexture(int pId) const;
    void SetTextureOffset(std::string_view pName, Vector2 pOffset) { SetTextureOffset(Shader::PropertyToID(pName), pOffset); }
    void SetTextureOffset(int pId, Vector2 pOffset) { mTextures[pId].offset = pOffset; }
    Vector2 GetTextureOffset(std::string_view pName) const { return GetTextureOffset(Shader::PropertyToID(pName)); }
    Vector2 GetTextureOffset(int pId) const;
    void SetTextureScale(std::string_view pName, Vector2 pScale) { SetTextureScale(Shader::PropertyToID(pName), pScale); }
    void SetTextureScale(int pId, Vector2 pScale) { mTextures[pId].scale = pScale; }
    Vector2 GetTextureScale(std::string_view pName) const { return GetTextureScale(Shader::PropertyToID(pName)); }
    Vector2 GetTextureScale(int pId) const;

    /// True when the property was set on this material (any kind).
    bool HasProperty(std::string_view pName) const;
    bool HasProperty(int pId) const;

    /// Copies every property of pOther, keeping name and identity.
    void CopyPropertiesFromMaterial(const Material& pOther);

private:
    struct TextureSlot
    {
        std::shared_ptr<Texture2D> texture;
        Vector2 offset{0, 0};
        Vector2 scale{1, 1};
    };

    static int ColorId();
    static int MainTexId();

    int mInstanceId;
    std::unordered_map<int, float> mFloats;
    std::unordered_map<int, Color> mColors;
    std::unordered_map<int, TextureSlot> mTextures;
};

} // namespace engine
