#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "blocks/EDamageType.h"
#include "engine/core/Math.h"
#include "engine/core/Strings.h"
#include "engine/scene/Ref.h"
#include "world/CBitField64.h"
#include "world/CEnumMembers.h"
#include "gamecore/CPosition2.h"
#include "gamecore/CPosition3.h"
#include "gamecore/EDirection.h"
#include "gamecore/ERotation.h"
#include "world/GeneratorStatus.h"
#include "gamecore/SDirectionInfo.h"
#include "world/services/DamagedObjectInfo.h"
#include "world/services/EPlayerSound.h"
#include "world/services/IDamageableBlocks.h"

namespace engine
{
class Collision;
class GameObject;
struct RaycastHit;
} // namespace engine

/// Shared helpers of the voxel game: turning points and directions by a block's placement,
/// column rings, two-bit statuses, byte order, torch light and small list and table helpers.
class CUtility
{
public:
    static constexpr engine::Vector3 rotateYPlus90{0.0f, 90.0f, 0.0f};
    static constexpr engine::Vector3 rotateYPlus180{0.0f, 180.0f, 0.0f};
    static constexpr engine::Quaternion QuaternionIdentity{0.0f, 0.0f, 0.0f, 1.0f};
    /// A ray hit with every field empty.
    static const engine::RaycastHit emptyHit;

    /// The point scaled by the rounded components of the rotation of pAngles (degrees); see
    /// CPosition3 * Quaternion.
    static CPosition3 RotatePoint(const CPosition3& pPoint, const engine::Vector3& pAngles);
    static CPosition3 RotatePointAroundPivot(const CPosition3& pPoint, const CPosition3& pPivot,
                                             const engine::Vector3& pAngles);
    /// The vector rotated by Euler angles in degrees.
    static engine::Vector3 RotateVector(const engine::Vector3& pVector, const engine::Vector3& pAngles);
    static engine::Vector3 RotateVectorAroundPivot(const engine::Vector3& pPoint,
                                                   const engine::Vector3& pPivot,
                                                   const engine::Vector3& pAngles);

    /// Cell offset of a multi-cell part turned by the placement; the block direction is first
    /// turned by the texture direction.
    static CPosition3 Rotate2(const CPosition3& pPos, const SDirectionInfo& pDirection);
    /// The vector turned by the placement; unrotated placements return it untouched.
    static engine::Vector3 Rotate(const engine::Vector3& pVec, const SDirectionInfo& pDirection);
    static engine::Vector3 Rotate(float pX, float pY, float pZ, const SDirectionInfo& pDirection);
    static engine::Vector3 RotateWithOffset(const engine::Vector3& pOffset, float pX, float pY, float pZ,
                                            const SDirectionInfo& pDirection);
    static engine::Vector3 RotateWithOffset(const engine::Vector3& pOffset, const engine::Vector3& pVec,
                                            const SDirectionInfo& pDirection);

    /// Turns a horizontal direction by Right, Back or Left; anything else is returned unchanged.
    static EDirection RotateEDirection(EDirection pDirection, EDirection pAngle);
    /// Turns a horizontal direction by R270, R180 or R90; anything else is returned unchanged.
    static EDirection RotateEDirection(EDirection pDirection, ERotation pAngle);
    /// Yaw in degrees of a block facing that way: Back 180, Left 270, Right 90, else 0.
    static float ConvertDirectionIntoFloat(EDirection pDirection);

    /// What a hit struck: the player when the object carries the player's manager, else a creature,
    /// else the block of the cell point - normal / 20 (rounded half to even), else none.
    static DamagedObjectInfo GetDamagedObjectInfo(const engine::Vector3& pPoint,
                                                  const engine::Vector3& pNormal,
                                                  const engine::Ref<engine::GameObject>& pObject,
                                                  IDamageableBlocks* pWorld);
    /// From the first contact; warns when there are more and pEnableWarning is set.
    static DamagedObjectInfo GetDamagedObjectInfo(const engine::Collision& pCollision,
                                                  IDamageableBlocks* pWorld, bool pEnableWarning);
    static DamagedObjectInfo GetDamagedObjectInfo(const engine::RaycastHit& pHit, IDamageableBlocks* pWorld);
    /// The cell a hit at pPoint with surface normal pNormal lies in.
    static CPosition3 GetHitCell(const engine::Vector3& pPoint, const engine::Vector3& pNormal);

