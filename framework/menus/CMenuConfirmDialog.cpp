/*
 * Runs a dialog in one of two forms, a message or a question, and turns its outcome into a single
 * callback. InitAsInfo or InitAsConfirm sets the visible buttons, the text and the two stored
 * actions. A click handler only notes its choice in selectedAction and asks the menu to close.
 * Close then runs the noted action, or onClose when none was noted, before handing over to the
 * base class.
 */
#include "framework/menus/CMenuConfirmDialog.h"

#include "framework/utils/CUtils.h"

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace TolvarEngine
{

void CMenuConfirmDialog::Init()
{
    // AddListener adds to the handlers already there, so a second pass would make one click run
    // its handler twice. Both InitAs methods rely on this guard when a dialog is reused.
    if (isInited) return;
    auto listen = [](const engine::Ref<engine::GameObject>& pButton, std::function<void()> pHandler)
    {
        if (!pButton) return;
        if (engine::Ref<engine::Button> button = pButton->GetComponent<engine::Button>())
            button->onClick.AddListener(std::move(pHandler));
    };
    listen(okButton, [this] { button_Ok(); });
    listen(noButton, [this] { button_Close(); });
    listen(closeButton, [this] { button_Close(); });
    isInited = true;
}

void CMenuConfirmDialog::InitAsInfo(const std::string& pText, Action pOnClose)
{
    Init();
    CUtils::SetActive(okButton, false);
    CUtils::SetActive(noButton, false);
    if (closeButton) CUtils::SetActive(closeButton, true);
    if (content) content->SetText(pText);
    // Clears the action left from an earlier use of the same dialog as a question.
    onOk = nullptr;
    onClose = std::move(pOnClose);
}

void CMenuConfirmDialog::InitAsConfirm(const std::string& pText, Action pOnOk, Action pOnNo)
{
    Init();
    CUtils::SetActive(okButton, true);
    CUtils::SetActive(noButton, true);
    if (closeButton) CUtils::SetActive(closeButton, false);
    if (content) content->SetText(pText);
    onOk = std::move(pOnOk);
    onClose = std::move(pOnNo);
}

void CMenuConfirmDialog::button_Ok()
{
    // Copied, not run: the action waits until Close, so it runs as part of the closing.
    selectedAction = onOk;
    CloseThisMenu();
}

void CMenuConfirmDialog::button_Close()
{
    selectedAction = onClose;
    CloseThisMenu();
}

engine::Routine CMenuConfirmDialog::Close(bool pCloseInterupted, bool pPlayAnim)
{
    // Exactly one action per closing, whichever way the dialog was closed.
    if (selectedAction)
    {
        // Moved to a local and cleared first, so the choice does not leak into the next closing
        // and the action may set up this dialog again while it runs.
        Action action = std::move(selectedAction);
        selectedAction = nullptr;
        action();
    }
    else if (onClose)
        onClose();
    // Without co_await or co_return this is a plain function, so the action above has already run
    // when the caller receives the base routine.
    return CMenuBase::Close(pCloseInterupted, pPlayAnim);
}

} // namespace TolvarEngine
