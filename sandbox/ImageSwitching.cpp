/*
 * Cycles through the pictures: ShowCurrent grows the current one and schedules Switch, which fades
 * to the next and calls ShowCurrent again. When the list is empty or a needed picture is missing,
 * nothing schedules another switch and the show stops.
 */
#include "sandbox/ImageSwitching.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "sandbox/GlobalTool.h"

void ImageSwitching::Start()
{
    ShowCurrent();
}

void ImageSwitching::ShowCurrent()
{
    if (images.empty() || !images[static_cast<size_t>(currIndex)]) return;
    m_grow.resize(images.size());
    m_grow[static_cast<size_t>(currIndex)] =
        engine::tween::Scale(images[static_cast<size_t>(currIndex)]->gameObject(),
                             engine::Vector3(1.25f, 1.25f, 1.25f), C_GROW_SECONDS)
            .SetEase(engine::Ease::OutSine);
    // Owned by the slideshow: a switch due after the launcher is gone never runs.
    engine::Ref<ImageSwitching> self(this);
    // The wait is 8 s and the grow 9 s, so the picture is still growing when its fade begins.
    GlobalTool::DelayInvoke(
        C_SHOW_SECONDS, [self] { self->Switch(); }, self);
}

void ImageSwitching::Switch()
{
    if (images.empty()) return;
    // Wraps around: three pictures go 0, 1, 2, 0.
    nextIndex = currIndex + 1 >= static_cast<int>(images.size()) ? 0 : currIndex + 1;
    engine::Ref<engine::Image> shown = images[static_cast<size_t>(currIndex)];
    engine::Ref<engine::Image> next = images[static_cast<size_t>(nextIndex)];
    if (!shown || !next) return;
    next->SetAlpha(0.0f);
    m_grow.resize(images.size());
    // The handle is copied, so the end of the fade cancels this grow whatever the slot holds by
    // then.
    engine::Tween grow = m_grow[static_cast<size_t>(currIndex)];
    engine::tween::Alpha(shown, 0.0f, C_FADE_SECONDS)
        .OnComplete(
            [shown, grow]() mutable
            {
                grow.Cancel();
                if (shown) shown->transform()->SetLocalScale(engine::Vector3(1, 1, 1));
            });
    next->transform()->SetAsFirstSibling();
    next->transform()->SetLocalScale(engine::Vector3(1, 1, 1));
    engine::tween::Alpha(next, 1.0f, C_FADE_SECONDS);
    // Must come before ShowCurrent, which works on currIndex.
    currIndex = nextIndex;
    ShowCurrent();
}
