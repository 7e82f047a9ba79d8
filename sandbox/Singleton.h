#pragma once
// The sandbox's plain lazily made singleton (no scene object), alive for the whole process.
#include <memory>
#include <type_traits>

template <class T> class Singleton
{
public:
    /// Implemented by a T that wants one call after it is made.
    class IInitable
    {
    public:
        virtual ~IInitable() = default;
        virtual void Init() = 0;
    };

    /// The one T, made with its parameterless constructor on first use.
    static T& Instance()
    {
        if (!instance)
        {
            instance = std::make_unique<T>();
            if constexpr (std::is_base_of_v<IInitable, T>) static_cast<IInitable&>(*instance).Init();
        }
        return *instance;
    }

protected:
    static inline std::unique_ptr<T> instance;
};
