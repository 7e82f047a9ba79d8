#pragma once
// A music asset: the clips of one music id, played one after another without end.
#include "framework/audio/CAudioClipRoot.h"

namespace TolvarEngine::Audio
{
class CAudioMusicClipBase : public CAudioClipRoot
{
public:
    /// The game's music id (0 stands for no music).
    virtual int GetMusicId() const = 0;
};
} // namespace TolvarEngine::Audio
