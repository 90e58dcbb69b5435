/*
 * Runs a wall in two acts: a slide that ends at the arena's edge, then a stand that ends when the
 * shell's turn or hit count reaches its limit. The counts live on the shell, where turn events,
 * hits and network messages change them, and the standing act polls them each frame. In
 * multiplayer the master sends its wall's state and hit count at the unit turn sync, and the
 * others bring their own wall into line with it.
 */
#include "battle/shell/magic/ShlGravitonWall.h"

#include "battle/character/CharacterBase.h"
#include "battle/character/HitInfo.h"
#include "battle/character/PlayerBase.h"
#include "battle/collision/shape/CollisionManager.h"
#include "battle/framework/GameMain.h"
#include "battle/shell/framework/ShlActBase.h"
#include "battle/stage/StageCtrl.h"
#include "core/fsm/Fsm.h"
#include "net/multi/sync/SkillMessages.h"

#include <algorithm>

namespace shl_graviton_wall
{
/// A weak flick still moves a wall at this share of its speed.
constexpr float SlowestShare = 0.1f;
constexpr int LegendId = 40241;
} // namespace shl_graviton_wall

void ShlGravitonWall::Init()
{
    ShlBase::Init();
    TurnCount = 0;
    HitCount = 0;
    // Each handler added from here on has its matching removal in Final; one left behind would
    // still be called for a wall that has ended.
    if (ParentUnit)
        ParentUnit->OnMyTurnEnter.Add(this, &ShlGravitonWall::OnTurnEnter);
    if (const Ref<StageCtrl> stage = StageCtrl::Instance())
        stage->OnTurnEnter.Add(this, &ShlGravitonWall::OnTurnEnterStage);
    msgGravitonWallSync = New<MsgGravitonWallSync>();
    SendUnitTurnSync.Add(this, &ShlGravitonWall::SendUnitTurnSyncGravitonWall);
    RecvUnitTurnSync.Add(this, &ShlGravitonWall::RecvUnitTurnSyncGravitonWall);
}

void ShlGravitonWall::Final()
{
    ShlBase::Final();
    if (ParentUnit)
        ParentUnit->OnMyTurnEnter.Remove(this, &ShlGravitonWall::OnTurnEnter);
    if (const Ref<StageCtrl> stage = StageCtrl::Instance())
        stage->OnTurnEnter.Remove(this, &ShlGravitonWall::OnTurnEnterStage);
    SendUnitTurnSync.Remove(this, &ShlGravitonWall::SendUnitTurnSyncGravitonWall);
    RecvUnitTurnSync.Remove(this, &ShlGravitonWall::RecvUnitTurnSyncGravitonWall);
    if (msgGravitonWallSync)
        msgGravitonWallSync->releaseNetworkId();
}

void ShlGravitonWall::OnTurnEnterStage()
{
    // Only the start of an enemy turn forgets the spared bosses; a turn starting on the players'
    // side leaves them on the list.
    if (GameMain::Instance()->IsEnemyTurn && CollisionManager)
        CollisionManager->IgnoreList.clear();
}

void ShlGravitonWall::SendUnitTurnSyncGravitonWall()
{
    const Ref<GameMain> game = GameMain::Instance();
    if (!msgGravitonWallSync || !game->IsMulti || !game->IsMaster)
        return;
    msgGravitonWallSync->Action = IsDead ? MsgGravitonWallSync::DIE : MsgGravitonWallSync::WAIT;
    // The message carries the count in one byte. Unclamped, 300 would wrap to 44; clamped, it goes
    // out as 255.
    msgGravitonWallSync->HitCount = static_cast<uint8_t>(std::clamp(HitCount, 0, 255));
    msgGravitonWallSync->send(false, true);
}

