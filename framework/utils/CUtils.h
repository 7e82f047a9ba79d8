#pragma once

#include "engine/core/FieldCopy.h"
#include "engine/core/Mathf.h"
#include "engine/core/Vector.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"

#include <stdexcept>
#include <typeinfo>
#include <vector>

namespace engine
{
class RectTransform;
struct Resolution;
} // namespace engine

namespace TolvarEngine
{

/// Small static helpers for vectors, activity, layers and layout rectangles.
class CUtils
{
public:
    /// (x, 0, z).
    static engine::Vector3 HorizontalVec3(engine::Vector3 pVec) { return {pVec.x, 0.0f, pVec.z}; }
    /// Distance on x and z only.
    static float HorizontalDistance(engine::Vector3 pPos1, engine::Vector3 pPos2);
    /// (x2 - x1, 0, z2 - z1), not normalised.
    static engine::Vector3 HorizontalDir(engine::Vector3 pPos1, engine::Vector3 pPos2)
    {
        return {pPos2.x - pPos1.x, 0.0f, pPos2.z - pPos1.z};
    }
    /// Angle in degrees between the x-z projections; 0 when either is (nearly) zero.
    static float HorizontalAngle(engine::Vector3 pVec1, engine::Vector3 pVec2);
    /// Sets the object's own active flag only when it differs.
    static void SetActive(const engine::Ref<engine::GameObject>& pGo, bool pState);
    /// Sets the component's enabled flag only when it differs.
    static void SetActive(const engine::Ref<engine::Behaviour>& pComponent, bool pState);
    /// Moves y toward pVerticalTarget by pTime (not clamped), keeping x and z.
    static engine::Vector3 VerticalLerp(engine::Vector3 pVec1, float pVerticalTarget, float pTime)
    {
        return {pVec1.x, pVec1.y + (pVerticalTarget - pVec1.y) * pTime, pVec1.z};
    }
    /// Sets the local position's z to 0.
    static void SetZRectTransformToZero(const engine::Ref<engine::RectTransform>& pTrans);
    /// Sets the layer of the object and all its descendants, inactive ones included.
    static void SetLayerRecursively(const engine::Ref<engine::GameObject>& pGo, int pLayerNumber);
    /// Whether bit (pLayer mod 32) of the mask is set.
    static bool IsInLayerMask(int pLayer, int pLayermask)
    {
        return (static_cast<unsigned>(pLayermask) >> (static_cast<unsigned>(pLayer) & 31u)) & 1u;
    }
    /// Makes the rectangle fill its parent.
    static void Stretch(const engine::Ref<engine::RectTransform>& pTrans);
    static int ToInt(bool pValue) { return pValue ? 1 : 0; }
    /// pX / pY, or 0 when pY is approximately zero (below 8 x the smallest positive float).
    static float ZeroSafeDivision(float pX, float pY)
    {
        return engine::Mathf::Approximately(pY, 0.0f) ? 0.0f : pX / pY;
    }
    /// Gives pDestination a component of exactly pOriginal's type (added when missing) and copies the listed
    /// public fields (VM_JSON_FIELDS) onto it.
    template <engine::JsonRecord T>
    static engine::Ref<T> CopyComponent(const engine::Ref<T>& pOriginal,
                                        const engine::Ref<engine::GameObject>& pDestination)
    {
        if (!pOriginal || !pDestination) return {};
        const T& original = *pOriginal.Get();
        const std::type_info& exact = typeid(original);
        engine::Ref<T> target;
        for (const engine::Ref<T>& candidate : pDestination->template GetComponents<T>())
            if (const T& existing = *candidate.Get(); typeid(existing) == exact)
            {
                target = candidate;
                break;
            }
        if (!target)
        {
            if (exact != typeid(T))
                throw std::invalid_argument(
                    "CopyComponent: a missing component is added by its exact type only");
            target = pDestination->template AddComponent<T>();
        }
        if (target != pOriginal) engine::CopyListedFields(original, *target);
        return target;
    }
    /// The screen modes worth offering, in the platform's order: landscape, at least 800 pixels wide, one
    /// per size (the first refresh rate of a size stays).
    static std::vector<engine::Resolution> GetAvalibleResolutions();
    /// A new array with the list's elements in order.
    template <class T> static std::vector<T> GetArray(const std::vector<T>& pSourceList)
    {
        return pSourceList;
    }
    /// A new array with the map's values in its enumeration order.
    template <class TMap>
    static std::vector<typename TMap::mapped_type> GetArray(const TMap& pSourceDictionary)
    {
        std::vector<typename TMap::mapped_type> values;
        values.reserve(pSourceDictionary.size());
        for (const auto& entry : pSourceDictionary)
            values.push_back(entry.second);
        return values;
    }
};

} // namespace TolvarEngine
