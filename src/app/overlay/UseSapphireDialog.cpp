#include "app/overlay/UseSapphireDialog.h"

#include "core/audio/AudioSystem.h"
#include "engine/ui/Widgets.h"

REFLECT(UseSapphireDialog, HudManagerBase,
        FIELDS(MessageText, OkButton, OkButtonText, CancelButton, CancelButtonText, TitleText),
        METHODS(OnOk, OnCancel));

void UseSapphireDialog::RequestStart(int useNum, Callback onOk, Callback onCancel)
{
    RequestStart(engine::Format("サファイアを <color=red>{}</color> 個消費します\nよろしいですか？", useNum), "はい",
                 "いいえ", std::move(onOk), std::move(onCancel), _DefaultStartTime());
}

void UseSapphireDialog::RequestStart(const std::string& message, const std::string& ok, const std::string& cancel,
                                     Callback onOk, Callback onCancel, float time)
{
    _IsResultValid = _Result = false;
    _OnOk = std::move(onOk);
    _OnCancel = std::move(onCancel);
    MessageText->SetText(message);
    OkButton->GetNode()->SetActive(true);
    OkButtonText->SetText(ok);
    CancelButton->GetNode()->SetActive(true);
    CancelButtonText->SetText(cancel);
    _RequestStartAllCanvases(time, 0.0f);
}

void UseSapphireDialog::RequestEnd()
{
    _IsResultValid = _Result = false;
    _RequestEndAllCanvases();
}

void UseSapphireDialog::OnOk()
{
    if (std::exchange(_IsSound, true))
        AudioSystem::Instance()->Play("system_decide_01");
    Answer(true);
}

void UseSapphireDialog::OnCancel()
{
    AudioSystem::Instance()->Play("system_cancel_01");
    Answer(false);
}

void UseSapphireDialog::Answer(bool result)
{
    _IsResultValid = true;
    _Result = result;
    _RequestEndAllCanvases();
}

void UseSapphireDialog::OnFrame()
{
    if (IsBusy() || !_IsResultValid)
        return;
    const Callback onOk = std::exchange(_OnOk, nullptr);
    const Callback onCancel = std::exchange(_OnCancel, nullptr);
    if (const Callback& answer = _Result ? onOk : onCancel)
        answer();
}
