#pragma once
// Menu animations: a rectangle's size, a number counted up or down in a text, a text typed out, and the
// number formats they write.
#include "engine/core/Vector.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Routine.h"
#include "engine/tween/Tween.h"

#include <functional>
#include <string>

namespace engine
{
class RectTransform;
class Text;
} // namespace engine

namespace TolvarEngine
{
class CMenuEffect
{
public:
    using Action = std::function<void()>;

    /// The rectangle's size from pFrom to pTo over pTime seconds, easing in and out.
    static engine::Tween AnimateSizeDelta(const engine::Ref<engine::RectTransform>& pRect,
                                          engine::Vector2 pFrom, engine::Vector2 pTo, float pTime,
                                          Action pOnComplete = {});
    /// The text counts from pFrom to pTo over pTime seconds, easing in and out, in the grouped number form.
    static engine::Tween AnimateNumber(const engine::Ref<engine::Text>& pText, int pFrom, int pTo,
                                       float pTime, Action pOnComplete = {});
    /// As AnimateNumber, with the number between pLeft and pRight.
    static engine::Tween AnimateNumberInText(const engine::Ref<engine::Text>& pText, std::string pLeft,
                                             std::string pRight, int pFrom, int pTo, float pTime,
                                             Action pOnComplete = {});
    /// Types pComplete into the text one character (not byte) at a time, pTime seconds in all; the caller
    /// starts the routine.
    static engine::Routine AnimateText(engine::Ref<engine::Text> pText, std::string pComplete, float pTime);

    /// Digits grouped in thousands, at least one digit: "1,234,567", "0", "-5".
    static std::string GetNumber(int pNumber);
    /// "+5" for a positive number, else its plain text.
    static std::string GetPlusMinusNumberI(int pNumber);
    static std::string GetPlusMinusNumberF(float pNumber);
};
} // namespace TolvarEngine
