/*
 * Stores material inputs in maps keyed by numeric property id, one map each for floats, colours
 * and texture slots. Names become ids through one table shared by the whole program and guarded by
 * a mutex; the material's own maps have no lock. Getters never add an entry but fall back to a
 * default.
 */
#include "engine/render/Material.h"

#include "engine/render/Texture2D.h"

#include <atomic>
#include <mutex>
#include <vector>

namespace engine
{

namespace
{
std::atomic<int> gNextMaterialId{1};

struct PropertyNames
{
    std::mutex mutex;
    std::unordered_map<std::string, int> ids;
    std::vector<std::string> names;
};

PropertyNames& Names()
{
    // Built on first call, so static initialisers elsewhere can already ask for ids.
    static PropertyNames names;
    return names;
}

// GetTexture returns a reference, so a missing slot needs a lasting null to refer to.
const std::shared_ptr<Texture2D> kNoTexture;
} // namespace

int Shader::PropertyToID(std::string_view pName)
{
    auto& table = Names();
    std::lock_guard lock(table.mutex);
    // Ids count from 1: the first name gets 1 and sits at names[0]. A known name keeps its id, as
    // try_emplace changes nothing then.
    auto [it, added] = table.ids.try_emplace(std::string(pName), static_cast<int>(table.names.size()) + 1);
    if (added) table.names.emplace_back(pName);
    return it->second;
}

std::string Shader::IdToName(int pId)
{
    auto& table = Names();
    std::lock_guard lock(table.mutex);
    if (pId < 1 || pId > static_cast<int>(table.names.size())) return {};
    return table.names[static_cast<std::size_t>(pId - 1)];
}

void Shader::WarmupAllShaders()
{
    // The GL backend compiles its few shaders when it starts, so there is nothing left to warm up.
}

int Material::ColorId()
{
    static const int id = Shader::PropertyToID("_Color");
    return id;
}

int Material::MainTexId()
{
    static const int id = Shader::PropertyToID("_MainTex");
    return id;
}

Material::Material() : mInstanceId(gNextMaterialId++) {}

Material::Material(std::string pShaderName) : shaderName(std::move(pShaderName)), mInstanceId(gNextMaterialId++) {}

// The copy takes a fresh id and its own maps, but the texture pointers in them still refer to the
// same textures.
Material::Material(const Material& pOther)
    : name(pOther.name), shaderName(pOther.shaderName), renderQueue(pOther.renderQueue),
      mInstanceId(gNextMaterialId++), mFloats(pOther.mFloats), mColors(pOther.mColors), mTextures(pOther.mTextures)
{
}

// The target keeps its mInstanceId; only its contents change.
Material& Material::operator=(const Material& pOther)
{
    if (this != &pOther)
    {
        name = pOther.name;
        shaderName = pOther.shaderName;
        renderQueue = pOther.renderQueue;
        CopyPropertiesFromMaterial(pOther);
    }
    return *this;
}

float Material::GetFloat(int pId) const
{
    auto it = mFloats.find(pId);
    return it == mFloats.end() ? 0.0f : it->second;
}

Color Material::GetColor(int pId) const
{
    auto it = mColors.find(pId);
    if (it != mColors.end()) return it->second;
    return pId == ColorId() ? Color::white() : Color::clear();
}

void Material::SetTexture(std::string_view pName, std::shared_ptr<Texture2D> pTexture)
{
    SetTexture(Shader::PropertyToID(pName), std::move(pTexture));
}

const std::shared_ptr<Texture2D>& Material::GetTexture(std::string_view pName) const
{
    return GetTexture(Shader::PropertyToID(pName));
}

const std::shared_ptr<Texture2D>& Material::GetTexture(int pId) const
{
    auto it = mTextures.find(pId);
    // Setting only an offset or scale also creates a slot, whose texture is then null.
    return it == mTextures.end() ? kNoTexture : it->second.texture;
}

Vector2 Material::GetTextureOffset(int pId) const
{
    auto it = mTextures.find(pId);
    return it == mTextures.end() ? Vector2(0, 0) : it->second.offset;
}

Vector2 Material::GetTextureScale(int pId) const
{
    auto it = mTextures.find(pId);
    return it == mTextures.end() ? Vector2(1, 1) : it->second.scale;
}

bool Material::HasProperty(std::string_view pName) const { return HasProperty(Shader::PropertyToID(pName)); }

bool Material::HasProperty(int pId) const
{
    return mFloats.count(pId) != 0 || mColors.count(pId) != 0 || mTextures.count(pId) != 0;
}

void Material::CopyPropertiesFromMaterial(const Material& pOther)
{
    // The maps are replaced, not merged, so properties only this material had are gone.
    mFloats = pOther.mFloats;
    mColors = pOther.mColors;
    mTextures = pOther.mTextures;
}

} // namespace engine