    /// pPos first, then ring after ring outwards up to pRange: (2r + 1)^2 columns.
    static std::vector<CPosition2> GetNearPositionsToRange(const CPosition2& pPos, int pRange);

    /// Two-bit status at pIndex (0..31).
    static GeneratorStatus GetStatus(const CBitField64& pField, int pIndex);
    /// The field with the status at pIndex (0..31) set; a status above 2 leaves it unchanged.
    static CBitField64 SetStatus(CBitField64 pField, int pIndex, GeneratorStatus pValue);

    /// Little-endian bytes of the value.
    static std::array<std::uint8_t, 4> IntToByte(std::int32_t pValue);
    static std::array<std::uint8_t, 2> ShortToByte(std::int16_t pValue);

    /// Torch light of a block: 1 at a torch, falling by 0.1 per block to 0 at 10 blocks; 0 with no torch.
    static float ComputeLight(const engine::Vector3& pBlockPos, const engine::Vector3& pChunkPos,
                              std::span<const engine::Vector3> pLights);

    /// Break sound of a damage material.
    static EPlayerSound ConvertDamageTypeToSound(EDamageType pType);

    /// A table of the pairs, added from the last index down to the first. Throws
    /// std::invalid_argument for unequal counts or a repeated key.
    template <typename TComparer, typename TKey, typename TValue>
    static std::unordered_map<TKey, TValue, TComparer, TComparer>
    CreateDictionary(std::span<const TKey> pKeys, std::span<const TValue> pValues, TComparer pComparer = {})
    {
        if (pKeys.size() != pValues.size()) throw std::invalid_argument("Key count not equal to value count");
        std::unordered_map<TKey, TValue, TComparer, TComparer> table(pKeys.size(), pComparer, pComparer);
        for (std::size_t i = pKeys.size(); i-- > 0;)
        {
            if (!table.emplace(pKeys[i], pValues[i]).second)
                throw std::invalid_argument("An item with the same key has already been added");
        }
        return table;
    }

    /// Empties both lists and appends the table's pairs in its order.
    template <typename TMap, typename TKey, typename TValue>
    static void GetListsFromDictionary(const TMap& pTable, std::vector<TKey>& pKeys,
                                       std::vector<TValue>& pValues)
    {
        pKeys.clear();
        pValues.clear();
        for (const auto& [key, value] : pTable)
        {
            pKeys.push_back(key);
            pValues.push_back(value);
        }
    }

    /// New key and value arrays of the table's size, in the table's order.
    template <typename TMap, typename TKey, typename TValue>
    static void GetArraysFromDictionary(const TMap& pTable, std::vector<TKey>& pKeys,
                                        std::vector<TValue>& pValues)
    {
        pKeys = std::vector<TKey>();
        pValues = std::vector<TValue>();
        GetListsFromDictionary(pTable, pKeys, pValues);
    }

    /// The member of that name, letter case ignored. Throws std::invalid_argument for an unknown name.
    template <typename T> static T ParseEnum(std::string_view pName)
    {
        for (const auto& [value, name] : CEnumMembers<T>::Get())
        {
            if (engine::strings::EqualsIgnoreCase(name, pName)) return value;
        }
        throw std::invalid_argument("Requested value '" + std::string(pName) + "' was not found");
    }

    /// Appends pValue while pSize >= the count: a shorter list ends with pSize + 1 entries.
    template <typename T> static void Resize(std::vector<T>& pList, int pSize, const T& pValue)
    {
        while (pSize >= 0 && static_cast<std::size_t>(pSize) >= pList.size())
            pList.push_back(pValue);
    }

    /// The entry, or the zero value for an index outside the list.
    template <typename T> static T SafeGet(const std::vector<T>& pList, int pIndex)
    {
        if (pIndex < 0 || static_cast<std::size_t>(pIndex) >= pList.size()) return T{};
        return pList[static_cast<std::size_t>(pIndex)];
    }

    /// Grows the list with zero values as needed, then stores the value. Throws std::out_of_range
    /// naming "pIndex" for a negative index.
    template <typename T> static void SafeSet(std::vector<T>& pList, int pIndex, const T& pValue)
    {
        if (pIndex < 0) throw std::out_of_range("pIndex");
        if (static_cast<std::size_t>(pIndex) >= pList.size())
            pList.resize(static_cast<std::size_t>(pIndex) + 1);
        pList[static_cast<std::size_t>(pIndex)] = pValue;
    }
};
