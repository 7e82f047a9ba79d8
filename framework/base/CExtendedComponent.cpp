/*
 * Serves the getters that need only the scene headers, plus the quitting flag and the
 * missing-component message. Each getter hands Cached its own field and flag, and Cached reruns
 * the lambda on every call until it yields a non-null reference.
 */
#include "framework/base/CExtendedComponent.h"

namespace TolvarEngine
{

const engine::Ref<engine::Transform>& CExtendedComponent::root()
{
    // The first root found is kept, so moving the object under another parent later does not
    // change the answer.
    return Cached(rootComponent, rootInited, false,
                  [this] { return transform() ? transform()->root() : nullptr; });
}

const engine::Ref<engine::Transform>& CExtendedComponent::trans()
{
    return Cached(transformComponent, transInited, false, [this] { return transform(); });
}

const engine::Ref<engine::GameObject>& CExtendedComponent::gObject()
{
    return Cached(gameObjectComponent, gameObjectInited, false, [this] { return gameObject(); });
}

void CExtendedComponent::OnApplicationQuit()
{
    IsQuiting = true;
}

void CExtendedComponent::LogMissing(const std::string& pTypeName, bool pQuoted) const
{
    // A component without an object logs an empty name.
    const std::string objectName = gameObject() ? gameObject()->name() : std::string();
    if (pQuoted)
        engine::log::Info("Na objektu '" + objectName + "' není poažadovaná komponenta '" + pTypeName + "'",
                          objectName);
    else
        engine::log::Info("Na objektu " + objectName + " není poažadovaná komponenta " + pTypeName,
                          objectName);
}

} // namespace TolvarEngine
