#pragma once
// A loaded scene as a value: its name, build index and root objects.
#include "engine/scene/Ref.h"

#include <string>
#include <vector>

namespace engine
{
class GameObject;

class Scene
{
public:
    Scene() = default;
    explicit Scene(int pHandle) : m_handle(pHandle) {}

    /// Registered name ("Menu", ...); "DontDestroyOnLoad" for the persistent scene; empty when invalid.
    std::string name() const;
    /// Registration order of the scene's builder; -1 for the persistent, the start-up and ad-hoc scenes.
    int buildIndex() const;
    /// True for a scene that is loaded now.
    bool isLoaded() const;
    bool IsValid() const;
    /// Root objects of the scene, in creation order.
    std::vector<Ref<GameObject>> GetRootGameObjects() const;
    int rootCount() const;
    /// Engine-internal id; equal ids are the same scene load.
    int handle() const { return m_handle; }

    friend bool operator==(const Scene&, const Scene&) = default;

private:
    int m_handle = 0;
};
} // namespace engine
