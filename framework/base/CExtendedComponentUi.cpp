// Cached look-ups of the user-interface components.
#include "framework/base/CExtendedComponent.h"

#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace TolvarEngine
{

const engine::Ref<engine::RectTransform>& CExtendedComponent::rectTrans()
{
    // The rectangle is the object's own transform seen as a derived type, so this goes through
    // trans() and shares its cache instead of searching the siblings.
    return Cached(rectTransComponent, rectTransInited, false,
                  [this]
                  {
                      // With no transform at all, one call logs twice: trans() reports Transform,
                      // then the empty result makes the outer Cached report RectTransform.
                      const engine::Ref<engine::Transform>& t = trans();
                      return t ? t.As<engine::RectTransform>() : engine::Ref<engine::RectTransform>();
                  });
}

const engine::Ref<engine::Image>& CExtendedComponent::image()
{
    return CachedSibling(imageComponent, imageInited);
}

const engine::Ref<engine::Button>& CExtendedComponent::button()
{
    return CachedSibling(buttonComponent, buttonInited);
}

const engine::Ref<engine::Toggle>& CExtendedComponent::toggle()
{
    return CachedSibling(toggleComponent, toggleInited);
}

const engine::Ref<engine::Text>& CExtendedComponent::text()
{
    // The true picks the message that puts quotes around the object and type names; the look-up
    // and caching are the same as for image().
    return CachedSibling(textComponent, textInited, true);
}

const engine::Ref<engine::Canvas>& CExtendedComponent::canvas()
{
    return CachedSibling(canvasComponent, canvasInited, true);
}

} // namespace TolvarEngine
