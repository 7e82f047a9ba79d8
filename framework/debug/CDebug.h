#pragma once

#include "engine/core/Color.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Vector.h"

namespace TolvarEngine
{

/// The framework's diagnostics facade. It is silent in this game: every log, draw and break call returns at
/// once, so callers keep their diagnostics without cost beyond building the arguments. Any thread may call
/// it.
class CDebug
{
public:
    /// An oriented box given by its centre and its four front (-z) corners relative to the centre.
    struct Box
    {
        engine::Vector3 origin;
        engine::Vector3 localFrontTopLeft;
        engine::Vector3 localFrontTopRight;
        engine::Vector3 localFrontBottomLeft;
        engine::Vector3 localFrontBottomRight;

        /// Axis-aligned box.
        Box(engine::Vector3 pOrigin, engine::Vector3 pHalfExtents);
        /// Box turned by pOrientation about its centre.
        Box(engine::Vector3 pOrigin, engine::Vector3 pHalfExtents, engine::Quaternion pOrientation);

        // The back corners mirror the diagonally opposite front corners through the centre.
        engine::Vector3 localBackTopLeft() const { return -localFrontBottomRight; }
        engine::Vector3 localBackTopRight() const { return -localFrontBottomLeft; }
        engine::Vector3 localBackBottomLeft() const { return -localFrontTopRight; }
        engine::Vector3 localBackBottomRight() const { return -localFrontTopLeft; }

        engine::Vector3 frontTopLeft() const { return origin + localFrontTopLeft; }
        engine::Vector3 frontTopRight() const { return origin + localFrontTopRight; }
        engine::Vector3 frontBottomLeft() const { return origin + localFrontBottomLeft; }
        engine::Vector3 frontBottomRight() const { return origin + localFrontBottomRight; }
        engine::Vector3 backTopLeft() const { return origin + localBackTopLeft(); }
        engine::Vector3 backTopRight() const { return origin + localBackTopRight(); }
        engine::Vector3 backBottomLeft() const { return origin + localBackBottomLeft(); }
        engine::Vector3 backBottomRight() const { return origin + localBackBottomRight(); }
    };

    /// Visibility of the platform's debug console (there is none on this platform; the flag is only kept).
    static bool developerConsoleVisible();
    static void developerConsoleVisible(bool pVisible);
    /// Whether this is a development build (assertions compiled in).
    static bool isDebugBuild();

    static void Break() {}
    static void DebugBreak() {}
    static void ClearDeveloperConsole() {}

    // Every logging form takes any arguments and does nothing.
    template <class... TArgs> static void SetEnableLogging(const TArgs&...) {}
    template <class... TArgs> static void LogCat(const TArgs&...) {}
    template <class... TArgs> static void Log(const TArgs&...) {}
    template <class... TArgs> static void LogFormat(const TArgs&...) {}
    template <class... TArgs> static void LogWarning(const TArgs&...) {}
    template <class... TArgs> static void LogWarningFormat(const TArgs&...) {}
    template <class... TArgs> static void LogError(const TArgs&...) {}
    template <class... TArgs> static void LogErrorFormat(const TArgs&...) {}
    template <class... TArgs> static void LogException(const TArgs&...) {}
    template <class... TArgs> static void LogList(const TArgs&...) {}

    // Every drawing form takes any arguments and draws nothing.
    template <class... TArgs> static void DrawLine(const TArgs&...) {}
    template <class... TArgs> static void DrawRay(const TArgs&...) {}
    template <class... TArgs> static void DrawBox(const TArgs&...) {}
    static void DrawBox(const Box&, engine::Color) {}
};

} // namespace TolvarEngine
