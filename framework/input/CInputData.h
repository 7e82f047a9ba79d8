#pragma once

#include "engine/core/Json.h"
#include "engine/input/KeyCode.h"

#include <map>
#include <string>

namespace TolvarEngine
{

/// The two keys of an axis; KeyCode::None means no key on that side.
struct CInputAxis
{
    engine::KeyCode Positive = engine::KeyCode::None;
    engine::KeyCode Negative = engine::KeyCode::None;

    CInputAxis Clone() const { return *this; }
    friend bool operator==(const CInputAxis&, const CInputAxis&) = default;

    VM_JSON_FIELDS(CInputAxis, Positive, Negative)
};

/// The live key bindings by id. The tables are values: a copy (and Clone) owns its own tables, so a snapshot
/// is not changed by later rebinding. Tables keep id order, which is also the order they are written in.
class CInputData
{
public:
    virtual ~CInputData() = default;

    /// Button id to its key.
    std::map<int, engine::KeyCode> Buttons;
    /// Axis id to its two keys.
    std::map<int, CInputAxis> Axis;
    /// Axis id to the name of a platform input axis.
    std::map<int, std::string> PlatformAxis;
    bool MouseInvert = false;
    float MouseSensitivity = 1.0f;
};

/// The file form of the bindings ("Input.json"); a game's serializer may derive and list more fields.
class CInputDataSerializer
{
public:
    struct SButtonSerializer
    {
        int Key = 0;
        engine::KeyCode Value = engine::KeyCode::None;
        VM_JSON_FIELDS(SButtonSerializer, Key, Value)
    };
    struct SAxisSerializer
    {
        int Key = 0;
        CInputAxis Value;
        VM_JSON_FIELDS(SAxisSerializer, Key, Value)
    };
    struct SPlatformAxisSerializer
    {
        int Key = 0;
        std::string Value;
        VM_JSON_FIELDS(SPlatformAxisSerializer, Key, Value)
    };

    virtual ~CInputDataSerializer() = default;

    bool MouseInvert = false;
    float MouseSensitivity = 1.0f;
    std::vector<SButtonSerializer> Buttons;
    std::vector<SAxisSerializer> Axis;
    std::vector<SPlatformAxisSerializer> PlatformAxis;

    VM_JSON_FIELDS(CInputDataSerializer, MouseInvert, MouseSensitivity, Buttons, Axis, PlatformAxis)
};

} // namespace TolvarEngine
