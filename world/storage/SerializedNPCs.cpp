/*
 * Setter halves of the creature record's accessor pairs: each splits an engine vector or
 * quaternion into the flat stored floats.
 */
#include "world/storage/SerializedNPCs.h"

void CSerializedNPC::position(const engine::Vector3& pValue)
{
    x = pValue.x;
    y = pValue.y;
    z = pValue.z;
}

void CSerializedNPC::rotation(const engine::Quaternion& pValue)
{
    rx = pValue.x;
    ry = pValue.y;
    rz = pValue.z;
    rw = pValue.w;
}

void CSerializedNPC::velocity(const engine::Vector3& pValue)
{
    vx = pValue.x;
    vy = pValue.y;
    vz = pValue.z;
}
