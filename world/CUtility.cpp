/*
 * Stateless helpers that rotate points and facings, list positions around a centre, pack generator
 * states and integers into bits and bytes, and derive light and sounds. The placement rotations
 * all pass through PlacementRotation, which turns a facing and the x and z rotations into one
 * quaternion. Both RotateEDirection overloads step around the same ring of four facings.
 */
#include "world/CUtility.h"

#include <cstdlib>
#include <limits>

#include "framework/utils/CVector3.h"

using engine::Quaternion;
using engine::Vector3;

CPosition3 CUtility::RotatePoint(const CPosition3& pPoint, const Vector3& pAngles)
{
    return pPoint * Quaternion::Euler(pAngles);
}

CPosition3 CUtility::RotatePointAroundPivot(const CPosition3& pPoint, const CPosition3& pPivot,
                                            const Vector3& pAngles)
{
    // Moves the pivot to the origin, rotates, then moves back: (3, 0, 0) turned by 180 degrees
    // about y around (1, 0, 0) goes through (2, 0, 0) and (-2, 0, 0) to (-1, 0, 0).
    return RotatePoint(pPoint - pPivot, pAngles) + pPivot;
}

Vector3 CUtility::RotateVector(const Vector3& pVector, const Vector3& pAngles)
{
    return Quaternion::Euler(pAngles) * pVector;
}

Vector3 CUtility::RotateVectorAroundPivot(const Vector3& pPoint, const Vector3& pPivot,
                                          const Vector3& pAngles)
{
    return pPivot + Quaternion::Euler(pAngles) * (pPoint - pPivot);
}

namespace
{

// The rotation of a placement facing pDirection, or false when it has none.
bool PlacementRotation(EDirection pDirection, ERotation pRotationX, ERotation pRotationZ,
                       Quaternion& pRotation)
{
    // The enum values are used directly as degrees.
    const float x = static_cast<float>(pRotationX);
    const float z = static_cast<float>(pRotationZ);
    switch (pDirection)
    {
    case EDirection::Right:
        pRotation = Quaternion::Euler(x, 90.0f, z);
        return true;
    case EDirection::Left:
        pRotation = Quaternion::Euler(x, 270.0f, z);
        return true;
    case EDirection::Back:
        pRotation = Quaternion::Euler(x, 180.0f, z);
        return true;
    default:
        // Other facings add no turn about y. If both rotations are R0 as well, pRotation stays
        // unwritten and the callers must return their input as it is.
        if (pRotationX == ERotation::R0 && pRotationZ == ERotation::R0) return false;
        pRotation = Quaternion::Euler(x, 0.0f, z);
        return true;
    }
}

} // namespace

CPosition3 CUtility::Rotate2(const CPosition3& pPos, const SDirectionInfo& pDirection)
{
    // Adds the texture's turn to the block's, which Rotate does not do: a block facing Right with
    // texture direction Back is rotated as Left, by 270 degrees.
    const EDirection direction = RotateEDirection(pDirection.blockDirection, pDirection.textureDirection);
    Quaternion rotation;
    if (!PlacementRotation(direction, pDirection.blockRotationX, pDirection.blockRotationZ, rotation))
        return pPos;
    return rotation * pPos;
}

Vector3 CUtility::Rotate(const Vector3& pVec, const SDirectionInfo& pDirection)
{
    Quaternion rotation;
    if (!PlacementRotation(pDirection.blockDirection, pDirection.blockRotationX, pDirection.blockRotationZ,
                           rotation))
        return pVec;
    return rotation * pVec;
}

Vector3 CUtility::Rotate(float pX, float pY, float pZ, const SDirectionInfo& pDirection)
{
    return Rotate(Vector3(pX, pY, pZ), pDirection);
}

Vector3 CUtility::RotateWithOffset(const Vector3& pOffset, float pX, float pY, float pZ,
                                   const SDirectionInfo& pDirection)
{
    return pOffset + Rotate(Vector3(pX, pY, pZ), pDirection);
}

Vector3 CUtility::RotateWithOffset(const Vector3& pOffset, const Vector3& pVec,
                                   const SDirectionInfo& pDirection)
{
    return pOffset + Rotate(pVec, pDirection);
}

namespace
{

// Quarter turns to the right: Front -> Right -> Back -> Left -> Front.
EDirection TurnHorizontal(EDirection pDirection, int pQuarterTurns)
{
    static constexpr EDirection ring[] = {EDirection::Front, EDirection::Right, EDirection::Back,
                                          EDirection::Left};
    for (int i = 0; i < 4; ++i)
    {
        // Left is entry 3, so one turn gives (3 + 1) % 4 = 0, Front. A negative turn count could
        // index before the array, so left turns are passed as three right ones. A direction
        // outside the ring comes back unchanged.
        if (ring[i] == pDirection) return ring[(i + pQuarterTurns) % 4];
    }
    return pDirection;
}

} // namespace

EDirection CUtility::RotateEDirection(EDirection pDirection, EDirection pAngle)
{
    switch (pAngle)
    {
    case EDirection::Right:
        return TurnHorizontal(pDirection, 1);
    case EDirection::Back:
        return TurnHorizontal(pDirection, 2);
    case EDirection::Left:
        return TurnHorizontal(pDirection, 3);
    default:
        return pDirection;
    }
}

