/*
 * Fills and opens the message box, then turns a button press into a callback that runs later. The
 * RequestStart overloads all end in the longest one, which stores the callbacks and opens the
 * canvases. A press goes through OnOk or OnCancel to _Answer, which records the result and asks
 * for the close; OnFrame makes the call once the box is no longer busy.
 */
#include "ui/framework/overlays/Dialog.h"

#include "core/audio/AudioSystem.h"
#include "core/fsm/FsmComponents.h"
#include "engine/ui/Widgets.h"

#include <utility>

REFLECT(Dialog, HudManagerBase,
        FIELDS(MessageText, OkCenterButton, OkCenterButtonText, OkButton, OkButtonText, CancelButton, CancelButtonText,
               TitleText),
        METHODS(OnOk, OnCancel));

void Dialog::RequestStart(const std::string& message, const std::string& ok, const std::string& cancel, bool cancelable,
                          Callback onOk, Callback onCancel, float time, const std::string& title)
{
    // Clears the previous answer, or OnFrame could run the new callbacks for an old press.
    _IsResultValid = false;
    _Result = false;
    _OnCancel = std::move(onCancel);
    _OnOk = std::move(onOk);

    // Either the centre button or the OK and cancel pair is active, so the OK text goes to both OK
    // buttons.
    OkCenterButton->GetNode()->SetActive(!cancelable);
    OkCenterButtonText->SetText(ok);
    OkButton->GetNode()->SetActive(cancelable);
    OkButtonText->SetText(ok);
    CancelButton->GetNode()->SetActive(cancelable);
    CancelButtonText->SetText(cancel);
    _Open(message, title, time);
}

void Dialog::RequestStart(const std::string& message, const std::string& ok, const std::string& cancel, bool cancelable,
                          Callback onOk, Callback onCancel, const std::string& title)
{
    RequestStart(message, ok, cancel, cancelable, std::move(onOk), std::move(onCancel), _DefaultStartTime(), title);
}

void Dialog::RequestStart(const std::string& message, bool cancelable, Callback onOk, Callback onCancel,
                          const std::string& title)
{
    RequestStart(message, "はい", "いいえ", cancelable, std::move(onOk), std::move(onCancel), title);
}

void Dialog::RequestStart(const std::string& message, bool cancelable, Callback onOk, Callback onCancel,
                          const std::string& title, bool isSound)
{
    // The other overloads leave this flag alone, so it holds until an OK uses it up.
    _IsSound = isSound;
    RequestStart(message, cancelable, std::move(onOk), std::move(onCancel), title);
}

void Dialog::RequestEnd()
{
    // With no valid result, OnFrame calls neither stored callback.
    _IsResultValid = false;
    _Result = false;
    _RequestEndAllCanvases();
}

void Dialog::Request(const engine::Object* fsmData)
{
    // No callbacks are passed, so the flow has to read the answer from IsResultValid and
    // GetResult. Null data fails the cast and is ignored.
    if (const auto* dialog = dynamic_cast<const FsmComponentDialog*>(fsmData))
        RequestStart(dialog->Message, dialog->Cancelable, {}, {}, dialog->Title);
}

void Dialog::OnOk()
{
    // The exchange reads the flag and sets it back to true, so just one OK is silent.
    if (std::exchange(_IsSound, true))
        AudioSystem::Instance()->Play("system_decide_01");
    _Answer(true);
}

void Dialog::OnCancel()
{
    AudioSystem::Instance()->Play("system_cancel_01");
    _Answer(false);
}

void Dialog::OnFrame()
{
    if (!_IsResultValid || IsBusy())
        return;
    // Both are cleared first, so that the one that runs may open the dialog again.
    const Callback onOk = std::exchange(_OnOk, nullptr);
    const Callback onCancel = std::exchange(_OnCancel, nullptr);
    // The result stays valid afterwards, but the emptied callbacks keep later frames from calling
    // again.
    if (const Callback& chosen = _Result ? onOk : onCancel)
        chosen();
}

void Dialog::_Open(const std::string& message, const std::string& title, float time)
{
    MessageText->SetText(message);
    TitleText->SetText(title);
    _RequestStartAllCanvases(time, 0.0f);
}

void Dialog::_Answer(bool result)
{
    _IsResultValid = true;
    _Result = result;
    _RequestEndAllCanvases();
}
