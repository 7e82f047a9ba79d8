/*
 * Keeps builders in one registry keyed by resource path and runs them to make object trees. Load
 * builds a single original in the template scene and caches it in the entry, while Instantiate
 * runs the builder again for each copy instead of cloning that original. Both bracket the work
 * with BeginBuild and EndBuild, so lifecycle calls wait for the outermost build to finish.
 */
#include "engine/scene/Templates.h"

#include "engine/core/Log.h"
#include "engine/scene/SceneRuntime.h"

#include <algorithm>
#include <map>

namespace engine
{
namespace
{
struct Entry
{
    Templates::Builder builder;
    Ref<GameObject> original;
};

// A function-local static exists from its first use, so registering during static initialisation
// works. The transparent comparator lets find take a string_view without building a string.
std::map<std::string, Entry, std::less<>>& Registry()
{
    static std::map<std::string, Entry, std::less<>> templates;
    return templates;
}

// "Singletons/#CVennmoor" gives "#CVennmoor"; a path without a slash comes back whole.
std::string LastSegment(std::string_view pPath)
{
    const auto slash = pPath.find_last_of('/');
    return std::string(slash == std::string_view::npos ? pPath : pPath.substr(slash + 1));
}
} // namespace

void Templates::Register(std::string pPath, Builder pBuilder)
{
    Entry& e = Registry()[std::move(pPath)];
    // The cached original came from the previous builder; dropping it makes the next Load build
    // with the new one.
    if (e.original) Object::DestroyImmediate(e.original);
    e.original = nullptr;
    e.builder = std::move(pBuilder);
}

bool Templates::Has(std::string_view pPath)
{
    return Registry().find(pPath) != Registry().end();
}

std::vector<std::string> Templates::Paths()
{
    std::vector<std::string> out;
    for (const auto& [path, entry] : Registry())
        out.push_back(path);
    return out;
}

Ref<GameObject> Templates::Load(std::string_view pPath)
{
    auto it = Registry().find(pPath);
    if (it == Registry().end()) return {};
    Entry& e = it->second;
    if (e.original) return e.original;
    SceneRuntime& rt = SceneRuntime::Get();
    rt.BeginBuild(SceneRuntime::kTemplateScene);
    GameObject* root = rt.CreateObject(LastSegment(pPath), nullptr);
    root->m_templatePath = std::string(pPath);
    root->m_isTemplateOriginal = true;
    Ref<GameObject> original(root);
    try
    {
        if (e.builder) e.builder(original);
    }
    catch (...)
    {
        // A throwing builder is only logged: whatever it had built so far is still cached and
        // returned.
        SceneRuntime::LogException("template builder " + std::string(pPath), root, std::current_exception());
    }
    rt.RecomputeActiveFlags(root);
    rt.EndBuild();
    // The builder may have registered templates; look the entry up again.
    Registry()[std::string(pPath)].original = original;
    return original;
}

namespace
{
Ref<GameObject> Build(std::string_view pPath, const Ref<Transform>& pParent, const Vector3* pPosition,
                      const Quaternion* pRotation)
{
    auto it = Registry().find(pPath);
    if (it == Registry().end())
    {
        log::Error("No template is registered at '" + std::string(pPath) + "'");
        return {};
    }
    // Copied because the builder may register this same path again, which would replace the stored
    // function while it runs.
    const Templates::Builder builder = it->second.builder;
    SceneRuntime& rt = SceneRuntime::Get();
    Transform* parent = pParent.Get();
    rt.BeginBuild(rt.TargetSceneFor(parent));
    Ref<GameObject> root = GameObject::Create(LastSegment(pPath) + "(Clone)", pParent);
    SceneRuntime::SetTemplatePath(*root.Get(), pPath);
    try
    {
        if (builder) builder(root);
        // Placed after the builder, so the caller's pose overrides one the builder set on the
        // root. The rotation is read only with a position, so callers pass both or neither.
        if (root && pPosition) root->transform()->SetPositionAndRotation(*pPosition, *pRotation);
    }
    catch (...)
    {
        SceneRuntime::LogException("template builder " + std::string(pPath), root.Get(),
                                   std::current_exception());
    }
    // Reached after a caught exception too; otherwise the build depth would stay raised and
    // lifecycle calls would keep waiting.
    rt.EndBuild();
    return root;
}
} // namespace

Ref<GameObject> Templates::Instantiate(std::string_view pPath, const Ref<Transform>& pParent)
{
    return Build(pPath, pParent, nullptr, nullptr);
}

Ref<GameObject> Templates::Instantiate(std::string_view pPath, Vector3 pPosition, Quaternion pRotation,
                                       const Ref<Transform>& pParent)
{
    return Build(pPath, pParent, &pPosition, &pRotation);
}

void Templates::Clear()
{
    for (auto& [path, entry] : Registry())
        if (entry.original) Object::DestroyImmediate(entry.original);
    Registry().clear();
}
} // namespace engine
