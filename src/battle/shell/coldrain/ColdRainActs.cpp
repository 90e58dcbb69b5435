// Cold Rain: the ice lance that leaves the knight's hand, the controller that lets the rain fall row by row in front of
// the knight, and each drop, which strikes harder the more often one cast's drops have hit its unit.

#include "battle/character/DeltaTimeCtrl.h"
#include "battle/character/HitInfo.h"
#include "battle/character/PlayerBase.h"
#include "battle/collision/arena/BgCollision.h"
#include "battle/framework/UnitUtil.h"
#include "battle/framework/act/AttackParam.h"
#include "battle/player/skill/knight/SkillParamColdRain.h"
#include "battle/presentation/effect/VfxObject.h"
#include "battle/presentation/effect/VfxSystem.h"
#include "battle/presentation/sequence/VfxSequence.h"
#include "battle/shell/framework/ShlActBase.h"
#include "battle/shell/framework/ShlSequence.h"
#include "engine/math/Random.h"
#include "engine/scene/Node.h"

namespace cold_rain_acts
{
constexpr float WallProbeRadius = 0.2f;
constexpr float WallProbeLength = 100;
constexpr float RowSpacing = 2;
/// Every drop lands and starts a little nearer the camera than its row.
const Vec3 WorldShift{0, 0, -0.25f};
/// From these counts of one cast's hits on a unit, the drops strike with the pool's first and second attack.
constexpr int FirstStrongerHit = 21;
constexpr int SecondStrongerHit = 41;

std::string FirstVfxName(const ShlActParam& param)
{
    return !param.ActionVfx.empty() && param.ActionVfx.front() ? param.ActionVfx.front()->VfxName : std::string();
}
} // namespace cold_rain_acts

/// The ice lance: it rides on the caster's weapon hand until the throw reaches its release frame (`float0`), and then
/// flies straight ahead at `float1` a frame.
class ShlActColdRainThrow : public ShlActBase
{
public:
    enum class RNO
    {
        ATTACH_WEAPON,
        THROW,
    };

    void Init() override
    {
        ShlActBase::Init();
        Rno = RNO::ATTACH_WEAPON;
        velocityVfx = Vec3::Zero;
        const std::string name = cold_rain_acts::FirstVfxName(*ActParam);
        vfxLance = name.empty() ? VfxHandle()
                                : VfxSystem::Instance()->Play(name, Unit->Position, Unit->Rotation, Vec3::One,
                                                              Unit->DeltaTimeCtrl);
        attachTrans = Shl()->ParentUnit ? Shl()->ParentUnit->FindTransform("R_Weapon") : nullptr;
        lancePosition = Unit->Position;
        lanceRotation = Unit->Rotation;
    }

    void Move() override
    {
        ShlActBase::Move();
        switch (Rno)
        {
        case RNO::ATTACH_WEAPON: {
            // The lance lies in the hand along the caster's facing, the way it is then thrown: the weapon joint of
            // these figures points up the arm.
            if (attachTrans)
            {
                lancePosition = attachTrans->Position();
                lanceRotation = Shl()->ParentUnit->Rotation;
            }
            const Ref<CharacterBase> caster = Shl()->ParentUnit.As<CharacterBase>();
            if (!caster || caster->MotionFrame() >= ActParam->float0)
            {
                Rno = RNO::THROW;
                velocityVfx = (lanceRotation * Vec3::Forward) * ActParam->float1;
            }
            break;
        }
        case RNO::THROW: lancePosition += velocityVfx * DeltaTime60; break;
        }
        if (vfxLance)
            vfxLance->SetPose(lancePosition, lanceRotation, Vec3::One);
    }

    void Final() override
    {
        ShlActBase::Final();
        std::exchange(vfxLance, nullptr)->Stop();
    }

    RNO Rno = RNO::ATTACH_WEAPON;
    Ref<engine::Node> attachTrans;
    VfxHandle vfxLance;
    Vec3 velocityVfx{};

private:
    Vec3 lancePosition{};
    Quat lanceRotation = Quat::Identity;
};

/// The rain: where the caster stood, `int2` waves over the state's time-out, in `int1` columns across `float1` and one
/// more row each wave, up to `int0` rows or as many as fit before the wall ahead.
class ShlActColdRainAttack : public ShlActBase
{
public:
    void Init() override
    {
        using namespace cold_rain_acts;
        ShlActBase::Init();
        timer = 0;
        timeout = ActParam->Timeout;
        const Ref<UnitBase> caster = Shl()->ParentUnit;
        parentPos = caster ? caster->Position : Unit->Position;
        parentRot = caster ? caster->Rotation : Unit->Rotation;
        zNum = ActParam->int0;
        xNum = std::max(ActParam->int1, 1);
        BgHitInfo wall;
        const Vec3 ahead = parentPos + (parentRot * Vec3::Forward) * WallProbeLength;
        if (BgCollision::Instance()->IsHit(parentPos, ahead, WallProbeRadius, wall, caster))
            zNum = static_cast<int>(engine::Distance(parentPos, wall.HitEdgePos) * 0.5f) + 1;
        zRange = RowSpacing;
        xRange = ActParam->float1 / static_cast<float>(xNum);
        dropCount = 0;
        dropNum = std::max(ActParam->int2, 1);
        interval = timeout / static_cast<float>(dropNum);
    }

