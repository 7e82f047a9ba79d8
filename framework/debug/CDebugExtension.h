#pragma once

namespace TolvarEngine
{

/// Field-assignment checks of components; they have no effect in this game.
class CDebugExtension
{
public:
    /// Member selection of the field scan: public and non-public instance fields.
    static constexpr unsigned fieldFlags = 0x34u;

    template <class TChild, class TObject> static void IsAssigned(const TChild&, const TObject&, bool) {}
    template <class TObject> static void IsAssignedAll(const TObject&) {}
    template <class TObject, class TTarget> static void IsAssignedAll(const TObject&, const TTarget&) {}
};

} // namespace TolvarEngine
