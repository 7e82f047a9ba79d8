/*
 * Name, tag and transform are read from the game object a component sits on; its own m_name serves
 * only while it has no owner.
 */
#include "engine/scene/Component.h"

#include "engine/scene/GameObject.h"

namespace engine
{
// Only the Object base is copied; both owner links and the flags start at their defaults, so a
// copy doesn't claim the source's object.
Component::Component(const Component& pOther) : Object(pOther) {}

const Ref<Transform>& Component::transform() const
{
    return m_gameObject->transform();
}

const std::string& Component::name() const
{
    if (m_owner) return m_owner->name();
    return m_name;
}

void Component::SetName(std::string pName)
{
    if (m_owner)
        m_owner->SetName(std::move(pName));
    else
        m_name = std::move(pName);
}

const std::string& Component::tag() const
{
    return m_gameObject->tag();
}

bool Component::CompareTag(std::string_view pTag) const
{
    return m_gameObject->CompareTag(pTag);
}
} // namespace engine
