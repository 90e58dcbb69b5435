// The crab's roll: it winds up at its target, shows the arrow and gives up its turn, then rolls with a spin,
// glancing off walls while it has reflections left and grinding against the last one.
#include "battle/character/HitInfo.h"
#include "battle/collision/arena/BgCollision.h"
#include "battle/collision/damage/DamageCtrl.h"
#include "battle/collision/shape/CollisionManager.h"
#include "battle/enemy/boss/RollActs.h"
#include "battle/enemy/boss/em008/Em008Act.h"
#include "battle/framework/UnitUtil.h"
#include "battle/framework/records/CharacterSetup.h"
#include "battle/presentation/effect/VfxGenerator.h"
#include "battle/presentation/effect/VfxObject.h"
#include "battle/presentation/effect/VfxSystem.h"
#include "battle/shell/enemy/em008/ShlKaniBubble.h"
#include "battle/stage/wave/WaveUnitAppearType.h"
#include "core/audio/AudioSystem.h"
#include "core/math/MathExt.h"

namespace em008_roll
{
constexpr float MaxSpeed = 0.8f;
constexpr float PoolEvery = 5;
constexpr float ProbeRadius = 1.5f;
constexpr float RollFrames = 120;
constexpr float Bounce = 0.6f;
constexpr float HeadOn = 0.49999997f;
} // namespace em008_roll

/// The wind-up of the roll: it aims at its target, the farthest player for the editions that always do.
class Em008ActRollSignStart : public RollSignStartAct<Em008>
{
    void ChooseTarget() override
    {
        const Ref<UnitBase> target = Em->TargetUnit();
        if (!target || target->IsDead || Em->IsAppear(WaveUnitAppearType::Em008Hard) ||
            Em->IsAppear(WaveUnitAppearType::Em008ShuraiN))
            Em->SetTargetUnit(FindFarthestPlayer());
    }
};

/// Shows the roll's arrow and gives up the turn; the roll comes when the crab's turn comes again. A crab pushed or hit
/// meanwhile shows the sign again and gives up its turn anew once it is still.
class Em008ActRollSignLoop : public RollSignLoopAct<Em008>
{
};

/// The roll itself.
class Em008ActRollAtkLoop : public RollAtkLoopAct<Em008>
{
public:
    int ReflectionCount = 0;
    bool IsReflect = false;
    float PoolTimer = 0;

private:
    void Init() override
    {
        RollAtkLoopAct::Init();
        PoolTimer = 0;
        // The roll passes through the crab's own bubbles.
        if (Em->IsWater() && Em->CollisionManager)
        {
            for (const Ref<ShlKaniBubble>& bubble : Em->BubbleList)
                Em->CollisionManager->PushIgnoreList.push_back(bubble);
        }
        ReflectionCount = ActParam->int0;
    }

    void Advance() override
    {
        Timer += DeltaTime60;
        IsReflect = false;
        switch (Rno)
        {
        case RNO::INIT:
            Speed = ActParam->ActionPhysicsParam.SpeedXZ.Value;
            Em->Velocity = Vec3::Zero;
            Rno = RNO::MOVE;
            break;
        case RNO::MOVE: Roll(); break;
        case RNO::HIT: Grind(); break;
        case RNO::END: break;
        }
    }

    void Roll()
    {
        using namespace em008_roll;
        Speed = std::min(Speed + ActParam->ActionPhysicsParam.Acceleration.Value * DeltaTime60, MaxSpeed);
        Dir = MathExt::GetAxisZ(Em->Rotation);
        Dir.y = 0;
        Em->Velocity = Dir * Speed;
        if (Em->IsAppear(WaveUnitAppearType::Em008WoodHard))
        {
            PoolTimer += DeltaTime60;
            if (PoolTimer >= PoolEvery)
            {
                Em->SetPoisonPool();
                PoolTimer = 0;
            }
        }
        if (!WallAttack0 && ReflectionCount < 1)
        {
            BgHitInfo hit;
            if (BgCollision::Instance()->IsHit(Em->Position, Em->Position + Dir * ActParam->float1, ProbeRadius, hit))
                WallAttack0 = true;
        }
        if (Timer >= RollFrames)
        {
            AudioSystem::Instance()->Stop("sc_crabroll_1");
            AudioSystem::Instance()->Play("sc_crabroll_2");
            EndRoll();
        }
    }

    void EndRoll() override
    {
        SetNextAction();
        RollAtkLoopAct::EndRoll();
    }

    void SetNextAction()
    {
        using em008_act::ATTACK_TYPE;
        using em008_act::COMBO_TYPE;
        if (Em->CurrentAction == ATTACK_TYPE::PUNCH_ROLLING_MISSILE_COMBO)
        {
            em008_act::SetCombo(*Em, COMBO_TYPE::ROLLING_MISSILE);
        }
        else if (Em->TwiceAction)
        {
            if (Em->IsAnger)
            {
                Em->CheckAngerEnd();
                em008_act::SetCombo(*Em, COMBO_TYPE::ROLLING_ROLLING);
            }
            else if (Em->CurrentAction == ATTACK_TYPE::ROLLING_TWICE)
            {
                em008_act::SetCombo(*Em, COMBO_TYPE::ROLLING_PUNCH);
            }
            else if (Em->CurrentAction == ATTACK_TYPE::ROLLING_COMBO)
            {
                em008_act::SetCombo(*Em, COMBO_TYPE::ROLLING_ROLLING);
                Em->CurrentAction = ATTACK_TYPE::ROLLING_TWICE;
                Em->SetFsmParameter("ComboCount", 0);
            }
        }
        if (Em->AllwaysMissile && ((!Em->IsAnger && Em->MissileTurn < 1) || (Em->IsAnger && Em->AngerTurnCount == 0)))
            em008_act::SetCombo(*Em, COMBO_TYPE::ROLLING_MISSILE_IM);
        Em->SetTargetUnit(nullptr);
    }

    bool OnScrPush(const BgHitInfo& wall) override
    {
        using namespace em008_roll;
        const bool handled = RollAtkLoopAct::OnScrPush(wall);
        // Only the rolling meets a wall: once grinding, the wall that keeps pressing must not start the grind again,
        // so that the roll ends float0 frames after it first met the wall.
        if (Rno != RNO::MOVE || engine::Dot(wall.HitNormal, Em->Velocity) >= 0)
            return handled;
        if (ReflectionCount > 0)
        {
            const Vec3 normal = wall.HitNormal.Normalized();
            Em->Velocity = (Em->Velocity - normal * (2 * engine::Dot(Em->Velocity, normal))) * Bounce;
            Speed *= Bounce;
            Vec3 along{Em->Velocity.x, 0, Em->Velocity.z};
            if (along.Length() > 1e-5f)
                Em->Rotation = Em->DispRotation = Quat::LookRotation(along.Normalized());
            IsReflect = true;
            --ReflectionCount;
            return true;
        }
        StopSpin();
        bool result = true;
        if (engine::Dot(wall.HitNormal.Normalized(), -Em->Velocity.Normalized()) > HeadOn)
            Em->Velocity = Vec3::Zero;
        else
            result = false;
        Timer = 0;
        Rno = RNO::HIT;
        return result;
    }

    void Final() override
    {
        RollAtkLoopAct::Final();
        ReleaseRoll(Em->IsWater());
    }
};

REFLECT(Em008ActRollSignStart, CharacterActBase);
REFLECT(Em008ActRollSignLoop, CharacterActBase);
REFLECT(Em008ActRollAtkLoop, CharacterActBase);
