/*
 * Shows the web as an effect that Move keeps at the unit's TransBorn, and ties a shell to the unit
 * for as long as the web lasts. OffVfx plays a parting effect before it clears both.
 */
#include "battle/collision/status/StatusSpiderweb.h"

#include "battle/character/CharacterBase.h"
#include "battle/framework/GameMain.h"
#include "battle/framework/records/BattleCommonBundle.h"
#include "battle/presentation/effect/VfxSystem.h"
#include "battle/shell/framework/ShlBase.h"
#include "core/audio/AudioSystem.h"
#include "core/fsm/Fsm.h"

void StatusSpiderweb::OnVfx()
{
    ClearVfx();
    Vfx = VfxSystem::Instance()->Play("efp_spidersthread_04", Ref<engine::Node>(), Unit->DeltaTimeCtrl);
    Vfx->SetConstraintTarget(Unit->FindTransform("Root"));
    AudioSystem::Instance()->Play("effect_dstate_web_01");
    WebShl = AttachAilmentShell(GameMain::Instance()->CommonParam->SpiderWebShl, Unit);
}

void StatusSpiderweb::Move()
{
    if (!Vfx || !Unit->TransBorn)
        return;
    Vfx->GetNode()->SetRotation(Unit->TransBorn->Rotation());
    Vfx->GetNode()->SetPosition(Unit->TransBorn->Position());
}

void StatusSpiderweb::OffVfx()
{
    // The parting effect is not kept in Vfx, so the ClearVfx below does not stop it.
    VfxSystem::Instance()->Play("efp_spidersthread_10")->SetConstraintTarget(Unit->GetNode());
    AudioSystem::Instance()->Play("effect_dstate_web_02");
    ClearVfx();
}

void StatusSpiderweb::ClearVfx()
{
    StatusWithEffect::ClearVfx();
    if (!WebShl)
        return;
    // The shell's state machine has to hear of the end before the reference is dropped.
    if (WebShl->Fsm)
        WebShl->Fsm->SetParameter("IsDead", true);
    WebShl->Detach();
    WebShl = nullptr;
}
