#pragma once
// The parameters of an animation state machine (trigger, bool, int, float), addressed by name or by id.
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

namespace engine
{
enum class AnimatorParameterType : std::uint8_t
{
    Float = 1,
    Int = 3,
    Bool = 4,
    Trigger = 9,
};

/// A state machine's parameter table. Parameters are declared with their type and default; setting an
/// undeclared id, or one of another type, is logged once per id and ignored, as is reading one (default 0).
class AnimatorParameters
{
public:
    /// The id of a parameter name: a 32-bit hash of its UTF-8 bytes, the same in every run.
    static int StringToHash(std::string_view pName);

    void AddParameter(std::string_view pName, AnimatorParameterType pType, float pDefault = 0.0f);
    bool HasParameter(int pId) const { return mValues.contains(pId); }

    void SetFloat(int pId, float pValue) { Set(pId, AnimatorParameterType::Float, pValue); }
    void SetInteger(int pId, int pValue) { Set(pId, AnimatorParameterType::Int, static_cast<float>(pValue)); }
    void SetBool(int pId, bool pValue) { Set(pId, AnimatorParameterType::Bool, pValue ? 1.0f : 0.0f); }
    void SetTrigger(int pId) { Set(pId, AnimatorParameterType::Trigger, 1.0f); }
    void ResetTrigger(int pId) { Set(pId, AnimatorParameterType::Trigger, 0.0f); }
    float GetFloat(int pId) const { return Get(pId, AnimatorParameterType::Float); }
    int GetInteger(int pId) const { return static_cast<int>(Get(pId, AnimatorParameterType::Int)); }
    bool GetBool(int pId) const { return Get(pId, AnimatorParameterType::Bool) != 0.0f; }
    /// Whether the trigger is set (a transition that uses it resets it).
    bool GetTrigger(int pId) const { return Get(pId, AnimatorParameterType::Trigger) != 0.0f; }

    void SetFloat(std::string_view pName, float pValue) { SetFloat(StringToHash(pName), pValue); }
    void SetInteger(std::string_view pName, int pValue) { SetInteger(StringToHash(pName), pValue); }
    void SetBool(std::string_view pName, bool pValue) { SetBool(StringToHash(pName), pValue); }
    void SetTrigger(std::string_view pName) { SetTrigger(StringToHash(pName)); }
    void ResetTrigger(std::string_view pName) { ResetTrigger(StringToHash(pName)); }
    float GetFloat(std::string_view pName) const { return GetFloat(StringToHash(pName)); }
    int GetInteger(std::string_view pName) const { return GetInteger(StringToHash(pName)); }
    bool GetBool(std::string_view pName) const { return GetBool(StringToHash(pName)); }

private:
    struct Value
    {
        AnimatorParameterType type;
        float value;
        std::string name;
    };

    void Set(int pId, AnimatorParameterType pType, float pValue);
    float Get(int pId, AnimatorParameterType pType) const;
    void ReportMismatch(int pId, AnimatorParameterType pType) const;

    std::unordered_map<int, Value> mValues;
    mutable std::unordered_map<int, bool> mReported;
};
} // namespace engine
