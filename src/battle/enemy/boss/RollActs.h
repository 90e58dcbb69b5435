#pragma once

#include "battle/character/HitInfo.h"
#include "battle/collision/damage/DamageCtrl.h"
#include "battle/collision/shape/CollisionManager.h"
#include "battle/enemy/boss/BossAct.h"
#include "battle/framework/UnitUtil.h"
#include "battle/framework/records/CharacterSetup.h"
#include "battle/presentation/effect/VfxGenerator.h"
#include "battle/presentation/effect/VfxObject.h"
#include "battle/presentation/effect/VfxSystem.h"
#include "core/audio/AudioSystem.h"

#include <utility>

namespace roll_acts
{
constexpr float StillSpin = 0.001f;
constexpr float BlendRise = 0.02f;
constexpr float BlendFall = 0.1f;
constexpr float SignPushWeight = 0.5f;
constexpr float SparkEvery = 10;
constexpr float LastWallFrames = 4;
constexpr float StraightAngle = 15;
constexpr size_t WallPool = 0;
constexpr size_t LastWallPool = 1;
} // namespace roll_acts

/// The wind-up of a rolling boss's roll: it keeps aiming at the target it chose until the motion ends.
template <class Boss>
class RollSignStartAct : public BossAct<Boss>
{
public:
    enum class RNO
    {
        INIT,
        MOVE,
    };

    RNO Rno = RNO::INIT;

protected:
    /// Chooses whom the roll aims at.
    virtual void ChooseTarget() = 0;

    void Init() override
    {
        BossAct<Boss>::Init();
        Rno = RNO::INIT;
        ChooseTarget();
    }

    void Advance() override
    {
        if (const Ref<UnitBase> target = this->Em->TargetUnit())
            this->Em->TargetPos = target->Position;
        if (Rno == RNO::INIT && this->Em->IsMotionEnd())
        {
            Rno = RNO::MOVE;
            this->EndAction();
        }
    }
};

/// The turn a rolling boss gives up with its roll's arrow shown: the roll comes when its turn comes again. Pushed or
/// hit meanwhile, it shows the arrow again once it is still.
template <class Boss>
class RollSignLoopAct : public BossAct<Boss>
{
public:
    int Rno = 0;

protected:
    void Init() override
    {
        BossAct<Boss>::Init();
        Rno = 0;
        this->Em->SetIsInDown(false);
    }

    void Advance() override
    {
        using namespace roll_acts;
        auto& em = *this->Em;
        if (Rno == 0 && !em.Busy())
        {
            Rno = 1;
            if (em.CollisionManager)
                em.CollisionManager->PushWeightRate = SignPushWeight;
            em.DamageCtrl->Reset();
            em.SetVfxTargetSp1();
            em.ChangeTurnByTime();
        }
        else if (Rno == 1)
        {
            if (em.IsReady())
            {
                Rno = 2;
                this->EndAction();
            }
            else if (em.Busy())
            {
                Rno = 0;
                em.StopVfxTargetSp1();
            }
        }
        if (em.AngularVelocity.Length() < StillSpin)
            em.DispRotationBlendRate = std::min(em.DispRotationBlendRate + BlendRise * this->DeltaTime60, 1.0f);
        else
            em.DispRotationBlendRate = std::max(em.DispRotationBlendRate - BlendFall * this->DeltaTime60, 0.0f);
    }

    void Final() override
    {
        BossAct<Boss>::Final();
        this->Em->DispRotationBlendRate = 1;
        if (this->Em->CollisionManager)
            this->Em->CollisionManager->PushWeightRate = 1;
        this->Em->StopVfxTargetSp1();
    }
};

/// A rolling boss's roll, as far as its editions share it: the spin it shows, the harder strikes head-on and against
/// a wall, and the grinding against the wall it meets until its time there is up. Each edition rolls and meets walls
/// in its own way.
template <class Boss>
class RollAtkLoopAct : public BossAct<Boss>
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

protected:
    void Init() override
    {
        BossAct<Boss>::Init();
        Rno = RNO::INIT;
        Dir = Vec3::Zero;
        Speed = Timer = SparkCheckTimer = AudioCheckTimer = 0;
        WallAttack0 = WallAttack1 = false;
        VfxGen = VfxGenerator::CreateVfxGenerator("efp_em008spin_00", this->Em, "", 1, 0, 2, -1, -1,
                                                  VfxGenerator::CONDITION::KEEP, VfxGenerator::ROTATION_MODE::LOCAL, {},
                                                  VfxGenerator::GetVfxGeneratorLowGraphycsType());
    }

    /// Ends the roll once its time against the wall is up.
    virtual void EndRoll()
    {
        Rno = RNO::END;
        this->EndAction();
    }

    /// Grinds against the wall: sparks and the grinding sound, the last strike just before the end.
    void Grind()
    {
        using namespace roll_acts;
        AudioCheckTimer -= this->DeltaTime60;
        SparkCheckTimer -= this->DeltaTime60;
        if (AudioCheckTimer < 0)
        {
            AudioCheckTimer = this->ActParam->float2;
            AudioSystem::Instance()->Play("cast_em_008_rolling_04");
        }
        if (SparkCheckTimer < 0)
        {
            SparkCheckTimer = SparkEvery;
            const auto setup = this->Em->CharacterSetup();
            const float size = setup ? setup->BgCollisionSize : 1;
            const float ofsZ = setup ? setup->BgCollisionOfsZ : 0;
            VfxSystem::Instance()->Play("efp_spark_00",
                                        UnitUtil::ToDispPosition(this->Em->Position + Dir * size - Dir * ofsZ * 0.5f));
        }
        if (Timer >= this->ActParam->float0 - LastWallFrames)
            WallAttack1 = true;
        if (Timer >= this->ActParam->float0)
            EndRoll();
    }

    /// The wall strikes while at a wall; a player met head-on is struck as at a wall, one glanced is passed through.
    bool OnAttack(HitInfo& mine, HitInfo& other) override
    {
        using namespace roll_acts;
        if (WallAttack1)
        {
            mine.UseAttackPool(LastWallPool);
        }
        else if (WallAttack0)
        {
            mine.UseAttackPool(WallPool);
        }
        else if (other.Unit)
        {
            Vec3 toUnit = other.Unit->Position - this->Em->Position;
            toUnit.y = 0;
            if (engine::Angle(Dir, toUnit) < StraightAngle)
                mine.UseAttackPool(WallPool);
            else if (this->Em->CollisionManager)
                this->Em->CollisionManager->IgnoreList.push_back(other.Unit);
        }
        return BossAct<Boss>::OnAttack(mine, other);
    }

    void StopSpin()
    {
        if (VfxGen)
            std::exchange(VfxGen, nullptr)->Kill();
    }

    /// Stops the spin and lets the boss strike the players it passed through again; `water` also lets its own pieces
    /// push it again.
    void ReleaseRoll(bool water)
    {
        StopSpin();
        if (this->Em->CollisionManager)
        {
            this->Em->CollisionManager->IgnoreList.clear();
            if (water)
                this->Em->CollisionManager->PushIgnoreList.clear();
        }
    }
};