EDirection CUtility::RotateEDirection(EDirection pDirection, ERotation pAngle)
{
    switch (pAngle)
    {
    // These angles run the other way round from the EDirection overload: R90 is three right turns
    // and takes Front to Left, while R270 takes it to Right.
    case ERotation::R270:
        return TurnHorizontal(pDirection, 1);
    case ERotation::R180:
        return TurnHorizontal(pDirection, 2);
    case ERotation::R90:
        return TurnHorizontal(pDirection, 3);
    default:
        return pDirection;
    }
}

// Gives the same angles about y as PlacementRotation; the two must stay in step.
float CUtility::ConvertDirectionIntoFloat(EDirection pDirection)
{
    switch (pDirection)
    {
    case EDirection::Back:
        return 180.0f;
    case EDirection::Left:
        return 270.0f;
    case EDirection::Right:
        return 90.0f;
    default:
        return 0.0f;
    }
}

std::vector<CPosition2> CUtility::GetNearPositionsToRange(const CPosition2& pPos, int pRange)
{
    if (pRange == 0) return {pPos};
    // A square of range 2 has 5 * 5 = 25 positions. The product is widened so that doubling a
    // large range does not overflow.
    const std::size_t side = static_cast<std::size_t>(std::abs(2 * static_cast<std::int64_t>(pRange) + 1));
    std::vector<CPosition2> positions;
    if (pRange < 0)
    {
        positions.assign(side * side, CPosition2::zero);
        positions[0] = pPos;
        return positions;
    }
    positions.reserve(side * side);
    positions.push_back(pPos);
    // Goes outward ring by ring, so nearer rings come first in the list. Ring j adds 8j positions:
    // for j = 1, six from the rows and two from the columns.
    for (int j = 1; j <= pRange; ++j)
    {
        for (int k = pPos.x - j; k <= pPos.x + j; ++k)
        {
            positions.emplace_back(k, pPos.y - j);
            positions.emplace_back(k, pPos.y + j);
        }
        // Starts and ends one short of the corners, which the rows above have already added.
        for (int k = pPos.y - j + 1; k <= pPos.y + j - 1; ++k)
        {
            positions.emplace_back(pPos.x - j, k);
            positions.emplace_back(pPos.x + j, k);
        }
    }
    return positions;
}

GeneratorStatus CUtility::GetStatus(const CBitField64& pField, int pIndex)
{
    // Each state takes two bits, low bit first, so index 3 uses bits 6 and 7 and a 64-bit field
    // has room for indices 0 to 31.
    const int low = pField.GetBit(2 * pIndex) ? 1 : 0;
    const int high = pField.GetBit(2 * pIndex + 1) ? 1 : 0;
    return static_cast<GeneratorStatus>(low + 2 * high);
}

// Works on a copy of the field, so the caller has to store the result. States above 2 leave it
// unchanged.
CBitField64 CUtility::SetStatus(CBitField64 pField, int pIndex, GeneratorStatus pValue)
{
    const auto status = static_cast<int>(pValue);
    if (status > 2) return pField;
    pField.SetBit(2 * pIndex, (status & 1) != 0);
    // Both bits are written, which clears the old state: status 2 at index 3 clears bit 6 and sets
    // bit 7, and GetStatus reads 0 + 2 * 1.
    pField.SetBit(2 * pIndex + 1, status == 2);
    return pField;
}

std::array<std::uint8_t, 4> CUtility::IntToByte(std::int32_t pValue)
{
    // Unsigned, so that negative values shift in zeros. The lowest byte comes first: 0x01020304
    // gives 04, 03, 02, 01.
    const auto v = static_cast<std::uint32_t>(pValue);
    return {static_cast<std::uint8_t>(v), static_cast<std::uint8_t>(v >> 8),
            static_cast<std::uint8_t>(v >> 16), static_cast<std::uint8_t>(v >> 24)};
}

std::array<std::uint8_t, 2> CUtility::ShortToByte(std::int16_t pValue)
{
    const auto v = static_cast<std::uint16_t>(pValue);
    return {static_cast<std::uint8_t>(v), static_cast<std::uint8_t>(v >> 8)};
}

float CUtility::ComputeLight(const Vector3& pBlockPos, const Vector3& pChunkPos,
                             std::span<const Vector3> pLights)
{
    if (pLights.empty()) return 0.0f;
    // The block's position is relative to its chunk; the sum puts it in the same space as the
    // lights.
    const Vector3 position = pBlockPos + pChunkPos;
    float nearest = std::numeric_limits<float>::max();
    for (const Vector3& light : pLights)
    {
        const float distance = TolvarEngine::CVector3::Distance3D(position, light);
        if (distance < nearest) nearest = distance;
    }
    // Only the nearest light counts and lights do not add up. Brightness falls by 0.1 per unit:
    // 0.7 at distance 3, and 0 from 10 on.
    const float light = 1.0f - 0.1f * nearest;
    return light >= 0.0f ? light : 0.0f;
}

EPlayerSound CUtility::ConvertDamageTypeToSound(EDamageType pType)
{
    switch (pType)
    {
    case EDamageType::DamageHard:
        return EPlayerSound::DestroyBlockHard;
    case EDamageType::DamageWood:
        return EPlayerSound::DestroyBlockWood;
    // Every damage type other than hard and wood ends up with the soft sound.
    default:
        return EPlayerSound::DestroyBlockSoft;
    }
}
