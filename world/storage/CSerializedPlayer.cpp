/*
 * Empties the record's item lists and copies engine vectors and quaternions into its plain floats.
 */
#include "world/storage/CSerializedPlayer.h"

// Position, rotations, health, food, armour and the selected slot keep their values.
CSerializedPlayer& CSerializedPlayer::Init()
{
    inventoryItemsKeys.clear();
    inventoryItemsValues.clear();
    bottomBarItems.fill(EBlockType::None);
    return *this;
}

void CSerializedPlayer::position(const engine::Vector3& pValue)
{
    x = pValue.x;
    y = pValue.y;
    z = pValue.z;
}

void CSerializedPlayer::rotation(const engine::Quaternion& pValue)
{
    rx = pValue.x;
    ry = pValue.y;
    rz = pValue.z;
    rw = pValue.w;
}

void CSerializedPlayer::cameraRotation(const engine::Quaternion& pValue)
{
    crx = pValue.x;
    cry = pValue.y;
    crz = pValue.z;
    crw = pValue.w;
}
