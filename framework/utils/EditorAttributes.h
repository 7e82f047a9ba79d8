#pragma once

#include <cstdint>
#include <string>

namespace TolvarEngine
{

// Descriptions of how a field is shown in an editor; nothing reads them at run time.

/// A message box shown above a field.
struct HelpBoxAttribute
{
    enum class EMessageType : int32_t
    {
        None = 0,
        Info = 1,
        Warning = 2,
        Error = 3
    };

    std::string Message;
    EMessageType Type = EMessageType::None;
};

/// A float pair edited as one range slider.
struct MinMaxRangeAttribute
{
    float Min = 0.0f;
    float Max = 0.0f;
};

/// A field shown but not editable.
struct ReadOnlyAttribute
{
};

} // namespace TolvarEngine
