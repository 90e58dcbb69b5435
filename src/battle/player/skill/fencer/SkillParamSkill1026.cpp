/*
 * Fills a capped store from the HP its unit loses and keeps it equal between the players of a
 * multiplayer battle. Init hooks the handlers to the unit's and the stage's events; at a turn sync
 * the master sends its store and the others overwrite theirs with it. Death or a new stage empties
 * it.
 */
#include "battle/player/skill/fencer/SkillParamSkill1026.h"

#include "battle/character/PlayerBase.h"
#include "battle/collision/damage/DamageCtrl.h"
#include "battle/framework/GameMain.h"
#include "battle/stage/StageCtrl.h"
#include "net/multi/sync/SkillMessages.h"

void SkillParamSkill1026::Init()
{
    msgRevengeCounterSync = New<MsgRevengeCounterSync>();
    m_DmgCounter = 0;
    m_DmgClampVal = SkillLevel < 2 ? DMG_CLAMP_VAL_LV1 : DMG_CLAMP_VAL_LV2;
    m_FxColorType = FX_COLOR_TYPE::GREEN;

    Unit->DamageCtrl->OnSubHP.Add(this, &SkillParamSkill1026::OnSubHP);
    StageCtrl::Instance()->OnStageInit.Add(this, &SkillParamSkill1026::OnStageInit);
    Unit->SendUnitTurnSync.Add(this, &SkillParamSkill1026::sendUnitTurnSync);
    Unit->RecvUnitTurnSync.Add(this, &SkillParamSkill1026::recvUnitTurnSync);
}

void SkillParamSkill1026::Move()
{
    if (Unit->IsDead)
        m_DmgCounter = 0;
}

void SkillParamSkill1026::Final()
{
    Unit->SendUnitTurnSync.RemoveAll(this);
    Unit->RecvUnitTurnSync.RemoveAll(this);
}

void SkillParamSkill1026::OnSubHP(int value)
{
    // The cap keeps the attack's rate at 1 or less: 550 plus a loss of 100 stays at 600.
    m_DmgCounter = std::min(m_DmgCounter + static_cast<float>(value), m_DmgClampVal);
}

void SkillParamSkill1026::sendUnitTurnSync()
{
    if (!GameMain::Instance()->IsMulti || !GameMain::Instance()->IsMaster)
        return;
    msgRevengeCounterSync->DmgCounter = m_DmgCounter;
    msgRevengeCounterSync->send();
}

void SkillParamSkill1026::recvUnitTurnSync()
{
    if (!GameMain::Instance()->IsMulti || GameMain::Instance()->IsMaster)
        return;
    // Reads every waiting message, so the last one received decides the store.
    while (msgRevengeCounterSync->receiveDataToClass(true))
        m_DmgCounter = msgRevengeCounterSync->DmgCounter;
    msgRevengeCounterSync->deleteReceiveDataAll();
}

REFLECT(SkillParamSkill1026, SkillParam);
