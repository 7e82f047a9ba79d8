#pragma once

#include "framework/menus/CMenuBase.h"

#include <functional>
#include <string>

namespace engine
{
class Text;
}

namespace TolvarEngine
{

/// A ready-made dialog: a message with OK and No buttons, or with a close button only. Every way of
/// closing it runs exactly one of its actions, when the closing starts.
class CMenuConfirmDialog : public CMenuBase
{
public:
    using Action = std::function<void()>;

    // Set by the template.
    engine::Ref<engine::GameObject> okButton;
    engine::Ref<engine::GameObject> noButton;
    /// May be absent.
    engine::Ref<engine::GameObject> closeButton;
    engine::Ref<engine::Text> content;

    Action onClose;
    Action onOk;
    /// The choice made by a button.
    Action selectedAction;
    bool isInited = false;

    /// A message with the close button.
    void InitAsInfo(const std::string& pText, Action pOnClose);
    /// A question with OK and No.
    void InitAsConfirm(const std::string& pText, Action pOnOk, Action pOnNo);
    /// Registers the click handlers once.
    void Init();
    using CMenuBase::Init;

    void button_Ok();
    void button_Close();

    engine::Routine Close(bool pCloseInterupted, bool pPlayAnim) override;
};

} // namespace TolvarEngine
