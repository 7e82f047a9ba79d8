/*
 * Keeps parameters of four types as plain floats in one map keyed by the hash of the name.
 * AddParameter has to run before an id can be read or written, because Set and Get look the id up
 * and compare the stored type first. Both hand a miss to ReportMismatch, which tells an unknown id
 * from a wrong type.
 */
#include "engine/anim/AnimatorParameters.h"

#include "engine/core/Log.h"

namespace engine
{
int AnimatorParameters::StringToHash(std::string_view pName)
{
    // FNV-1a: cheap, stable across runs and platforms, so ids may be kept in tables.
    std::uint32_t hash = 2166136261u;
    for (const char c : pName)
    {
        // The cast matters where char is signed: a byte above 127 would sign-extend and flip the
        // upper 24 bits too, giving another id for the same name.
        hash ^= static_cast<std::uint8_t>(c);
        hash *= 16777619u;
    }
    return static_cast<int>(hash);
}

void AnimatorParameters::AddParameter(std::string_view pName, AnimatorParameterType pType, float pDefault)
{
    // A trigger starts unset whatever default is passed. Adding a name again replaces its type and
    // value.
    mValues[StringToHash(pName)] =
        Value{pType, pType == AnimatorParameterType::Trigger ? 0.0f : pDefault, std::string(pName)};
}

void AnimatorParameters::Set(int pId, AnimatorParameterType pType, float pValue)
{
    const auto it = mValues.find(pId);
    if (it == mValues.end() || it->second.type != pType)
    {
        ReportMismatch(pId, pType);
        return;
    }
    it->second.value = pValue;
}

float AnimatorParameters::Get(int pId, AnimatorParameterType pType) const
{
    const auto it = mValues.find(pId);
    if (it == mValues.end() || it->second.type != pType)
    {
        ReportMismatch(pId, pType);
        return 0.0f;
    }
    return it->second.value;
}

void AnimatorParameters::ReportMismatch(int pId, AnimatorParameterType pType) const
{
    // Indexing inserts false for an id seen for the first time, so the map has to be mutable in
    // this const method.
    if (mReported[pId]) return;
    mReported[pId] = true;
    const auto it = mValues.find(pId);
    if (it == mValues.end())
        log::Warning("Animator parameter with id " + std::to_string(pId) + " does not exist", "Animator");
    else
        log::Warning("Animator parameter \"" + it->second.name + "\" is not of type " +
                         std::to_string(static_cast<int>(pType)),
                     "Animator");
}
} // namespace engine
