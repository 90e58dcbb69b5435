// The acts of the crab's variants: the dark crab's drag punch and the aim of its roll, the huge crab's punch and
// missile volley, and the water crab's bubbles, its dash to the wall for the splash, its call of the bubbles to the
// players and its water ball.
#include "battle/character/HitInfo.h"
#include "battle/character/act/TurnActs.h"
#include "battle/collision/arena/BgCollision.h"
#include "battle/collision/damage/DamageCtrl.h"
#include "battle/collision/shape/CollisionManager.h"
#include "battle/enemy/boss/em008/Em008Act.h"
#include "battle/enemy/boss/em008/Em008MissileActs.h"
#include "battle/framework/GameMain.h"
#include "battle/framework/UnitUtil.h"
#include "battle/framework/records/CharacterSetup.h"
#include "battle/shell/enemy/em008/ShlKaniBubble.h"
#include "battle/shell/framework/ShlClip.h"
#include "battle/shell/framework/ShlSequence.h"
#include "core/math/MathExt.h"

namespace em008_variant_acts
{
constexpr float BubbleFrame = 35;
constexpr float WallReach = 100;
constexpr float AtWall = 2;
} // namespace em008_variant_acts

// The dark crab -------------------------------------------------------------------------------------------------------

/// The dark punch. Angry, it throws a drag shell from its arm a while after the blow, which spares whom the punch
/// struck.
class Em008DarkActAttack : public Em008Act
{
public:
    enum class RNO
    {
        INIT,
        MOVE,
        END,
    };

    RNO Rno = RNO::INIT;
    RNO Rno_Shl = RNO::INIT;
    float Timer = 0;
    Ref<ShlBase> Shl;
    UnitList TmpList;

private:
    void Init() override
    {
        Em008Act::Init();
        Rno = Rno_Shl = RNO::INIT;
        Timer = 0;
        Shl = nullptr;
        // A pooled act must not spare the victims of an earlier punch.
        TmpList.clear();
    }

    void Advance() override
    {
        StepMotion();
        StepShell();
    }

    void StepMotion()
    {
        if (Rno == RNO::INIT)
        {
            Rno = RNO::MOVE;
            return;
        }
        if (Rno != RNO::MOVE || !Em->IsMotionEnd())
            return;
        const int count = em008_act::ComboCount(*Em);
        if (em008_act::HasHitEveryPlayer(*Em))
            em008_act::SetCombo(*Em, Em008ComboType::NONE);
        Em->SetFsmParameter("ComboCount", count + 1);
        if (Em->CurrentAction == Em008AttackType::PUNCH)
        {
            for (const Ref<PlayerBase>& player : GameMain::Instance()->TargetablePlayers())
            {
                if (player->IsDead || player->Mana > 0)
                    continue;
                em008_act::SetCombo(*Em, Em008ComboType::PUNCH_ROLLING);
                Em->SetFsmParameter("ComboCount", 0);
                Em->SetTargetUnit(player);
            }
        }
        Rno = RNO::END;
        EndAction();
    }

    void StepShell()
    {
        if (Rno_Shl == RNO::INIT)
        {
            Timer = 0;
            Rno_Shl = Em->IsAnger ? RNO::MOVE : RNO::END;
            return;
        }
        if (Rno_Shl != RNO::MOVE)
            return;
        Timer += DeltaTime60;
        if (Timer < ActParam->float0 || ActParam->Shl.empty() || !ActParam->Shl.front())
            return;
        const Ref<engine::Node> arm = Em->FindTransform("R_Arm");
        const Vec3 from = arm ? UnitUtil::FromDispPosition(arm->Position()) : Em->Position;
        Shl = ShlBase::CreateShl(ActParam->Shl.front()->ShlSetup, from, Em->Rotation, {}, Em);
        if (Shl && Shl->CollisionManager)
        {
            for (const Ref<UnitBase>& unit : TmpList)
                Shl->CollisionManager->IgnoreList.push_back(unit);
        }
        Rno_Shl = RNO::END;
    }

    bool OnAttack(HitInfo& mine, HitInfo& other) override
    {
        if (Shl && Shl->CollisionManager)
            Shl->CollisionManager->IgnoreList.push_back(other.Unit);
        else
            TmpList.push_back(other.Unit);
        return Em008Act::OnAttack(mine, other);
    }

    void Final() override
    {
        Em008Act::Final();
        if (Em->CollisionManager)
            Em->CollisionManager->IgnoreList.clear();
    }
};

/// The dark roll's wind-up: its shell aims at the target, the farthest player when it has none.
class Em008DarkActRollSignStart : public Em008Act
{
public:
    enum class RNO
    {
        INIT,
        MOVE,
    };

    RNO Rno = RNO::INIT;
    Ref<ShlBase> Shl;

private:
    void Init() override
    {
        Em008Act::Init();
        Rno = RNO::INIT;
        Shl = nullptr;
    }

    void Advance() override
    {
        if (Rno == RNO::INIT)
            Rno = RNO::MOVE;
    }

