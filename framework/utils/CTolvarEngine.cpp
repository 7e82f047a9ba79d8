/*
 * Implements the pointer, hierarchy, clock and view tests behind the static helpers. The hierarchy
 * functions climb raw parent pointers from the given transform until there is no parent, so their
 * cost grows with depth. The view tests work from world positions and the root's forward vector.
 * The only state kept here is a random generator per thread.
 */
#include "framework/utils/CTolvarEngine.h"

#include "engine/core/Mathf.h"
#include "engine/input/Cursor.h"
#include "engine/platform/Application.h"

#include <chrono>
#include <cmath>
#include <random>
#include <vector>

namespace TolvarEngine
{

void CTolvarEngine::FreedomForCursor()
{
    engine::Cursor::SetVisible(true);
    engine::Cursor::SetCursor(nullptr, engine::Vector2(0, 0));
    engine::Cursor::SetLockState(engine::CursorLockMode::None);
}

std::string CTolvarEngine::GetFullPath(const engine::Ref<engine::Transform>& pCurrent)
{
    // Climbing yields names from the leaf upward, so the chain is collected first and then read
    // backwards: Gun under Hand under Player gives "/Player/Hand/Gun". A null start leaves the
    // chain empty and returns an empty string.
    std::vector<const engine::Transform*> chain;
    for (const engine::Transform* t = pCurrent.Get(); t != nullptr; t = t->parentRaw())
        chain.push_back(t);
    std::string path;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
        path += "/" + (*it)->name();
    return path;
}

std::string CTolvarEngine::GetSuperParentPath(const engine::Ref<engine::Transform>& pCurrent)
{
    // The result is a single name without slashes, or an empty string for a null transform.
    const engine::Ref<engine::GameObject> top = GetSuperParentSceneObject(pCurrent);
    return top ? top->name() : std::string();
}

engine::Ref<engine::GameObject>
CTolvarEngine::GetSuperParentSceneObject(const engine::Ref<engine::Transform>& pCurrent)
{
    if (!pCurrent) return {};
    const engine::Transform* top = pCurrent.Get();
    while (top->parentRaw() != nullptr)
        top = top->parentRaw();
    return top->gameObject();
}

int64_t CTolvarEngine::UnixTimeNow64()
{
    const auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
    return std::chrono::duration_cast<std::chrono::seconds>(sinceEpoch).count();
}

bool CTolvarEngine::IsInFront(const engine::Ref<engine::Transform>& pRootObject,
                              const engine::Ref<engine::Transform>& pOther)
{
    const engine::Vector3 offset = pOther->position() - pRootObject->position();
    const float length = offset.magnitude();
    // Two objects at practically the same position give a zero direction, whose dot product is 0,
    // so the answer is false.
    const engine::Vector3 direction = length > 0.00001f ? offset / length : engine::Vector3::zero();
    return engine::Vector3::Dot(direction, pRootObject->forward()) > 0.0f;
}

bool CTolvarEngine::IsInForwardCone(const engine::Ref<engine::Transform>& pRoot,
                                    const engine::Ref<engine::Transform>& pPoint, float pRadius)
{
    const engine::Vector3 forward = pRoot->forward();
    const engine::Vector3 toPoint = pPoint->position() - pRoot->position();
    const engine::Vector2 a{forward.x, forward.z};
    const engine::Vector2 b{toPoint.x, toPoint.z};
    const float lengths = a.magnitude() * b.magnitude();
    float angle = 0.0f;
    // A point straight above, below or at the root has no horizontal direction; the angle then
    // stays 0 and counts as inside for any non-negative pRadius. The clamp keeps rounding from
    // pushing the cosine past 1, where acos returns NaN.
    if (lengths >= 1e-15f)
        angle =
            std::acos(engine::Mathf::Clamp(engine::Vector2::Dot(a, b) / lengths, -1.0f, 1.0f)) * 57.29578f;
    // pRadius is the full opening in degrees: 90 accepts points up to 45 degrees to either side.
    return angle <= pRadius / 2.0f;
}

std::string CTolvarEngine::GetGooglePlayURL()
{
    return "https://play.google.com/store/apps/details?id=" + engine::Application::identifier();
}

void CTolvarEngine::ExitApp()
{
    engine::Application::Quit();
}

engine::SeededRandom& CTolvarEngine::SharedGenerator()
{
    // Being thread_local, the generator needs no lock; each thread seeds its own on first use.
    thread_local engine::SeededRandom generator(static_cast<int32_t>(std::random_device{}()));
    return generator;
}

} // namespace TolvarEngine
