#pragma once

#include "framework/input/CConfigFolder.h"
#include "framework/input/CSettingsWrapper.h"
#include "framework/threading/CEvent.h"

#include "engine/core/Json.h"

#include <concepts>
#include <filesystem>
#include <string>

namespace TolvarEngine
{

/// A group of settings sets kept in "Config/Graphics.json": the applied values and a pending copy that
/// collects changes until ApplyChanges. T is the concrete wrapper, a JSON record of its sets. Main thread
/// only.
template <class T> class CSettings
{
    static_assert(std::derived_from<T, CSettingsWrapper<T>>);

public:
    virtual ~CSettings() = default;

    /// The pending copy the options screen edits.
    T& CurrentChanges() { return currentChanges; }
    /// The applied values.
    T& SettingsData() { return settingsData; }
    /// Raised with the applied values after ApplyChanges.
    CEvent<const T&> OnApply;
    std::string configFileName = "Graphics.json";

    void Init()
    {
        TryLoadFromFile();
        ResetCurrentChanges();
    }

    /// Applies the pending copy, tells the listeners, writes the file and starts a fresh pending copy.
    void ApplyChanges()
    {
        settingsData.Apply(currentChanges);
        if (OnApply.HasSubscribers()) OnApply.Raise(settingsData);
        SaveToFile();
        ResetCurrentChanges();
    }
    void DiscardChanges() { currentChanges.Clone(settingsData); }
    void ResetCurrentChanges() { currentChanges.Clone(settingsData); }

    /// One applied set back to its defaults; the pending copy follows.
    void LoadDefaults(CSettingsDataBase& pDataSet)
    {
        settingsData.LoadDefaults(pDataSet);
        ResetCurrentChanges();
    }
    /// One applied set back to its defaults, written to the file.
    void InitDefaults(CSettingsDataBase& pDataSet)
    {
        settingsData.LoadDefaults(pDataSet);
        SaveToFile();
    }
    /// Every set back to its defaults, written to the file.
    void InitDefaults()
    {
        settingsData.LoadAllDefaults();
        SaveToFile();
    }

    /// Reads the file into the applied values and applies them; a missing or damaged file (kept aside)
    /// gives the defaults, written anew.
    void TryLoadFromFile()
    {
        bool exists = false;
        const std::optional<std::string> text = CConfigFolder::ReadObjectText(GetPathToConfigFile(), exists);
        if (text)
        {
            T loaded{};
            engine::FromJson(*engine::ParseJson(*text), loaded);
            settingsData = std::move(loaded);
        }
        else
            InitDefaults();
        settingsData.ApplyAll();
        currentChanges = T{};
    }

    void SaveToFile() { CConfigFolder::Write(GetPathToConfigFile(), engine::ToJsonText(settingsData)); }

    std::filesystem::path GetPathToConfigFile() const { return CConfigFolder::PathTo(configFileName); }

private:
    T currentChanges{};
    T settingsData{};
};

} // namespace TolvarEngine
