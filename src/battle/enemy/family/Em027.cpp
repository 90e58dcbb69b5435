/*
 * Runs a raccoon that flees or fights according to the hits it took. OnDamage counts them, the end
 * of its turn clears the count, and in multiplayer the master sends it out. With no hits, the
 * think action puts TargetPos beyond the arena, and the escape actions run there and leave. The
 * check for close players puts TargetPos on the side away from them, and the fart action turns
 * towards it. The action that sets TargetPos must therefore come before the one that reads it.
 */
#include "battle/character/HitInfo.h"
#include "battle/character/PlayerBase.h"
#include "battle/character/motion/MotionCtrl.h"
#include "battle/collision/arena/BgCollision.h"
#include "battle/collision/arena/BgCollisionAsset.h"
#include "battle/enemy/act/attack/EmActStepInStrike.h"
#include "battle/enemy/act/think/EmActDecision.h"
#include "battle/enemy/framework/OrdinaryEnemy.h"
#include "battle/framework/GameMain.h"
#include "battle/framework/UnitUtil.h"
#include "battle/presentation/effect/VfxSystem.h"
#include "battle/shell/framework/ShlBase.h"
#include "battle/shell/framework/ShlSequence.h"
#include "battle/stage/wave/WaveUnitAppearType.h"
#include "core/fsm/Fsm.h"
#include "net/multi/sync/EnemyMessages.h"

/// The raccoon, which runs off unless it was hit since its last turn.
class Em027 : public OrdinaryEnemy
{
public:
    int DamageCount = 0; ///< Hits since the end of its last turn.

    void Init() override
    {
        OrdinaryEnemy::Init();
        // Created before the handlers below are added, as SendHits and ReceiveHits use it without
        // a test.
        Channel = New<MsgEm027Sync>();
        OnMyTurnLeave.Add(this, &Em027::ForgetHits);
        SendUnitTurnSync.Add(this, &Em027::SendHits);
        RecvUnitTurnSync.Add(this, &Em027::ReceiveHits);
    }

    bool OnDamage(HitInfo& mine, HitInfo& other) override
    {
        // Counted before the base call and whatever that returns, so even a hit that does no harm
        // keeps the raccoon from fleeing.
        ++DamageCount;
        return OrdinaryEnemy::OnDamage(mine, other);
    }

private:
    void ForgetHits() { DamageCount = 0; }

    void SendHits()
    {
        if (!GameMain::Instance()->IsMulti || !GameMain::Instance()->IsMaster)
            return;
        // The message carries one byte, so the count stops at 255. A plain cast would turn 300
        // into 44, and 256 into 0, which reads as no hits.
        Channel->DamageCount = static_cast<uint8_t>(std::min(DamageCount, UINT8_MAX));
        Channel->send();
    }

    void ReceiveHits()
    {
        // Drains the queue, so the last message read stands. It replaces the local count and is
        // not added to it.
        while (Channel->receiveDataToClass(true))
            DamageCount = Channel->DamageCount;
    }

    Shared<MsgEm027Sync> Channel;
};

class Em027ActThinkEscape : public EmActDecision
{
    void Decide() override
    {
        if (Unit.As<Em027>()->DamageCount > 0)
            return AbortAction();
        Unit->SetTargetUnit(nullptr);
        Unit->TargetPos = EscapePoint(Unit->Position);
        EndAction();
    }

    /// Well beyond the nearest part of the boundary.
    static Vec3 EscapePoint(Vec3 from)
    {
        constexpr float Beyond = 10;
        const BgCollisionAsset& arena = *BgCollision::Instance()->BgCollisionAsset;
        if (arena.BgCollisionType != BgCollisionAsset::TYPE::SQUARE)
        {
            const Vec3 outward = from == arena.CircleCenter ? Vec3::Forward : (from - arena.CircleCenter).Normalized();
            return outward * (arena.CircleRadius * BgCollision::Instance()->Scale + Beyond);
        }
        // Here size is the full side, twice the way from the middle to the edge. With sides of 20,
        // a raccoon at x 3, z -5 is sent to z -30 and keeps its x. A 0 counts as the negative
        // side.
        const auto past = [](float at, float size) { return at > 0 ? size + Beyond : -(size + Beyond); };
        if (std::abs(from.x) > std::abs(from.z))
            return {past(from.x, arena.SquareSize.x), from.y, from.z};
        return {from.x, from.y, past(from.z, arena.SquareSize.y)};
    }
};

