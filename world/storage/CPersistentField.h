#pragma once

#include <functional>
#include <string>
#include <utility>

#include "engine/core/Math.h"

/// One user setting kept in the settings store: read once when made, written at every assignment.
template <class T> class CPersistentField
{
public:
    using LoadFunction = std::function<T(const std::string&, const T&)>;
    /// Answers whether the store took the value.
    using SaveFunction = std::function<bool(const std::string&, const T&)>;

    CPersistentField(std::string pPrefsName, const LoadFunction& pLoad, SaveFunction pSave, T pDefaultValue)
        : prefsName(std::move(pPrefsName)), saveFunc(std::move(pSave))
    {
        if (pLoad) value = pLoad(prefsName, pDefaultValue);
    }

    const T& Value() const { return value; }
    /// Keeps the value and writes it at once, also when it did not change (a refused write is ignored).
    void Value(const T& pValue)
    {
        value = pValue;
        if (saveFunc) saveFunc(prefsName, value);
    }
    const T& Get() const { return value; }
    void Set(const T& pValue) { Value(pValue); }
    CPersistentField& operator=(const T& pValue)
    {
        Value(pValue);
        return *this;
    }
    operator const T&() const { return value; } // NOLINT(google-explicit-constructor): reads like the value

    const std::string& key() const { return prefsName; }

private:
    std::string prefsName;
    SaveFunction saveFunc;
    T value{};
};

/// Flags are stored as the int 1 or 0.
class CPersistentBool : public CPersistentField<bool>
{
public:
    CPersistentBool(std::string pPrefsName, bool pDefaultValue);
    using CPersistentField<bool>::operator=;
};

class CPersistentInt : public CPersistentField<int>
{
public:
    CPersistentInt(std::string pPrefsName, int pDefaultValue);
    using CPersistentField<int>::operator=;
};

/// A stored float that is not finite, or outside the range when one is given, reads as the default
/// (logged): settings files are outside input.
class CPersistentFloat : public CPersistentField<float>
{
public:
    CPersistentFloat(std::string pPrefsName, float pDefaultValue);
    CPersistentFloat(std::string pPrefsName, float pDefaultValue, float pMin, float pMax);
    using CPersistentField<float>::operator=;
};

class CPersistentString : public CPersistentField<std::string>
{
public:
    CPersistentString(std::string pPrefsName, std::string pDefaultValue);
    using CPersistentField<std::string>::operator=;
};

/// Vectors are stored as three floats under the key + ".x", ".y" and ".z"; one that is not finite
/// makes the whole vector read as the default (logged).
class CPersistentVector3 : public CPersistentField<engine::Vector3>
{
public:
    explicit CPersistentVector3(std::string pPrefsName);
    CPersistentVector3(std::string pPrefsName, engine::Vector3 pDefaultValue);
    using CPersistentField<engine::Vector3>::operator=;
};
