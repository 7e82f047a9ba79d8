#pragma once

#include "framework/base/CSingleton.h"

namespace TolvarEngine
{

/// Scene gizmo painter; every call draws nothing in this game.
class CGizmos : public CSingleton<CGizmos>
{
public:
    static CSingletonAttribute SingletonAttribute() { return CSingletonAttribute(false); }

    template <class... TArgs> static void DrawSphere(const TArgs&...) {}
    template <class... TArgs> static void DrawRay(const TArgs&...) {}
    template <class... TArgs> static void DrawCube(const TArgs&...) {}
    template <class... TArgs> static void DrawWireCube(const TArgs&...) {}
    template <class... TArgs> static void DrawIcon(const TArgs&...) {}
};

} // namespace TolvarEngine
