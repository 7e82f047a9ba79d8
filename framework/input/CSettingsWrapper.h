#pragma once

#include "framework/input/CSettingsDataBase.h"

#include "engine/core/Log.h"

#include <vector>

namespace TolvarEngine
{

/// The data sets of one settings file; T is the concrete wrapper itself, whose listed JSON fields are the
/// sets written to the file.
template <class T> class CSettingsWrapper
{
public:
    virtual ~CSettingsWrapper() = default;

    /// The wrapper's own sets, in order (pointers into this object, so asked afresh after every copy).
    virtual std::vector<CSettingsDataBase*> GetDataSets() = 0;
    /// Takes over the values of the pending copy.
    virtual void Apply(const T& pCurrentSettings) = 0;
    /// Copies every value from another wrapper.
    virtual void Clone(const T& pFrom) = 0;

    /// Apply of every set, in order.
    void ApplyAll()
    {
        for (CSettingsDataBase* set : GetDataSets())
            set->Apply();
    }
    /// The set's defaults, applied.
    void LoadDefaults(CSettingsDataBase& pCurrentSettings)
    {
        pCurrentSettings.LoadDefaults();
        pCurrentSettings.Apply();
    }
    void LoadAllDefaults()
    {
        for (CSettingsDataBase* set : GetDataSets())
            LoadDefaults(*set);
        engine::log::Info("Load & Save", "CSettingsWrapper");
    }
};

} // namespace TolvarEngine
