// The crab's roll: it winds up at its target, shows the arrow and gives up its turn, then rolls with a spin,
// glancing off walls while it has reflections left and grinding against the last one.
#include "battle/character/HitInfo.h"
#include "battle/collision/arena/BgCollision.h"
#include "battle/collision/damage/DamageCtrl.h"
#include "battle/collision/shape/CollisionManager.h"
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
constexpr float StillSpin = 0.001f;
constexpr float BlendRise = 0.02f;
constexpr float BlendFall = 0.1f;
constexpr float SignPushWeight = 0.5f;
constexpr float MaxSpeed = 0.8f;
constexpr float PoolEvery = 5;
constexpr float ProbeRadius = 1.5f;
constexpr float RollFrames = 120;
constexpr float Bounce = 0.6f;
constexpr float HeadOn = 0.49999997f;
constexpr float SparkEvery = 10;
constexpr float LastWallFrames = 4;
constexpr float StraightAngle = 15;
constexpr int WallPool = 0;
constexpr int LastWallPool = 1;

void UsePool(HitInfo& mine, int index)
{
    const Shared<AttackParam>& attack = mine.AttackParam();
    if (attack && index >= 0 && static_cast<size_t>(index) < attack->AttackParamPool.size() &&
        attack->AttackParamPool[static_cast<size_t>(index)])
        mine.SetAttackParam(attack->AttackParamPool[static_cast<size_t>(index)]);
}
} // namespace em008_roll

/// The wind-up of the roll: it aims at its target, the farthest player for the editions that always do.
class Em008ActRollSignStart : public Em008Act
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
        Em008Act::Init();
        Rno = RNO::INIT;
        const Ref<UnitBase> target = Em->TargetUnit();
        if (!target || target->IsDead || Em->IsAppear(WaveUnitAppearType::Em008Hard) ||
            Em->IsAppear(WaveUnitAppearType::Em008ShuraiN))
            Em->SetTargetUnit(FindFarthestPlayer());
    }

    void Advance() override
    {
        if (const Ref<UnitBase> target = Em->TargetUnit())
            Em->TargetPos = target->Position;
        if (Rno == RNO::INIT && Em->IsMotionEnd())
        {
            Rno = RNO::MOVE;
            EndAction();
        }
    }
};

/// Shows the roll's arrow and gives up the turn; the roll comes when the crab's turn comes again. A crab pushed or hit
/// meanwhile shows the sign again and gives up its turn anew once it is still.
class Em008ActRollSignLoop : public Em008Act
{
public:
    std::array<int, 2> rno{};

private:
    void Init() override
    {
        Em008Act::Init();
        rno = {};
        Em->SetIsInDown(false);
    }

    void Advance() override
    {
        using namespace em008_roll;
        if (rno[0] == 0 && !Em->Busy())
        {
            rno[0] = 1;
            if (Em->CollisionManager)
                Em->CollisionManager->PushWeightRate = SignPushWeight;
            Em->DamageCtrl->Reset();
            Em->SetVfxTargetSp1();
            Em->ChangeTurnByTime();
        }
        else if (rno[0] == 1)
        {
            if (Em->IsReady())
            {
                rno[0] = 2;
                EndAction();
            }
            else if (Em->Busy())
            {
                rno[0] = 0;
                Em->StopVfxTargetSp1();
            }
        }
        if (Em->AngularVelocity.Length() < StillSpin)
            Em->DispRotationBlendRate = std::min(Em->DispRotationBlendRate + BlendRise * DeltaTime60, 1.0f);
        else
            Em->DispRotationBlendRate = std::max(Em->DispRotationBlendRate - BlendFall * DeltaTime60, 0.0f);
    }

    void Final() override
    {
        Em008Act::Final();
        Em->DispRotationBlendRate = 1;
        if (Em->CollisionManager)
            Em->CollisionManager->PushWeightRate = 1;
        Em->StopVfxTargetSp1();
    }
};

/// The roll itself.
class Em008ActRollAtkLoop : public Em008Act
{
public:
    enum class RNO
    {
        INIT,
        MOVE,
        HIT,
        END,
    };

    RNO Rno = RNO::INIT;
    Vec3 Dir{};
    float Speed = 0;
    float Timer = 0;
    Ref<VfxGenerator> VfxGen;
    float SparkCheckTimer = 0;
    float AudioCheckTimer = 0;
    bool WallAttack0 = false;
    bool WallAttack1 = false;
    int ReflectionCount = 0;
    bool IsReflect = false;
    float PoolTimer = 0;

private:
    void Init() override
    {
        Em008Act::Init();
        Rno = RNO::INIT;
        Dir = Vec3::Zero;
        Speed = Timer = PoolTimer = SparkCheckTimer = AudioCheckTimer = 0;
        WallAttack0 = WallAttack1 = false;
        VfxGen = VfxGenerator::CreateVfxGenerator("efp_em008spin_00", Em, "", 1, 0, 2, -1, -1,
                                                  VfxGenerator::CONDITION::KEEP, VfxGenerator::ROTATION_MODE::LOCAL, {},
                                                  VfxGenerator::GetVfxGeneratorLowGraphycsType());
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
            Finish();
        }
    }

    void Grind()
    {
        using namespace em008_roll;
        SparkCheckTimer -= DeltaTime60;
        AudioCheckTimer -= DeltaTime60;
        if (AudioCheckTimer < 0)
        {
            AudioCheckTimer = ActParam->float2;
            AudioSystem::Instance()->Play("cast_em_008_rolling_04");
        }
        if (SparkCheckTimer < 0)
        {
            SparkCheckTimer = SparkEvery;
            const auto setup = Em->CharacterSetup();
            const float size = setup ? setup->BgCollisionSize : 1;
            const float ofsZ = setup ? setup->BgCollisionOfsZ : 0;
            VfxSystem::Instance()->Play("efp_spark_00",
                                        UnitUtil::ToDispPosition(Em->Position + Dir * size - Dir * ofsZ * 0.5f));
        }
        if (Timer >= ActParam->float0 - LastWallFrames)
            WallAttack1 = true;
        if (Timer >= ActParam->float0)
            Finish();
    }

    void Finish()
    {
        Rno = RNO::END;
        SetNextAction();
        EndAction();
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
        const bool handled = Em008Act::OnScrPush(wall);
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

    bool OnAttack(HitInfo& mine, HitInfo& other) override
    {
        using namespace em008_roll;
        if (WallAttack1)
        {
            UsePool(mine, LastWallPool);
        }
        else if (WallAttack0)
        {
            UsePool(mine, WallPool);
        }
        else if (other.Unit)
        {
            Vec3 toUnit = other.Unit->Position - Em->Position;
            toUnit.y = 0;
            if (engine::Angle(Dir, toUnit) < StraightAngle)
                UsePool(mine, WallPool);
            else if (Em->CollisionManager)
                Em->CollisionManager->IgnoreList.push_back(other.Unit);
        }
        return Em008Act::OnAttack(mine, other);
    }

    void StopSpin()
    {
        if (VfxGen)
            std::exchange(VfxGen, nullptr)->Kill();
    }

    void Final() override
    {
        Em008Act::Final();
        StopSpin();
        if (Em->CollisionManager)
        {
            Em->CollisionManager->IgnoreList.clear();
            if (Em->IsWater())
                Em->CollisionManager->PushIgnoreList.clear();
        }
    }
};

REFLECT(Em008ActRollSignStart, CharacterActBase);
REFLECT(Em008ActRollSignLoop, CharacterActBase);
REFLECT(Em008ActRollAtkLoop, CharacterActBase);
