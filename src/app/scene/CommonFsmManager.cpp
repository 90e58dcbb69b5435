/*
 * Links a flow to the common fader, dialog and audio. Entering a state passes each of its data
 * objects to Request, and each update reports the outcome back as flow parameters, on which the
 * flow's transitions can depend.
 */
#include "app/scene/CommonFsmManager.h"

#include "core/audio/AudioSystem.h"
#include "core/fsm/FsmComponents.h"
#include "ui/framework/overlays/CommonHudManager.h"
#include "ui/framework/overlays/Dialog.h"
#include "ui/framework/overlays/Fader.h"

REFLECT(CommonFsmManager, engine::Component);

void CommonFsmManager::OnCreated()
{
    const Ref<SorvaneLibrary::Fsm> fsm = GetComponent<SorvaneLibrary::Fsm>();
    if (!fsm)
        return;
    // The handlers are virtual, so a derived class's overrides are the ones called through these
    // pointers.
    fsm->AddListenerOnEnterState(this, &CommonFsmManager::OnEnterState);
    fsm->AddListenerOnUpdateState(this, &CommonFsmManager::OnUpdateState);
    fsm->AddListenerOnLeaveState(this, &CommonFsmManager::OnLeaveState);
}

void CommonFsmManager::OnEnterState(Ref<SorvaneLibrary::Fsm> fsm)
{
    for (const Shared<engine::Asset>& data : fsm->CurrentState().Datas)
        Request(data);
}

void CommonFsmManager::Request(const Shared<engine::Asset>& data)
{
    CommonHudManager::Instance()->Fader()->Request(data.Get());
    CommonHudManager::Instance()->Dialog()->Request(data.Get());
    AudioStop(data);
}

void CommonFsmManager::OnUpdateState(Ref<SorvaneLibrary::Fsm> fsm)
{
    const Ref<CommonHudManager> hud = CommonHudManager::Instance();
    // A fader that is not busy has left the screen clear; one that is busy may be fully dark,
    // which is the other signal.
    if (!hud->Fader()->IsBusy())
        fsm->SetParameter("IsFadeCleared", true);
    else if (hud->Fader()->IsFadeOuted())
        fsm->SetParameter("IsFaded", true);

    // An answer counts only after the dialog has finished and holds a valid result.
    if (!hud->Dialog()->IsBusy() && hud->Dialog()->IsResultValid())
        fsm->SetParameter(hud->Dialog()->GetResult() ? "IsDialogOk" : "IsDialogCancel", true);
}

void CommonFsmManager::AudioStop(const Shared<engine::Asset>& data)
{
    if (data.As<FsmComponentAudioStop>())
        AudioSystem::Instance()->StopAll();
}
