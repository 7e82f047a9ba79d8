#pragma once

#include <string>
#include <variant>

/// The loading screen's calls made while a level is built.
class ILoadingScreen
{
public:
    /// A progress text, or a boxed progress number.
    using Value = std::variant<std::string, float>;

    virtual ~ILoadingScreen() = default;

    /// Shows a text as the progress text; a number is shown as SetProgress does.
    virtual void SetText(const Value& pValue) = 0;
    /// Rounds half to even and shows "<n> %" when it differs from the last shown value.
    virtual void SetProgress(float pProgress) = 0;
};
