#pragma once
// Facts about the machine the application runs on.

namespace engine
{
class SystemInfo
{
public:
    /// Graphics memory in megabytes (the window layer reports it; 2048 until then).
    static int graphicsMemorySize();
    static void SetGraphicsMemorySize(int pMegabytes);
    /// Back to the values before any report.
    static void Reset();
};
} // namespace engine