void ShlGravitonWall::RecvUnitTurnSyncGravitonWall()
{
    const Ref<GameMain> game = GameMain::Instance();
    if (!msgGravitonWallSync || !game->IsMulti || game->IsMaster || !Fsm)
        return;
    // The name is searched for a part, not compared whole, so a state whose name merely contains
    // Wait or Die matches too.
    const std::string state(Fsm->CurrentState().Name);
    for (int index = 0; index < msgGravitonWallSync->getReceiveDataNum(); ++index)
    {
        if (!msgGravitonWallSync->receiveDataToClass(index, false))
            continue;
        // The master's count replaces the local one even when no state changes, so a standing wall
        // that missed a hit here still breaks at its next Move.
        HitCount = msgGravitonWallSync->HitCount;
        if (msgGravitonWallSync->Action == MsgGravitonWallSync::DIE && state.find("Wait") != std::string::npos)
            Fsm->ShiftState("Die");
        else if (msgGravitonWallSync->Action == MsgGravitonWallSync::WAIT && state.find("Die") != std::string::npos)
        {
            // The master's wall still lives though this one has died, so it goes back to standing
            // and is revived.
            Fsm->ShiftState("Wait");
            ShlResurrect();
        }
    }
    // Entries already applied are dropped, so that a later sync doesn't apply them again.
    msgGravitonWallSync->deleteReceiveDataAll();
}

/// The slide: along the shell's heading, as fast as the flick was strong, until the arena's edge stops it.
class ShlActGravitonWallMove : public ShlActBase
{
public:
    void Init() override
    {
        ShlActBase::Init();
        const Ref<PlayerBase> player = Shl()->ParentUnit.As<PlayerBase>();
        const float flick = player ? player->FlickLevel : 1;
        // A flick of 0 gives a tenth of the data's speed, 0.5 gives 0.55 of it and 1 all of it. A
        // wall whose parent is no player slides at full speed.
        Unit->Velocity = Unit->Rotation * Vec3::Forward * ActParam->ActionPhysicsParam.SpeedXZ.Value *
                         engine::Lerp(shl_graviton_wall::SlowestShare, 1, flick);
    }

    bool OnScrPush(const BgHitInfo& wall) override
    {
        // The base handles the push while the wall still has its sliding velocity; only then is it
        // stopped.
        const bool result = ShlActBase::OnScrPush(wall);
        Unit->Velocity = Vec3::Zero;
        EndAction();
        return result;
    }
};

/// The standing wall: it breaks on its first hit or at its caster's third turn; a boss it has touched is let be.
class ShlActGravitonWallWait : public ShlActBase
{
public:
    void Init() override
    {
        ShlActBase::Init();
        gWall = Unit.As<ShlGravitonWall>();
        const Ref<PlayerBase> player = Shl()->ParentUnit.As<PlayerBase>();
        // A caster with this passive gets the first pooled collision sequence in place of the
        // usual one; an empty pool changes nothing.
        if (player && player->HasPassiveId(shl_graviton_wall::LegendId) && !ActParam->CollisionSequencePool.empty())
            Unit->CollisionManager->SetCollisionSequence(ActParam->CollisionSequencePool.front());
    }

    void Move() override
    {
        ShlActBase::Move();
        // Polling here, not in OnAttack, lets one test serve hits, turns, Die and synced counts
        // alike. With the default limits, a third turn or a first hit ends the act.
        if (gWall && (gWall->IsLimitTurn() || gWall->IsLimitHit()))
            EndAction();
    }

    bool OnAttack(HitInfo& mine, HitInfo& other) override
    {
        const Ref<CharacterBase> character = other.Unit.As<CharacterBase>();
        // The boss is ignored from its first touch, yet that touch still counts as a hit below.
        if (character && character->IsBossSize())
            Unit->CollisionManager->IgnoreList.push_back(other.Unit);
        if (gWall)
            ++gWall->HitCount;
        return ShlActBase::OnAttack(mine, other);
    }

    Ref<ShlGravitonWall> gWall;
};

REFLECT(ShlGravitonWall, ShlBase, FIELDS(GRAVITON_WALL_ALIVE_TURN, GRAVITON_WALL_HIT_POINT, TurnCount, HitCount));
REFLECT(ShlActGravitonWallMove, ShlActBase);
REFLECT(ShlActGravitonWallWait, ShlActBase);