class Em027ActReadyEscape : public CharacterActBase
{
    void Init() override
    {
        CharacterActBase::Init();
        Unit->MotionCtrl->Flag |= MotionCtrl::DELTA_POS_DISABLE;
    }
};

class Em027ActMoveEscape : public CharacterActBase
{
    void Init() override
    {
        CharacterActBase::Init();
        timer = 0;
    }

    void Move() override
    {
        constexpr float LongestSeconds = 3;
        CharacterActBase::Move();
        // Renewed in each Move, since the goal lies past the arena's edge and contact with it
        // would hold the raccoon back.
        Character()->InstantFlag |= CharacterBase::NO_BG_HIT;
        timer += DeltaTimeSec;
        StepAlongGround(*Unit, Unit->TargetPos - Unit->Position, getActSpeedXZ());
        if (engine::Distance(Unit->Position, Unit->TargetPos) < 1 || timer > LongestSeconds)
            EndAction();
    }

    float timer = 0;
};

class Em027ActMoveEscapeEnd : public CharacterActBase
{
    void Init() override
    {
        CharacterActBase::Init();
        // Set in Flag, not in InstantFlag as during the run, because this action has no Move of
        // its own to renew it.
        Character()->Flag |= CharacterBase::NO_BG_HIT;
        Unit->IsEscape = true;
        Unit->Fsm->ShiftState("Escape");
    }
};

/// Ends if it has ever been hurt.
class Em027ActCheckHostile : public EmActDecision
{
    // Goes by the present HP: a raccoon healed to full aborts, and DamageCount plays no part.
    void Decide() override { EndOrAbort(HpRatio() < 1); }
};

/// Ends if players stand close, with the target position on the side away from them.
class Em027ActCheckAttack : public EmActDecision
{
    void Decide() override
    {
        constexpr float FartLength = 2.5f;
        const PlayerList near = FindPlayers(180, 0, FartLength, -1);
        if (near.empty())
            return AbortAction();
        Unit->SetTargetUnit(nullptr);
        Unit->TargetPos = Unit->Position;
        // Adds the mean of the offsets away from the players. With one player 2 units off along x
        // and another 1 unit off along z, the point lies at (-1, 0, -0.5) from the raccoon.
        for (const Ref<PlayerBase>& player : near)
            Unit->TargetPos += (Unit->Position - player->Position) / static_cast<float>(near.size());
        EndAction();
    }
};

/// Turns its back and breaks wind, which explodes on anybody who burns.
class Em027ActAttackFart : public CharacterActBase
{
    void Init() override
    {
        CharacterActBase::Init();
        const Vec3 away = (Unit->TargetPos - Unit->Position).Normalized();
        From = Unit->Rotation;
        To = From * Quat::Euler(0, Character()->YawTo(away), 0);
        Timer = 0;
        VfxSystem::Instance()->Play("efp_em027_00", UnitUtil::ToDispPosition(Unit->Position) + (Vec3::Up - away) * 0.5f,
                                    To * Quat::Euler(0, 180, 0), Vec3::One * 1.5f);
    }

    void Move() override
    {
        constexpr float FirstTurnFrame = 5;
        constexpr float LastTurnFrame = 25;
        constexpr float FuseFrames = 10;
        CharacterActBase::Move();
        // Gives 0 at frame 5, 0.5 at frame 15 and 1 at frame 25; above 1 the turn is over and the
        // fuse below begins.
        const float turned = (Character()->MotionFrame() - FirstTurnFrame) / (LastTurnFrame - FirstTurnFrame);
        Unit->Rotation = engine::Lerp(From, To, std::clamp(turned, 0.0f, 1.0f));
        if (turned <= 1 || Timer >= FuseFrames)
            return;
        // Asked anew in each frame of the fuse: a raccoon that stops burning ends without a bang,
        // unless its appear type makes it ignite.
        if (!Ignites(*Unit))
            return EndAction();
        if ((Timer += DeltaTime60) < FuseFrames)
            return;
        Explode(Unit->Position - Character()->Forward());
        EndAction();
    }

