/*
 * Builds the tweens and the typing routine for menus, together with their number formats. The
 * tweens pass through Finish, which adds the shared easing and the optional callback. The
 * animations hold their target as a Ref and test it at each step, since it can disappear while
 * they run.
 */
#include "framework/effects/CMenuEffect.h"

#include "engine/core/Format.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <utility>
#include <vector>

namespace TolvarEngine
{
namespace
{
engine::Tween Finish(engine::Tween pTween, CMenuEffect::Action pOnComplete)
{
    // An empty pOnComplete is not registered, so callers may leave the callback out.
    pTween.SetEase(engine::Ease::InOutQuad);
    if (pOnComplete) pTween.OnComplete(std::move(pOnComplete));
    return pTween;
}

// The text split into whole UTF-8 sequences, so a Chinese text never shows half a character.
std::vector<std::string> Characters(const std::string& pText)
{
    std::vector<std::string> out;
    for (std::size_t i = 0; i < pText.size();)
    {
        // A byte below 0xC0 is taken alone, be it ASCII or a stray continuation byte, so the loop
        // always advances.
        std::size_t length = 1;
        const auto lead = static_cast<unsigned char>(pText[i]);
        // Tested from the top down, as each lower bound also admits the longer sequences: a lead
        // byte 0xE4 fails the first test, passes the second and takes three bytes.
        if (lead >= 0xF0)
            length = 4;
        else if (lead >= 0xE0)
            length = 3;
        else if (lead >= 0xC0)
            length = 2;
        // A sequence cut short by the end of the text is limited to the bytes that exist.
        length = std::min(length, pText.size() - i);
        out.push_back(pText.substr(i, length));
        i += length;
    }
    return out;
}
} // namespace

engine::Tween CMenuEffect::AnimateSizeDelta(const engine::Ref<engine::RectTransform>& pRect,
                                            engine::Vector2 pFrom, engine::Vector2 pTo, float pTime,
                                            Action pOnComplete)
{
    // pRect must be valid at the call, for its gameObject is read at once; only the later steps
    // tolerate its loss.
    const engine::Ref<engine::RectTransform> rect = pRect;
    return Finish(engine::tween::Value(rect->gameObject(), engine::Vector3(pFrom.x, pFrom.y, 0.0f),
                                       engine::Vector3(pTo.x, pTo.y, 0.0f), pTime,
                                       [rect](engine::Vector3 v)
                                       {
                                           if (rect) rect->SetSizeDelta({v.x, v.y});
                                       }),
                  std::move(pOnComplete));
}

engine::Tween CMenuEffect::AnimateNumber(const engine::Ref<engine::Text>& pText, int pFrom, int pTo,
                                         float pTime, Action pOnComplete)
{
    return AnimateNumberInText(pText, {}, {}, pFrom, pTo, pTime, std::move(pOnComplete));
}

engine::Tween CMenuEffect::AnimateNumberInText(const engine::Ref<engine::Text>& pText, std::string pLeft,
                                               std::string pRight, int pFrom, int pTo, float pTime,
                                               Action pOnComplete)
{
    // The cast below drops the fraction, so when counting up from 0 the text shows 5 until the
    // value reaches 6.
    const engine::Ref<engine::Text> text = pText;
    return Finish(engine::tween::Value(text->gameObject(), static_cast<float>(pFrom), static_cast<float>(pTo),
                                       pTime,
                                       [text, left = std::move(pLeft), right = std::move(pRight)](float v)
                                       {
                                           if (text)
                                               text->SetText(left + GetNumber(static_cast<int>(v)) + right);
                                       }),
                  std::move(pOnComplete));
}

// The arguments are taken by value because the routine goes on after the caller's own objects may
// be gone. Characters are appended to the text already shown; nothing is cleared first.
engine::Routine CMenuEffect::AnimateText(engine::Ref<engine::Text> pText, std::string pComplete, float pTime)
{
    const std::vector<std::string> characters = Characters(pComplete);
    // Leaves before the division by the number of characters.
    if (characters.empty()) co_return;
    // Four characters in 2 seconds give 0.5 seconds each; the last one is followed by a pause too.
    const float pause = pTime / static_cast<float>(characters.size());
    for (const std::string& character : characters)
    {
        if (!pText) co_return;
        pText->SetText(pText->text() + character);
        co_await engine::Seconds{pause};
    }
}

std::string CMenuEffect::GetNumber(int pNumber)
{
    return engine::ToText(pNumber, "#,0");
}

std::string CMenuEffect::GetPlusMinusNumberI(int pNumber)
{
    // A negative number brings its own minus and zero stays unsigned.
    return pNumber > 0 ? "+" + engine::ToText(pNumber) : engine::ToText(pNumber);
}

std::string CMenuEffect::GetPlusMinusNumberF(float pNumber)
{
    return pNumber > 0.0f ? "+" + engine::ToText(pNumber) : engine::ToText(pNumber);
}
} // namespace TolvarEngine
