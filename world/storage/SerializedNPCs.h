/*
 * Keeps creatures as flat numbers that go to and from a JSON file. Setters split engine vectors
 * into single floats and the getters of the same name rebuild them. Save writes the whole list,
 * and Load builds a separate object instead of refilling an existing one.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "world/storage/JsonSerializableBase.h"

/// One creature as stored: its type and moving state by number, health, armour and body state.
struct CSerializedNPC
{
    int type = 0;
    std::int16_t health = 0;
    std::int16_t armor = 0;
    int state = 0;
    float x = 0.0f, y = 0.0f, z = 0.0f;
    // The default 0, 0, 0, 1 is the identity quaternion, so a record whose rotation was never set
    // is unrotated.
    float rx = 0.0f, ry = 0.0f, rz = 0.0f, rw = 1.0f;
    float vx = 0.0f, vy = 0.0f, vz = 0.0f;
    bool climb = false;

    engine::Vector3 position() const { return {x, y, z}; }
    void position(const engine::Vector3& pValue);
    engine::Quaternion rotation() const { return {rx, ry, rz, rw}; }
    void rotation(const engine::Quaternion& pValue);
    engine::Vector3 velocity() const { return {vx, vy, vz}; }
    void velocity(const engine::Vector3& pValue);

    friend bool operator==(const CSerializedNPC&, const CSerializedNPC&) = default;
    VM_JSON_FIELDS(CSerializedNPC, type, health, armor, state, x, y, z, rx, ry, rz, rw, vx, vy, vz, climb)
};

/// The "NPC" file: every active creature in the creature manager's order.
class SerializedNPCs : public JsonSerializableBase
{
public:
    std::vector<CSerializedNPC> npcs;

    VM_JSON_FIELDS(SerializedNPCs, npcs)

    SerializedNPCs& Init()
    {
        npcs.clear();
        return *this;
    }

    void Save(const std::string& pFilePath) const override { SaveToJson(*this, pFilePath); }
    // The caller owns the result and must check it: an empty file gives null, not an empty list.
    static std::unique_ptr<SerializedNPCs> Load(const std::string& pFilePath)
    {
        return LoadFromJson<SerializedNPCs>(pFilePath);
    }
};