    bool OnAttack(HitInfo& mine, HitInfo& other) override
    {
        // Independent of the fuse: a hit on a unit that ignites sets off an explosion at that
        // unit's own place.
        if (Ignites(*other.Unit))
            Explode(other.Unit->Position);
        return CharacterActBase::OnAttack(mine, other);
    }

    bool Ignites(const UnitBase& unit) const
    {
        return unit.IsBurning() || Unit->AppearType == WaveUnitAppearType::Em027AttackFart;
    }

    /// With the state's last shell.
    void Explode(Vec3 place) const
    {
        if (!ActParam->Shl.empty())
            ShlBase::CreateShl(ActParam->Shl.back()->ShlSetup, place, Quat::Identity, {}, Unit);
    }

    Quat From;
    Quat To;
    float Timer = 0;
};

/// Dances round its target.
class Em027ActMoveJoy : public CharacterActBase
{
    void Init() override
    {
        CharacterActBase::Init();
        timer = 0;
    }

    void Move() override
    {
        constexpr float JoyLength = 0.5f;
        constexpr float JoyTime = 1.5f;
        CharacterActBase::Move();
        if (!Unit->TargetUnit())
            return AbortAction();
        const Vec3 outward = (Unit->Position - Unit->TargetUnitPos()).Normalized();
        // Half a unit from the target on the raccoon's side, shifted sideways by one frame's
        // travel. Worked out anew in each Move, this draws the raccoon in and then round.
        const Vec3 goal = Unit->TargetUnitPos() + outward * JoyLength +
                          engine::Cross(outward, Vec3::Up) * (getActSpeedXZ() * DeltaTimeSec);
        StepAlongGround(*Unit, goal - Unit->Position, getActSpeedXZ());
        timer += DeltaTimeSec;
        if (timer > JoyTime)
            EndAction();
    }

    float timer = 0;
};

/// Winds up for a second, ever faster by `float0`, and then runs at its target until it hits somebody.
class Em027ActMoveAttack : public CharacterActBase
{
    void Init() override
    {
        CharacterActBase::Init();
        timer = 0;
        motionspeed = 0.7f;
        isAttack = false;
    }

    void Move() override
    {
        constexpr float WindUpSeconds = 1;
        CharacterActBase::Move();
        if (timer <= WindUpSeconds)
        {
            timer += DeltaTimeSec;
            // With float0 at 0.01 and a DeltaTime60 of 1, 30 frames raise the speed from 0.7 to
            // 1.0.
            Unit->MotionCtrl->MotionSpeed = motionspeed += ActParam->float0 * DeltaTime60;
        }
        else if (isAttack)
        {
            EndAction();
        }
        else
        {
            StepAlongGround(*Unit, Unit->TargetUnitPos() - Unit->Position, getActSpeedXZ());
        }
    }

    bool OnAttack(HitInfo& mine, HitInfo& other) override
    {
        // A hit during the wind-up counts as well; the action then ends once the wind-up is over,
        // without a run.
        isAttack = true;
        return CharacterActBase::OnAttack(mine, other);
    }

    float timer = 0;
    float motionspeed = 1;
    bool isAttack = false;
};

REFLECT(Em027, OrdinaryEnemy);
REFLECT(Em027ActThinkEscape, ActThink);
REFLECT(Em027ActReadyEscape, CharacterActBase);
REFLECT(Em027ActMoveEscape, CharacterActBase);
REFLECT(Em027ActMoveEscapeEnd, CharacterActBase);
REFLECT(Em027ActCheckHostile, ActThink);
REFLECT(Em027ActCheckAttack, ActThink);
REFLECT(Em027ActAttackFart, CharacterActBase);
REFLECT(Em027ActMoveJoy, CharacterActBase);
REFLECT(Em027ActMoveAttack, CharacterActBase);
