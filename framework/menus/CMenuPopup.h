#pragma once

#include "framework/menus/CMenuBase.h"

namespace TolvarEngine
{

/// A menu shown from the manager's priority queue instead of its request stack.
class CMenuPopup : public CMenuBase
{
public:
    /// Higher shows first.
    int priority = 0;

    int Priority() const { return priority; }
    /// A popup's opening is not reported: it never enters the opened menus.
    void OnOpen() override {}
    /// The manager shows the next queued popup.
    void OnClose(bool pCloseInterupted) override;
};

} // namespace TolvarEngine