    void Move() override
    {
        ShlActBase::Move();
        if (timer <= 0 && dropCount < dropNum)
        {
            timer = interval;
            ++dropCount;
            ReleaseWave();
            if (dropCount >= dropNum)
                EndAction();
        }
        timer -= DeltaTime60;
    }

    float interval = 0;
    float timer = 0;
    float timeout = 0;
    int zNum = 0;
    int xNum = 0;
    float zRange = 2;
    float xRange = 0;
    int dropNum = 0;
    int dropCount = 0;
    Vec3 parentPos{};
    Quat parentRot = Quat::Identity;

private:
    void ReleaseWave() const
    {
        using namespace cold_rain_acts;
        if (ActParam->Shl.empty() || !ActParam->Shl.front())
            return;
        const Shared<::ShlSetup> drop = ActParam->Shl.front()->ShlSetup;
        const Ref<UnitBase> caster = Shl()->ParentUnit;
        const float rate = caster ? caster->RandomRate : 0;
        for (int x = 0; x < xNum; ++x)
        {
            for (int row = 0; row < std::min(dropCount, zNum); ++row)
            {
                const int k = x + xNum * row + dropCount;
                const float q = rate * std::pow(10.0f, 0.1f * static_cast<float>(k));
                const float fraction = q - std::floor(q);
                const float jitter = fraction - 0.5f;
                const float across = xRange * (static_cast<float>(x) - static_cast<float>(xNum - 1) / 2);
                const Vec3 landing{across + jitter, 0, zRange * static_cast<float>(row) + 1 + jitter};
                const Vec3 spawn = landing + Vec3{across * ActParam->float3, ActParam->float2, 0};
                const Ref<ShlBase> shell =
                    ShlBase::CreateShl(drop, parentPos + parentRot * spawn + WorldShift, parentRot, {}, caster);
                if (!shell)
                    continue;
                Vec3 target = parentPos + parentRot * landing + WorldShift;
                target.y = 0;
                shell->TargetPos = target;
                shell->SetTimeout(interval * fraction + 1);
            }
        }
    }
};

/// One drop of the rain: it falls ever faster from where it appeared to where it lands.
class ShlActColdRainDrop : public ShlActBase
{
public:
    void Init() override
    {
        ShlActBase::Init();
        speed = ActParam->ActionPhysicsParam.SpeedY.Value;
        accelaration = ActParam->ActionPhysicsParam.Acceleration.Value;
        // The drop gathers speed along its own way in MoveAfter, not by the shell's acceleration.
        Unit->Acceleration = Vec3::Zero;
        Unit->Velocity = (Shl()->TargetPos - Unit->Position).Normalized() * speed;
        const std::string name = cold_rain_acts::FirstVfxName(*ActParam);
        // The drop's look rides on the shell, turned at random about its way: only the look turns, so the drop's own
        // way is the same on every device.
        vfxRain = name.empty() ? VfxHandle() : VfxSystem::Instance()->Play(name, Unit->GetNode(), Unit->DeltaTimeCtrl);
        if (vfxRain)
        {
            vfxRain->SetConstraintTarget(Unit->GetNode());
            const float yaw = engine::Random::Range(0.0f, 360.0f);
            const Vec3 across = Quat::Euler(0, yaw, 0) * Vec3::Forward;
            vfxRain->RotationOffset = Quat::LookRotation(across, -(Unit->Velocity.Normalized()));
        }
        const Ref<PlayerBase> caster = Shl()->ParentUnit.As<PlayerBase>();
        skillParam = caster ? caster->GetSkillParam().As<SkillParamColdRain>() : nullptr;
    }

    void Move() override
    {
        ShlActBase::Move();
        if ((Unit->Position + Unit->Velocity * DeltaTime60).y <= 0)
        {
            Unit->Position.y = 0;
            Unit->Velocity = Vec3::Zero;
            accelaration = 0;
            EndAction();
        }
    }

    void MoveAfter() override
    {
        ShlActBase::MoveAfter();
        Unit->Velocity += Unit->Velocity.Normalized() * accelaration * DeltaTime60;
    }

    bool OnAttack(HitInfo& mine, HitInfo& other) override
    {
        using namespace cold_rain_acts;
        ShlActBase::OnAttack(mine, other);
        const Shared<::AttackParam> attack = mine.AttackParam();
        if (!skillParam || !attack)
            return true;
        const int count = skillParam->GetHitCount(other.Unit);
        const auto& pool = attack->AttackParamPool;
        if (count >= SecondStrongerHit && pool.size() > 1)
            mine.SetAttackParam(pool[1]);
        else if (count >= FirstStrongerHit && !pool.empty())
            mine.SetAttackParam(pool.front());
        return true;
    }

    bool OnAttackResult(HitInfo& mine, HitInfo& other) override
    {
        Shl()->SetAtkDamageRate(ShlBase::ATK_DAMAGE_RATE::SHL, 1);
        return ShlActBase::OnAttackResult(mine, other);
    }

    void Final() override
    {
        std::exchange(vfxRain, nullptr)->StopForce();
        ShlActBase::Final();
    }

    float speed = 0;
    float accelaration = 0;
    VfxHandle vfxRain;
    Shared<SkillParamColdRain> skillParam;
};

REFLECT(ShlActColdRainThrow, ShlActBase);
REFLECT(ShlActColdRainAttack, ShlActBase);
REFLECT(ShlActColdRainDrop, ShlActBase);
