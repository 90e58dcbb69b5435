/*
 * Carries a player through death and revival. OnDie registers the death with the stage and notes
 * whether a revival buff is active, while LieFallen sets up the fallen state alone. A revival is
 * first stored as a request, then carried out by ResurrectRequest or ResurrectBuffRequest; both go
 * through PlayerResurrect to Resurrect, which clears the requests and the effects.
 */
#include "battle/character/PlayerBase.h"

#include "battle/character/HitInfo.h"
#include "battle/collision/buff/BuffParam.h"
#include "battle/collision/damage/DamageCtrl.h"
#include "battle/framework/GameMain.h"
#include "battle/framework/records/SkillEffectID.h"
#include "battle/player/skill/PassiveParam.h"
#include "battle/player/tuning/PlayerAdjustParam.h"
#include "battle/presentation/camera/CameraCtrl.h"
#include "battle/presentation/effect/VfxObject.h"
#include "battle/stage/StageCtrl.h"
#include "core/audio/AudioSystem.h"
#include "core/fsm/Fsm.h"
#include "net/multi/MultiManager.h"
#include "ui/battle/BattleHudManager.h"
#include "ui/battle/StampKind.h"

#include <algorithm>

void PlayerBase::OnDie(HitInfo& mine, HitInfo& other)
{
    CharacterBase::OnDie(mine, other);

    const Ref<StageCtrl> stage = StageCtrl::Instance();
    stage->Fsm->SetParameter("ToPlDieDemo", true);
    stage->DeadPlayerList.push_back(this);
    PlResurrectReq = RESURRECT_REQ_TYPE::NONE;
    ResurrectCounter = ResurrectCount;
    // The soul effect waits for the next turn entry, and PlaySoulVfx then unsubscribes itself, so
    // it runs once per death.
    if (GameMain::Instance()->IsMulti)
        stage->OnTurnEnter.Add(this, &PlayerBase::PlaySoulVfx);

    PlResurrectBuffReq = BuffParam->IsBuff(SkillEffectID::RESURRECT);
    if (PlResurrectBuffReq)
    {
        WaitDieFlg = true;
        stage->ResurrectPlayerList.push_back(this);
    }
    if (IsOwnCharacterWithStamps())
        BattleHudManager::Instance()->CallEasyReactionStamp(StampKind::DIED);
}

// What a death leaves behind, without the presentation, the voice and the revival buff that the moment of death brings.
void PlayerBase::LieFallen()
{
    // Unlike OnDie, this adds the player to neither of the stage's lists and leaves
    // PlResurrectBuffReq as it was.
    DamageCtrl->SetHP(0);
    DeadElapsedTurn = 0;
    IsDead = true;
    setFsmParameter("IsDead", true);
    if (GameMain::Instance()->IsMaster)
        DieReq = true;
    PlResurrectReq = RESURRECT_REQ_TYPE::NONE;
    ResurrectCounter = ResurrectCount;
}

bool PlayerBase::IsOwnCharacterWithStamps() const
{
    const Ref<MultiManager> multi = MultiManager::Instance();
    return multi && multi->IsStampDisp() && PlayUserId == multi->getUserId();
}

void PlayerBase::PlaySoulVfx()
{
    // A player revived before the turn begins gets no soul effect, but the handler is still
    // removed below.
    if (IsDead)
    {
        DropVfx(SoulVfx);
        SoulVfx = PlayFollowingVfx("efp_resurrection_00");
        SoulVfx->PositionOffset = Vec3::Up * SoulOfs;
    }
    StageCtrl::Instance()->OnTurnEnter.Remove(this, &PlayerBase::PlaySoulVfx);
}

void PlayerBase::SetPlayerResurrectReq(RESURRECT_REQ_TYPE type)
{
    // Only records the request; ResurrectRequest acts on it. A repeated request keeps the existing
    // ResurrectReqVfx but plays the short effect and the sound again.
    PlResurrectReq = type;
    if (!ResurrectReqVfx)
        ResurrectReqVfx = PlayFollowingVfx("efp_resurrection_02");
    DropVfx(SoulVfx);
    PlayFollowingVfx("efp_resurrection_01")->PositionOffset = Vec3::Up * SoulOfs;
    AudioSystem::Instance()->Play("effect_exec_preressurect_01");

    if (!GameMain::Instance()->IsMaster && IsOwnCharacterWithStamps())
        BattleHudManager::Instance()->CallEasyReactionStamp(StampKind::GET_IT_RECOVERED);
}

void PlayerBase::ResurrectRequest()
{
    // With NONE neither branch applies and nothing happens. The normal revival reads its tuning
    // value as a percentage: 50 gives a ratio of 0.5.
    if (PlResurrectReq == RESURRECT_REQ_TYPE::SELF_RESURRECTION)
        PlayerResurrect(static_cast<float>(PassiveParam->GetValue(SkillEffectID::SELF_RESURRECTION)) *
                        DamageCtrl::FRACTION);
    else if (PlResurrectReq == RESURRECT_REQ_TYPE::NORMAL)
        PlayerResurrect(static_cast<float>(PlayerAdjustParam()->MultiResurrectHP_Recover) / 100);
}

void PlayerBase::ResurrectBuffRequest()
{
    if (!PlResurrectBuffReq)
        return;
    // A ratio of 0 still revives, because PlayerResurrect raises the result to 1 HP.
    PlayerResurrect(0);
    CameraCtrl::Instance()->SetCamera("PlResurrect");
}

void PlayerBase::PlayerResurrect(float hpRatio)
{
    // The ratio is a share of maximum HP: 1000 at 0.5 gives 500. The lower bound of 1 below keeps
    // a tiny ratio from reviving with no HP.
    const int64_t hp = engine::ToInt64(static_cast<float>(DamageCtrl->HPMax()) * hpRatio);
    Resurrect(std::max<int64_t>(hp, 1), RESURRECT_TYPE::SHIFT_STATE_RESURRECT, true);
}

void PlayerBase::Resurrect(int64_t hp, RESURRECT_TYPE shiftState, bool playSe)
{
    CharacterBase::Resurrect(hp, shiftState, playSe);
    // Clearing both requests here covers every route to revival, so a later ResurrectRequest or
    // ResurrectBuffRequest does nothing.
    PlResurrectReq = RESURRECT_REQ_TYPE::NONE;
    PlResurrectBuffReq = false;
    DropVfx(SoulVfx);
    DropVfx(ResurrectReqVfx);
}
