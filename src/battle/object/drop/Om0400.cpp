/*
 * Holds a fruit's rules outside its acts: who may take it, when it rots and how a guest's copy
 * follows the host's. Init hooks it to the start of turns, where OnTurnEnter counts down until Rot
 * swaps it for a smaller kind or lets it vanish. The acts call Attracts, SendAssimilate and
 * callVfx, and efc holds the one effect that accompanies it. Fruittype and Droptype have to be set
 * before Init, which reads both.
 */
#include "battle/object/drop/Om0400.h"

#include "battle/character/PlayerBase.h"
#include "battle/framework/GameMain.h"
#include "battle/framework/records/BattleCommonBundle.h"
#include "battle/presentation/effect/VfxObject.h"
#include "battle/presentation/effect/VfxSystem.h"
#include "battle/stage/StageCtrl.h"
#include "battle/stage/TurnManager.h"
#include "battle/stage/drop/DropManager.h"
#include "core/fsm/Fsm.h"
#include "net/multi/sync/BattleMessages.h"

REFLECT(Om0400, OmBase);

namespace fruit_object
{
using FRUIT = FruitType::FRUIT;

/// What a fruit becomes when it rots.
FRUIT Smaller(FRUIT kind)
{
    // HP_BIG rots to HP_MID and then to HP_SML; the next step is NONE, which means that nothing
    // takes its place.
    switch (kind)
    {
    case FRUIT::HP_BIG: return FRUIT::HP_MID;
    case FRUIT::HP_MID: return FRUIT::HP_SML;
    case FRUIT::MANA_BIG: return FRUIT::MANA_MID;
    case FRUIT::MANA_MID: return FRUIT::MANA_SML;
    default: return FRUIT::NONE;
    }
}
} // namespace fruit_object

void Om0400::Init()
{
    OmBase::Init();
    RecvUnitTurnSync.Add(this, &Om0400::RecvUnitTurnSyncFruit);
    // The count drops as a turn starts, hence the extra one: a DecTurn of 3 starts at 4 and
    // reaches 0 when the fourth player turn begins.
    DecCount = GetFruitInfo().DecTurn + 1;
    SetTargetUnit(nullptr);
    if (Fsm)
        Fsm->SetParameter("DropType", static_cast<int>(Droptype));
    if (const Ref<StageCtrl> stage = StageCtrl::Instance())
        stage->OnTurnEnter.Add(this, &Om0400::OnTurnEnter);
}

void Om0400::Final()
{
    OmBase::Final();
    if (const Ref<StageCtrl> stage = StageCtrl::Instance())
        stage->OnTurnEnter.Remove(this, &Om0400::OnTurnEnter);
    if (const Ref<DropManager> drops = DropManager::Instance())
        drops->RemoveFruitList(this);
    killVfx();
}

FruitSetup::FruitInfo Om0400::GetFruitInfo() const
{
    return GameMain::Instance()->CommonParam->FruitSetup->InfoOf(Fruittype);
}

std::string Om0400::GetSeName() const
{
    const FruitSetup::FruitInfo info = GetFruitInfo();
    // Healing is tested first, so a fruit that restores both HP and mana sounds like meat.
    if (info.RecoveryHpRatio > 0)
        return "bsystem_dropget_meat_01";
    return info.RecoveryManaValue > 0 ? "bsystem_dropget_fruit_01" : "bsystem_dropget_boots_01";
}

bool Om0400::Attracts(Ref<UnitBase> character) const
{
    if (character->IsDead || (FruitTarget && FruitTarget != character))
        return false;
    const FruitSetup::FruitInfo info = GetFruitInfo();
    // The reach depends on whether the character moves, and a distance equal to the reach is not
    // enough.
    const bool isMoving = character->MoveVelocity != Vec3::Zero;
    return engine::Distance(Position, character->Position) < (isMoving ? info.SuckDistance : info.SuckDistanceStand);
}

void Om0400::SendAssimilate() const
{
    if (!GameMain::Instance()->IsMulti || !GameMain::Instance()->IsMaster)
        return;
    MsgFruitAssimilateSync& message = *DropManager::Instance()->MsgFruitAssimilateSync;
    message.FruitId = Fruitid;
    message.send();
}

void Om0400::callVfx(const std::string& name)
{
    killVfx();
    efc = PlayOnBody(name);
}

void Om0400::killVfx()
{
    std::exchange(efc, {})->Stop();
}

VfxHandle Om0400::PlayOnBody(const std::string& name)
{
    const Ref<engine::Node> body = FindTransform(DEF_CENTER_TRANS);
    const VfxHandle effect = VfxSystem::Instance()->Play(name, GetNode()->Position());
    if (body)
        effect->SetConstraintTarget(body);
    return effect;
}

void Om0400::OnTurnEnter()
{
    // Set before the checks, so the start of an enemy's turn also makes the fruit ready to be
    // taken.
    IsAssimilateEnabled = true;
    // A fruit that is already being eaten does not rot.
    if (IsDead || IsNonRot || TargetUnit() || !TurnManager::Instance()->HeadUnit().As<PlayerBase>())
        return;
    if (--DecCount <= 0)
        Rot();
}

void Om0400::Rot()
{
    if (const auto smaller = fruit_object::Smaller(Fruittype); smaller != FruitType::FRUIT::NONE)
        DropManager::Instance()->ChangeFruit(this, smaller, Position);
    // Not played through callVfx: efc would then hold the effect, and killVfx in Final would cut
    // it short.
    PlayOnBody("efp_dropitembanish_00");
    Kill();
}

void Om0400::RecvUnitTurnSyncFruit()
{
    MsgFruitAssimilateSync& message = *DropManager::Instance()->MsgFruitAssimilateSync;
    for (int index = 0; index < message.getReceiveDataNum(); ++index)
    {
        // The call loads the entry into the message, so it has to come before FruitId is read.
        if (message.receiveDataToClass(index, false) && message.FruitId == Fruitid)
        {
            message.deleteReceiveData(index);
            KillRequest();
            return;
        }
    }
    // The host still has this fruit, whatever has happened to it here.
    if (Fsm->CurrentState().Name.find("Wait") == std::string::npos)
        Fsm->ShiftState("Wait");
    // The assimilation may have shrunk and hidden the fruit and removed its shadow. The scale is
    // restored here, the rest by OmResurrect.
    GetNode()->SetLocalScale(Vec3::One * OmModelSetup()->ModelScale);
    OmResurrect();
}
