// The javelin's flight: aimed and raised above the caster, dropped along a straight line, and its impact.

#include "battle/character/DeltaTimeCtrl.h"
#include "battle/character/PlayerBase.h"
#include "battle/collision/shape/CollisionManager.h"
#include "battle/framework/UnitUtil.h"
#include "battle/presentation/effect/VfxObject.h"
#include "battle/presentation/effect/VfxSystem.h"
#include "battle/shell/framework/ShlActBase.h"
#include "battle/shell/javelin/ShlJavelinThrow.h"
#include "core/fsm/Fsm.h"

namespace javelin_throw_acts
{
constexpr float ThrowHeight = 4.7f; ///< The javelin starts this high above the caster.
constexpr float AssistDegrees = 15; ///< An aimed enemy lies at most this far off the flick.
constexpr int StrongLevel = 3;      ///< From this level the impact is larger.
constexpr int PlainLevels = 5;      ///< From this level the plain impact shows no effect.
constexpr float StrongScaleHigh = 1.5f;

/// Puts the javelin's effect on its line, `ahead` of the shell, as the display shows it.
void PlaceVfx(ShlJavelinThrow& javelin, float ahead)
{
    if (!javelin.JavelinVfx)
        return;
    const Vec3 dir = javelin.Dir;
    const Quat rotation = Quat::LookRotation(Vec3(dir.x, dir.y, 2 * dir.z).Normalized(), Vec3::Up);
    const Vec3 position = UnitUtil::ToDispPosition(javelin.Position + dir.Normalized() * ahead);
    javelin.JavelinVfx->SetPose(position, rotation, Vec3::One * javelin.VfxScale);
}
} // namespace javelin_throw_acts

/// Aims the javelin along the flick, or at the enemy nearest the flick's line with angle assist, and raises it above
/// the caster.
class ShlActJavelinThrowInit : public ShlActBase
{
public:
    void Init() override
    {
        using namespace javelin_throw_acts;
        ShlActBase::Init();
        JavelinShl = Shl().As<ShlJavelinThrow>();
        Pl = Shl()->ParentUnit.As<PlayerBase>();
        if (!JavelinShl || !Pl)
            return;
        const float reach = engine::Lerp(MinRange, MaxRange, Pl->FlickLevel);
        const Vec3 aimed = Pl->Position + Pl->FlickDir * reach;
        if (!Pl->IsAngleAssist() || !SearchTargetUnit(reach))
            JavelinShl->TargetPos = aimed;
        JavelinShl->Position = Pl->Position + Vec3(0, ThrowHeight, 0);
        const Vec3 target = JavelinShl->TargetPos;
        Dir = Vec3(target.x - JavelinShl->Position.x, -ThrowHeight, target.z - JavelinShl->Position.z);
        JavelinShl->Rotation = Quat::LookRotation(Dir.Normalized(), Vec3::Up);
        JavelinShl->Dir = Dir;
        JavelinShl->JavelinVfx = VfxSystem::Instance()->Play("efp_javelinthrow_02", JavelinShl->Position,
                                                             Quat::Identity, Vec3::One, JavelinShl->DeltaTimeCtrl);
    }

    void Move() override
    {
        ShlActBase::Move();
        if (JavelinShl)
            javelin_throw_acts::PlaceVfx(*JavelinShl, ActParam->float3);
    }

    /// The living enemy closest to the flick's line within the reach; false when none is.
    bool SearchTargetUnit(float reach)
    {
        Ref<UnitBase> best;
        float bestAngle = javelin_throw_acts::AssistDegrees;
        for (const Ref<UnitBase>& enemy : Shl()->TargetableEnemyUnits())
        {
            if (!enemy || enemy->IsDead)
                continue;
            const Vec3 toEnemy = enemy->Position - Pl->Position;
            const float distance = Vec3(toEnemy.x, 0, toEnemy.z).Length();
            const float angle = engine::Angle(Pl->FlickDir, Vec3(toEnemy.x, 0, toEnemy.z));
            if (distance <= MinRange || distance >= reach || angle > bestAngle || (best && angle >= bestAngle))
                continue;
            best = enemy;
            bestAngle = angle;
        }
        if (!best)
            return false;
        JavelinShl->TargetPos = best->Position;
        return true;
    }

    Ref<ShlJavelinThrow> JavelinShl;
    Vec3 Dir{};
    Ref<PlayerBase> Pl;
    float MaxRange = 6;
    float MinRange = 1;
};

/// The fall: one frame's wait, then faster and faster down the javelin's line until it meets the ground.
class ShlActJavelinThrowMove : public ShlActBase
{
public:
    void Init() override
    {
        ShlActBase::Init();
        JavelinShl = Shl().As<ShlJavelinThrow>();
        Rno = 0;
        Dir = JavelinShl ? JavelinShl->Dir : Vec3::Zero;
        Speed = Dir * ActParam->float0;
        Accel = ActParam->float1;
        Timer = 0;
    }

    void Move() override
    {
        ShlActBase::Move();
        switch (Rno)
        {
        case 0: Rno = 1; break;
        case 1:
            Speed += Dir * Accel * DeltaTime60;
            if (Unit->Position.y <= 0)
            {
                Speed = Vec3::Zero;
                if (JavelinShl)
                    std::exchange(JavelinShl->JavelinVfx, nullptr)->Stop();
                Rno = 2;
            }
            break;
        case 2:
            Timer += DeltaTime60;
            if (Timer >= ActParam->float2)
            {
                EndAction();
                Rno = 3;
            }
            break;
        default: break;
        }
        if (JavelinShl)
            javelin_throw_acts::PlaceVfx(*JavelinShl, ActParam->float3);
        Unit->Velocity = Speed;
    }

    Ref<ShlJavelinThrow> JavelinShl;
    Vec3 Dir{};
    float Accel = 0.01f;
    Vec3 Speed{};
    int Rno = 0;
    float Timer = 0;
};

/// The impact: its size and its reach grow from level 3, and the legendary javelin strikes wider.
class ShlActJavelinThrowLand : public ShlActBase
{
public:
    void Init() override
    {
        using namespace javelin_throw_acts;
        ShlActBase::Init();
        const Ref<ShlBase> shell = Shl();
        IsLege = Fsm && Fsm->IsBoolParameterExist("Effect1") && Fsm->GetBoolParameter("Effect1");
        const int level = shell->Level;
        const bool isHigh = level >= StrongLevel;
        if (IsLege)
        {
            if (VfxHandle impact = VfxSystem::Instance()->Play("efp_javelinthrow_06", shell->Position);
                impact && level < PlainLevels)
                impact->ScaleOffset = Vec3::One * (isHigh ? StrongScaleHigh : 1);
        }
        else if (level < PlainLevels)
        {
            VfxSystem::Instance()->Play(isHigh ? "efp_javelinthrow_05" : "efp_javelinthrow_03", shell->Position);
        }
        const auto& pool = ActParam->CollisionSequencePool;
        const size_t entry = (isHigh ? 2 : 0) + (IsLege ? 1 : 0);
        if (entry < pool.size())
            shell->CollisionManager->SetCollisionSequence(pool[entry]);
    }

    bool IsLege = false;
};

REFLECT(ShlActJavelinThrowInit, ShlActBase);
REFLECT(ShlActJavelinThrowMove, ShlActBase);
REFLECT(ShlActJavelinThrowLand, ShlActBase);