    void OnCreateShl(const ShlClipList& clips) override
    {
        Em008Act::OnCreateShl(clips);
        for (const auto& clip : clips)
        {
            if (!clip || !clip->ShlBase)
                continue;
            if (!Em->TargetUnit())
                Em->SetTargetUnit(FindFarthestPlayer());
            if (const Ref<UnitBase> target = Em->TargetUnit())
                Em->TargetPos = clip->ShlBase->TargetPos = target->Position;
            Shl = clip->ShlBase;
        }
    }
};

// The huge crab -------------------------------------------------------------------------------------------------------

class Em008HugeActAttack : public BossMotionAct<Em008>
{
public:
    enum class RNO
    {
        INIT,
        MOVE,
        END,
    };
};

/// Aims the huge volley at the farthest player.
class Em008HugeActMissileSignStart : public Em008Act
{
    void Init() override
    {
        Em008Act::Init();
        Em->SetTargetUnit(FindFarthestPlayer());
    }
};

/// Builds the huge volley over its target and gives up its turn until the next.
class Em008HugeActMissileSignLoop : public Em008AcMissileSignLoop
{
};

/// Fires the huge volley at the frame of the throw.
class Em008HugeActMissileAttack : public Em008ActMissileAtkEnd
{
};

// The water crab ------------------------------------------------------------------------------------------------------

/// Bursts its old bubbles, blows new ones in the chosen pattern, and ends once the game is busy with them. A battle
/// that never gets busy again cannot hold it: it ends at its time-out all the same.
class Em008WaterActBubbleAttack : public Em008Act
{
public:
    enum class RNO
    {
        INIT,
        WAIT,
        BUBBLE,
        WAIT_BUSY,
        END,
    };

    RNO Rno = RNO::INIT;

private:
    void Init() override
    {
        Em008Act::Init();
        Rno = RNO::INIT;
        Em->ClearBubbleList();
    }

    void Advance() override
    {
        switch (Rno)
        {
        case RNO::INIT: Rno = RNO::WAIT; break;
        case RNO::WAIT:
            if (Em->MotionFrame() >= em008_variant_acts::BubbleFrame)
            {
                if (!Em->NoBubble && !ActParam->Shl.empty() && ActParam->Shl.front())
                    Em->SetBubble(ActParam->Shl.front()->ShlSetup);
                Rno = RNO::BUBBLE;
            }
            break;
        case RNO::BUBBLE:
            if (Em->IsMotionEnd())
            {
                PlayMotionSlot(ActParam->Motion1);
                Rno = RNO::WAIT_BUSY;
            }
            break;
        case RNO::WAIT_BUSY:
            if (GameMain::Instance()->CheckGameBusy(true, false, Em) || Em->IsTimeout)
                End();
            break;
        case RNO::END: break;
        }
    }

    void End()
    {
        Em->SetTargetUnit(FindLastPlayer());
        Rno = RNO::END;
        EndAction();
    }
};

/// Dashes to the wall behind it on its far side, for the splash to sweep the whole arena.
class Em008WaterActDashSplash : public BossAct<Em008, ActMoveTo>
{
public:
    enum class RNO
    {
        INIT,
        MOVE,
    };

    RNO Rno = RNO::INIT;

private:
    void Init() override
    {
        BossAct::Init();
        Rno = RNO::INIT;
    }

    void Move() override
    {
        if (Rno == RNO::INIT)
        {
            Rno = RNO::MOVE;
            Em->TargetPos = WallPoint();
            if (engine::Distance(Em->Position, Em->TargetPos) < em008_variant_acts::AtWall)
            {
                CharacterActBase::Move();
                EndAction();
                return;
            }
            PlayMotionSlot(ActParam->Motion1);
        }
        BossAct::Move();
    }

    Vec3 WallPoint() const
    {
        const auto setup = Em->CharacterSetup();
        const float radius = (setup ? setup->BgCollisionSize : 1) + 0.1f;
        const Vec3 shift{0, 0, setup ? setup->BgCollisionOfsZ : 0};
        const bool alongX = std::abs(Em->Position.x) > std::abs(Em->Position.z);
        const float side = (alongX ? Em->Position.x : Em->Position.z) < 0 ? -1.0f : 1.0f;
        const Vec3 out = alongX ? Vec3{side * em008_variant_acts::WallReach, 0, 0}
                                : Vec3{0, 0, side * em008_variant_acts::WallReach};
        BgHitInfo hit;
        if (!BgCollision::Instance()->IsHit(shift, out + shift, radius, hit))
            return Em->Position;
        return hit.HitPos - shift;
    }

    void Final() override
    {
        BossAct::Final();
        Vec3 toCentre = -Em->Position;
        toCentre.y = 0;
        if (toCentre.Length() > 1e-5f)
            Em->Rotation = Em->DispRotation = Quat::LookRotation(toCentre.Normalized());
    }
};

namespace em008_variant_acts
{
/// After a splash roll the crab faces the last player, at whom its roll then goes.
void FaceLastPlayer(Em008& em, const CharacterActBase& act)
{
    if (em.CurrentAction != Em008AttackType::SPLASH_ROLLING)
        return;
    const Ref<UnitBase> last = act.FindLastPlayer();
    em.SetTargetUnit(last);
    if (!last)
        return;
    Vec3 way = last->Position - em.Position;
    way.y = 0;
    if (way.Length() > 1e-5f)
        em.Rotation = em.DispRotation = Quat::LookRotation(way.Normalized());
}
} // namespace em008_variant_acts

