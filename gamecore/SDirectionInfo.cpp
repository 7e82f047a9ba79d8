/*
 * Turns a block's direction and extra rotations into an engine rotation, and its fields into
 * readable text. The enum lookups return nullptr for values without a name, and NameOf replaces
 * that with the number, so the text can be built for damaged data too.
 */
#include "gamecore/SDirectionInfo.h"

const char* ToString(EDirection pDirection)
{
    switch (pDirection)
    {
    case EDirection::Up:
        return "Up";
    case EDirection::Down:
        return "Down";
    case EDirection::Front:
        return "Front";
    case EDirection::Back:
        return "Back";
    case EDirection::Left:
        return "Left";
    case EDirection::Right:
        return "Right";
    case EDirection::LeftFrontDiag:
        return "LeftFrontDiag";
    case EDirection::LeftBackDiag:
        return "LeftBackDiag";
    case EDirection::RightFrontDiag:
        return "RightFrontDiag";
    case EDirection::RightBackDiag:
        return "RightBackDiag";
    case EDirection::None:
        return "None";
    }
    // Reached when the stored value matches no enumerator, which an enum with a fixed underlying
    // type may legally hold.
    return nullptr;
}

const char* ToString(ERotation pRotation)
{
    switch (pRotation)
    {
    case ERotation::R0:
        return "R0";
    case ERotation::R45:
        return "R45";
    case ERotation::R60:
        return "R60";
    case ERotation::R90:
        return "R90";
    case ERotation::R180:
        return "R180";
    case ERotation::R270:
        return "R270";
    case ERotation::R300:
        return "R300";
    case ERotation::R315:
        return "R315";
    }
    return nullptr;
}

namespace
{

// Cells can hold bytes that name no member (damaged or foreign chunk files); print those as numbers.
std::string NameOf(EDirection pDirection)
{
    const char* name = ToString(pDirection);
    // Building a std::string from nullptr is undefined, hence the test first. A direction byte of
    // 200 prints as "200".
    return name != nullptr ? std::string(name) : std::to_string(static_cast<int>(pDirection));
}

std::string NameOf(ERotation pRotation)
{
    const char* name = ToString(pRotation);
    return name != nullptr ? std::string(name) : std::to_string(static_cast<int>(pRotation));
}

} // namespace

engine::Quaternion SDirectionInfo::GetQuaternion() const
{
    // The enumerator values are degrees, so the cast yields the angle directly: R90 becomes 90.0.
    const float x = static_cast<float>(blockRotationX);
    const float z = static_cast<float>(blockRotationZ);
    float yaw = 0.0f;
    switch (blockDirection)
    {
    case EDirection::Right:
        yaw = 90.0f;
        break;
    case EDirection::Left:
        yaw = 270.0f;
        break;
    case EDirection::Back:
        yaw = 180.0f;
        break;
    // Front, Up, Down, the diagonals, None and unnamed bytes all mean no yaw here.
    default:
        // Without any extra rotation the result is the exact identity, with no angle conversion.
        if (blockRotationX == ERotation::R0 && blockRotationZ == ERotation::R0)
        {
            return engine::Quaternion::identity();
        }
        return engine::Quaternion::Euler(x, 0.0f, z);
    }
    // Only Right, Left and Back get here. Right with both extra rotations at R0 gives Euler(0, 90,
    // 0).
    return engine::Quaternion::Euler(x, yaw, z);
}

std::string SDirectionInfo::ToString() const
{
    return "Block direction: " + NameOf(blockDirection) + ", Texture direction: " + NameOf(textureDirection) +
           ", X rotation: " + NameOf(blockRotationX) + ", Y rotation: " + NameOf(blockRotationZ);
}
