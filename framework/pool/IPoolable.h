#pragma once

namespace TolvarEngine
{

/// Callbacks of a pooled component.
class IPoolable
{
public:
    virtual ~IPoolable() = default;
    /// Once, when the pooled copy is made.
    virtual void Init() = 0;
    /// When the copy is given back, while it is still active and in place.
    virtual void OnReturToPool() = 0;
    /// When the copy is taken out, after it was activated.
    virtual void OnGetFromPool() = 0;
};

} // namespace TolvarEngine
