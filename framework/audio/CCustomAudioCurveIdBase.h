#pragma once
// Marks an object whose audio source's custom roll-off curve is the template for one curve id.
#include "framework/base/CExtendedComponent.h"

namespace TolvarEngine::Audio
{
class CCustomAudioCurveIdBase : public CExtendedComponent
{
public:
    virtual int GetCurveId() const = 0;
};
} // namespace TolvarEngine::Audio
