/*
 * Supplies the load and save functions for settings held as bool, int, float, string and vector,
 * and hands them to the base template, which runs the load once in its constructor and the save at
 * each assignment. Floats and vectors are checked on the way in only: ReadFloat and LoadVector log
 * a bad stored value and answer the default. The save functions here answer true whatever the
 * store does.
 */
#include "world/storage/CPersistentField.h"

#include <cmath>
#include <limits>

#include "engine/core/Log.h"
#include "engine/platform/Prefs.h"

using engine::Prefs;

namespace
{
// Both ends of the range count as inside: with 0 to 1, a stored 1 is kept and 1.5 reads as the
// default. The default itself is not checked against the range.
float ReadFloat(const std::string& pKey, float pDefault, float pMin, float pMax)
{
    const float value = Prefs::GetFloat(pKey, pDefault);
    if (std::isfinite(value) && value >= pMin && value <= pMax) return value;
    engine::log::Warning("Setting " + pKey + " = " + std::to_string(value) + " is outside " + std::to_string(pMin) +
                             " .. " + std::to_string(pMax) + ", the default " + std::to_string(pDefault) + " is used",
                         "CPersistentFloat");
    return pDefault;
}
} // namespace

// The default goes to the store as 1 or 0, and any stored number other than 0 reads as true, so 2
// is true as well.
CPersistentBool::CPersistentBool(std::string pPrefsName, bool pDefaultValue)
    : CPersistentField<bool>(
          std::move(pPrefsName),
          [](const std::string& pKey, const bool& pDefault) { return Prefs::GetInt(pKey, pDefault ? 1 : 0) != 0; },
          [](const std::string& pKey, const bool& pValue) {
              Prefs::SetInt(pKey, pValue ? 1 : 0);
              return true;
          },
          pDefaultValue)
{
}

CPersistentInt::CPersistentInt(std::string pPrefsName, int pDefaultValue)
    : CPersistentField<int>(
          std::move(pPrefsName), [](const std::string& pKey, const int& pDefault) { return Prefs::GetInt(pKey, pDefault); },
          [](const std::string& pKey, const int& pValue) {
              Prefs::SetInt(pKey, pValue);
              return true;
          },
          pDefaultValue)
{
}

// With the whole float range as limits only values that are not finite are refused. The lower
// limit must be lowest(): min() is the smallest positive normal float and would refuse zero and
// negatives.
CPersistentFloat::CPersistentFloat(std::string pPrefsName, float pDefaultValue)
    : CPersistentFloat(std::move(pPrefsName), pDefaultValue, std::numeric_limits<float>::lowest(),
                       std::numeric_limits<float>::max())
{
}

// The range is captured for loading only. An assigned value outside it is stored as given, and
// reads as the default when the setting is made again.
CPersistentFloat::CPersistentFloat(std::string pPrefsName, float pDefaultValue, float pMin, float pMax)
    : CPersistentField<float>(
          std::move(pPrefsName),
          [pMin, pMax](const std::string& pKey, const float& pDefault) { return ReadFloat(pKey, pDefault, pMin, pMax); },
          [](const std::string& pKey, const float& pValue) {
              Prefs::SetFloat(pKey, pValue);
              return true;
          },
          pDefaultValue)
{
}

CPersistentString::CPersistentString(std::string pPrefsName, std::string pDefaultValue)
    : CPersistentField<std::string>(
          std::move(pPrefsName),
          [](const std::string& pKey, const std::string& pDefault) { return Prefs::GetString(pKey, pDefault); },
          [](const std::string& pKey, const std::string& pValue) {
              Prefs::SetString(pKey, pValue);
              return true;
          },
          std::move(pDefaultValue))
{
}

namespace
{
// Components are read one by one, each with its own default. With x = 3 and z = 5 stored, no ".y"
// and a default of (0, 1, 0), the result is (3, 1, 5).
engine::Vector3 LoadVector(const std::string& pKey, const engine::Vector3& pDefault)
{
    const engine::Vector3 value(Prefs::GetFloat(pKey + ".x", pDefault.x), Prefs::GetFloat(pKey + ".y", pDefault.y),
                                Prefs::GetFloat(pKey + ".z", pDefault.z));
    if (std::isfinite(value.x) && std::isfinite(value.y) && std::isfinite(value.z)) return value;
    engine::log::Warning("Setting " + pKey + " is not a finite vector, the default is used", "CPersistentVector3");
    return pDefault;
}

bool SaveVector(const std::string& pKey, const engine::Vector3& pValue)
{
    Prefs::SetFloat(pKey + ".x", pValue.x);
    Prefs::SetFloat(pKey + ".y", pValue.y);
    Prefs::SetFloat(pKey + ".z", pValue.z);
    return true;
}
} // namespace

CPersistentVector3::CPersistentVector3(std::string pPrefsName)
    : CPersistentVector3(std::move(pPrefsName), engine::Vector3(0.0f, 0.0f, 0.0f))
{
}

CPersistentVector3::CPersistentVector3(std::string pPrefsName, engine::Vector3 pDefaultValue)
    : CPersistentField<engine::Vector3>(std::move(pPrefsName), LoadVector, SaveVector, pDefaultValue)
{
}
