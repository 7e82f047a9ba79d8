/*
 * Picks the sprite by the shared language setting; a language other than "zh" gets the English
 * one.
 */
#include "sandbox/LangImage.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "sandbox/LocalizationManager.h"

void LangImage::Refresh()
{
    if (engine::Ref<engine::Image> image = gameObject()->GetComponent<engine::Image>())
        image->sprite = LocalizationManager::GetInstance().language == "zh" ? zh : en;
}
