#pragma once

#include "framework/input/CConfigFolder.h"
#include "framework/input/CInputData.h"

#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/input/Cursor.h"
#include "engine/input/Input.h"

#include <algorithm>
#include <concepts>
#include <filesystem>
#include <optional>
#include <string>

namespace TolvarEngine
{

/// Key bindings by integer id (buttons, two-key axes, named platform axes) with mouse inversion and
/// sensitivity, kept in "Config/Input.json". A game derives from it with its own data and file types, its
/// default bindings and its sensitivity bounds. Main thread only.
template <class TData, class TSerializer> class CInputBase
{
    static_assert(std::derived_from<TData, CInputData>);
    static_assert(std::derived_from<TSerializer, CInputDataSerializer>);

public:
    enum class EInputType
    {
        Buttons = 0,
        Axis = 1,
        PlatformAxis = 2
    };

    static constexpr const char* settingsFileName = "Input.json";

    virtual ~CInputBase() = default;

    void Init() { LoadData(); }

    float MouseSensitivity() const { return inputData.MouseSensitivity; }
    bool MouseInvert() const { return inputData.MouseInvert; }
    void SetMouseInvert(bool pState) { inputData.MouseInvert = pState; }
    /// Clamped to the game's bounds.
    void SetMouseSensitivity(float pValue)
    {
        inputData.MouseSensitivity = std::clamp(pValue, GetMinSensitivity(), GetMaxSensitivity());
    }

    /// The bound key is held; false (logged) without binding.
    bool GetKey(int pKeyId) const
    {
        return Query(pKeyId, [](engine::KeyCode k) { return engine::Input::GetKey(k); });
    }
    bool GetKeyDown(int pKeyId) const
    {
        return Query(pKeyId, [](engine::KeyCode k) { return engine::Input::GetKeyDown(k); });
    }
    bool GetKeyUp(int pKeyId) const
    {
        return Query(pKeyId, [](engine::KeyCode k) { return engine::Input::GetKeyUp(k); });
    }
    /// Held, went down or went up this frame.
    bool GetKeyAny(int pKeyId) const
    {
        return Query(pKeyId,
                     [](engine::KeyCode k) {
                         return engine::Input::GetKey(k) || engine::Input::GetKeyDown(k) ||
                                engine::Input::GetKeyUp(k);
                     });
    }

    /// A two-key axis: -1 while the negative key is held (also with both held), else 1 while the positive
    /// key is held, else 0. Else the named platform axis's raw value; else 0 (logged).
    float GetAxisRaw(int pAxis) const
    {
        if (const auto it = inputData.Axis.find(pAxis); it != inputData.Axis.end())
        {
            if (Held(it->second.Negative)) return -1.0f;
            return Held(it->second.Positive) ? 1.0f : 0.0f;
        }
        if (const auto it = inputData.PlatformAxis.find(pAxis); it != inputData.PlatformAxis.end())
            return engine::Input::GetAxisRaw(it->second);
        engine::log::Error("Axis s id " + std::to_string(pAxis) + " není definována v Input Manageru",
                           "CInputBase");
        return 0.0f;
    }

    /// The button's key; None without binding (not logged).
    engine::KeyCode GetKeyCode(int pKeyId) const
    {
        const auto it = inputData.Buttons.find(pKeyId);
        return it == inputData.Buttons.end() ? engine::KeyCode::None : it->second;
    }
    /// The axis's positive or negative key; None without the axis.
    engine::KeyCode GetKeyCode(int pKeyId, bool pPositive) const
    {
        const auto it = inputData.Axis.find(pKeyId);
        if (it == inputData.Axis.end()) return engine::KeyCode::None;
        return pPositive ? it->second.Positive : it->second.Negative;
    }

    /// Binds the key to the button and takes it from every other binding; an unknown button is logged.
    void ChangeButtonKey(int pButton, engine::KeyCode pKeyCode)
    {
        if (!inputData.Buttons.contains(pButton))
        {
            HaveBinding(pButton); // logs the unknown id
            return;
        }
        FlushKey(pKeyCode);
        inputData.Buttons[pButton] = pKeyCode;
    }

    /// Rebinds the given sides (positive first), each key taken from every other binding.
    void ChangeAxis(int pId, std::optional<engine::KeyCode> pPositiveKeyCode = std::nullopt,
                    std::optional<engine::KeyCode> pNegativeKeyCode = std::nullopt)
    {
        if (!inputData.Axis.contains(pId))
        {
            engine::log::Warning("Axis s id " + std::to_string(pId) + " neexistuje", "CInputBase");
            return;
        }
        if (pPositiveKeyCode)
        {
            FlushKey(*pPositiveKeyCode);
            inputData.Axis[pId].Positive = *pPositiveKeyCode;
        }
        if (pNegativeKeyCode)
        {
            FlushKey(*pNegativeKeyCode);
            inputData.Axis[pId].Negative = *pNegativeKeyCode;
        }
    }

    void AddButton(int pid, engine::KeyCode pKeyCode)
    {
        if (!inputData.Buttons.try_emplace(pid, pKeyCode).second) LogDuplicate("button", pid);
    }
    void AddAxis(int pAxisId, engine::KeyCode pNegativeKey, engine::KeyCode pPositiveKey)
    {
        if (!inputData.Axis.try_emplace(pAxisId, CInputAxis{pPositiveKey, pNegativeKey}).second)
            LogDuplicate("axis", pAxisId);
    }
    void AddPlatformAxis(int pAxisId, std::string pPlatformAxis)
    {
        if (!inputData.PlatformAxis.try_emplace(pAxisId, std::move(pPlatformAxis)).second)
            LogDuplicate("axis", pAxisId);
    }

    /// Fresh bindings from the game's defaults, written to the file.
    void SetupDefaults()
    {
        inputData = TData{};
        SetupDefaults(EInputType::Buttons);
        SetupDefaults(EInputType::Axis);
        SetupDefaults(EInputType::PlatformAxis);
        SaveData();
    }

    /// Writes the live bindings and makes them the state DiscardSettings returns to.
    void SaveChanges()
    {
        SaveData();
        SaveDefaults();
    }

    /// Back to the last saved or loaded bindings, mouse values and tables alike.
    void DiscardSettings()
    {
        inputData = defaultSettings;
        SaveDefaults();
    }

    /// Whether the platform cursor is locked. Setting it is the look component's business, not this table's.
    bool LockCursor() const { return engine::Cursor::lockState() == engine::CursorLockMode::Locked; }
    void LockCursor(bool) {}

    std::filesystem::path GetPathToConfigFile() const { return CConfigFolder::PathTo(settingsFileName); }

    const TData& InputData() const { return inputData; }

protected:
    CInputBase() = default;

    /// Takes the extra fields of the file record; the base copies the two mouse values.
    virtual void LoadAditionalData(const TSerializer& pHelper)
    {
        inputData.MouseSensitivity = pHelper.MouseSensitivity;
        inputData.MouseInvert = pHelper.MouseInvert;
    }
    /// The file record of the live bindings.
    virtual TSerializer GetCurrentHelper() const
    {
        TSerializer helper;
        helper.MouseInvert = inputData.MouseInvert;
        helper.MouseSensitivity = inputData.MouseSensitivity;
        for (const auto& [id, key] : inputData.Buttons)
            helper.Buttons.push_back({id, key});
        for (const auto& [id, axis] : inputData.Axis)
            helper.Axis.push_back({id, axis});
        for (const auto& [id, name] : inputData.PlatformAxis)
            helper.PlatformAxis.push_back({id, name});
        return helper;
    }
    virtual float GetMinSensitivity() const = 0;
    virtual float GetMaxSensitivity() const = 0;
    /// Adds the game's default bindings of one kind with AddButton, AddAxis or AddPlatformAxis.
    virtual void SetupDefaults(EInputType pType) = 0;

    void LoadData()
    {
        const std::filesystem::path path = GetPathToConfigFile();
        bool exists = false;
        const std::optional<std::string> text = CConfigFolder::ReadObjectText(path, exists);
        if (!exists)
        {
            engine::log::Error("Nepodařilo se najít soubor s configem", "CInputBase");
            SetupDefaults();
        }
        else if (!text)
        {
            engine::log::Error("Nepodařilo se načíst config", "CInputBase");
            SetupDefaults();
        }
        else
        {
            TSerializer helper;
            engine::FromJson(*engine::ParseJson(*text), helper);
            inputData.Buttons.clear();
            inputData.Axis.clear();
            inputData.PlatformAxis.clear();
            // A hand-edited file may repeat an id: the first entry holds, the others are logged.
            for (const auto& entry : helper.Buttons)
                AddButton(entry.Key, entry.Value);
            for (const auto& entry : helper.Axis)
                if (!inputData.Axis.try_emplace(entry.Key, entry.Value).second)
                    LogDuplicate("axis", entry.Key);
            for (const auto& entry : helper.PlatformAxis)
                AddPlatformAxis(entry.Key, entry.Value);
            LoadAditionalData(helper);
        }
        SaveDefaults();
    }

    void SaveData() { CConfigFolder::Write(GetPathToConfigFile(), engine::ToJsonText(GetCurrentHelper())); }

    void SaveDefaults() { defaultSettings = inputData; }

    /// The button's key; None and a logged line without binding.
    engine::KeyCode HaveBinding(int pButton) const
    {
        const auto it = inputData.Buttons.find(pButton);
        if (it != inputData.Buttons.end()) return it->second;
        engine::log::Error("Key s id " + std::to_string(pButton) + " není definován!", "CInputBase");
        return engine::KeyCode::None;
    }

    /// Unbinds the key everywhere, so one key serves one binding at most.
    void FlushKey(engine::KeyCode pKey)
    {
        if (pKey == engine::KeyCode::None) return;
        for (auto& [id, key] : inputData.Buttons)
            if (key == pKey) key = engine::KeyCode::None;
        for (auto& [id, axis] : inputData.Axis)
        {
            if (axis.Positive == pKey) axis.Positive = engine::KeyCode::None;
            if (axis.Negative == pKey) axis.Negative = engine::KeyCode::None;
        }
    }

    TData inputData{};
    /// The snapshot DiscardSettings returns to (a full copy, tables included).
    TData defaultSettings{};

private:
    static bool Held(engine::KeyCode pKey)
    {
        return pKey != engine::KeyCode::None && engine::Input::GetKey(pKey);
    }

    template <class F> bool Query(int pKeyId, F&& pAsk) const
    {
        const engine::KeyCode key = HaveBinding(pKeyId);
        return key != engine::KeyCode::None && pAsk(key);
    }

    static void LogDuplicate(const char* pKind, int pId)
    {
        engine::log::Error(std::string("Pokoušíš se znovu vložit ") + pKind + " s id " + std::to_string(pId) +
                               " do input manageru",
                           "CInputBase");
    }
};

} // namespace TolvarEngine