/// Sends each free player the nearest bubble that holds nobody, to swallow them where they stand.
class Em008WaterActRemoteBubble : public Em008Act
{
public:
    enum class RNO
    {
        INIT,
        MOVE,
        WAIT,
        END,
    };

    RNO Rno = RNO::INIT;
    float Timer = 0;
    float TimeoutTime = 0;

private:
    void Init() override
    {
        Em008Act::Init();
        Rno = RNO::INIT;
        Timer = 0;
        TimeoutTime = ActParam->float0;
    }

    void Advance() override
    {
        Timer += DeltaTime60;
        switch (Rno)
        {
        case RNO::INIT: Rno = RNO::MOVE; break;
        case RNO::MOVE:
            if (Timer >= TimeoutTime)
            {
                SendBubbles();
                Rno = RNO::WAIT;
            }
            break;
        case RNO::WAIT:
            if (Em->IsMotionEnd())
            {
                PlayMotionSlot(ActParam->Motion1);
                Rno = RNO::END;
                EndAction();
            }
            break;
        case RNO::END: break;
        }
    }

    void SendBubbles() const
    {
        for (const Ref<PlayerBase>& player : GameMain::Instance()->TargetablePlayers())
        {
            if (Em->CaughtInBubble(player))
                continue;
            Ref<ShlKaniBubble> best;
            float bestDistance = 0;
            for (const Ref<ShlKaniBubble>& bubble : Em->BubbleList)
            {
                if (!bubble || bubble->Prisoner || bubble->ToMove)
                    continue;
                const float distance = engine::Distance(bubble->Position, player->Position);
                if (!best || distance < bestDistance)
                {
                    best = bubble;
                    bestDistance = distance;
                }
            }
            if (!best)
                continue;
            best->SetTargetUnit(player);
            best->TargetPos = player->Position + Em->BubbleOfsY;
            best->ToMove = true;
        }
    }

    void Final() override
    {
        Em008Act::Final();
        em008_variant_acts::FaceLastPlayer(*Em, *this);
    }
};

/// The splash: its bubbles burst and the wave it raises sweeps the arena.
class Em008WaterActSplashPress : public Em008Act
{
public:
    enum class RNO
    {
        INIT,
        MOVE,
        WAIT,
        END,
    };

    RNO Rno = RNO::INIT;
    float Timer = 0;
    float TimeoutTime = 0;

private:
    void Init() override
    {
        Em008Act::Init();
        Em->ClearBubbleList();
        Rno = RNO::INIT;
        Timer = 0;
        TimeoutTime = ActParam->float0;
    }

    void Advance() override
    {
        Timer += DeltaTime60;
        switch (Rno)
        {
        case RNO::INIT: Rno = RNO::MOVE; break;
        case RNO::MOVE:
            if (Em->IsMotionEnd())
            {
                PlayMotionSlot(ActParam->Motion1);
                Rno = RNO::WAIT;
            }
            break;
        case RNO::WAIT:
            if (Timer >= TimeoutTime)
            {
                Rno = RNO::END;
                EndAction();
            }
            break;
        case RNO::END: break;
        }
    }

    void Final() override
    {
        Em008Act::Final();
        em008_variant_acts::FaceLastPlayer(*Em, *this);
    }
};

/// The water ball; on leaving it turns to the farthest player other than its target.
class Em008WaterActWaterBall : public Em008Act
{
    void Init() override
    {
        Em008Act::Init();
        Em->SetFsmParameter("ComboCount", em008_act::ComboCount(*Em) + 1);
    }

    void Final() override
    {
        Em008Act::Final();
        const Ref<UnitBase> current = Em->TargetUnit();
        Ref<UnitBase> best;
        float bestDistance = 0;
        for (const Ref<PlayerBase>& player : GameMain::Instance()->TargetablePlayers())
        {
            if (player == current)
                continue;
            const float distance = engine::Distance(player->Position, Em->Position);
            if (!best || distance > bestDistance)
            {
                best = player;
                bestDistance = distance;
            }
        }
        if (best)
            Em->SetTargetUnit(best);
    }
};

REFLECT(Em008DarkActAttack, CharacterActBase);
REFLECT(Em008DarkActRollSignStart, CharacterActBase);
REFLECT(Em008HugeActAttack, CharacterActBase);
REFLECT(Em008HugeActMissileSignStart, CharacterActBase);
REFLECT(Em008HugeActMissileSignLoop, CharacterActBase);
REFLECT(Em008HugeActMissileAttack, CharacterActBase);
REFLECT(Em008WaterActBubbleAttack, CharacterActBase);
REFLECT(Em008WaterActDashSplash, ActMoveTo);
REFLECT(Em008WaterActRemoteBubble, CharacterActBase);
REFLECT(Em008WaterActSplashPress, CharacterActBase);
REFLECT(Em008WaterActWaterBall, CharacterActBase);
