#pragma once

#include <memory>

namespace TolvarEngine
{

/// One set of user settings inside a settings wrapper (the video set, a game's own sets). Its public fields
/// are its JSON form.
class CSettingsDataBase
{
public:
    virtual ~CSettingsDataBase() = default;
    /// A member-by-member copy.
    virtual std::unique_ptr<CSettingsDataBase> Clone() const = 0;
    /// Pushes the set's values into the platform; the base has nothing to push.
    virtual void Apply() {}
    virtual void LoadDefaults() = 0;
};

} // namespace TolvarEngine
