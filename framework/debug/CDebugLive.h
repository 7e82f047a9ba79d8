#pragma once

#include "framework/base/CSingleton.h"

#include <map>
#include <string>

namespace TolvarEngine
{

/// On-screen debug text panel; present with its settings but drawing nothing in this game.
class CDebugLive : public CSingleton<CDebugLive>
{
public:
    static CSingletonAttribute SingletonAttribute() { return CSingletonAttribute(false); }

    /// Position of the panel, 0..1.
    float debugPosition = 0.0f;
    /// Margin from the screen edge, 0..1.
    float debugMarginTop = 0.0f;
    float fontSize = 4.0f;
    /// Font able to show UTF-8 text (resource path).
    std::string customFont;
    bool enableDraw = true;
    bool drawPerformanceStats = false;
    int frames = 0;
    float fps = 0.0f;
    std::string fpsCounterStyle;
    std::string logStyle;
    /// Tag -> last text.
    std::map<std::string, std::string> stack;

    bool EnableDraw() const { return enableDraw; }
    void SetEnableDraw(bool pValue) { enableDraw = pValue; }
    bool DrawPerformanceStats() const { return drawPerformanceStats; }
    void SetDrawPerformanceStats(bool pValue) { drawPerformanceStats = pValue; }

    void Init() override {}
    /// Shows nothing.
    template <class T> static void Log(const std::string&, const T&) {}
};

} // namespace TolvarEngine
