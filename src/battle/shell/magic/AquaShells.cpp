// The magician's water: the geyser that jets to the wall and throws whom it touches out of its way, and the tornado
// that runs to its mark, halts at the first enemy or wall, and stands there spinning.
#include "battle/character/HitInfo.h"
#include "battle/collision/arena/BgCollision.h"
#include "battle/collision/shape/CollisionManager.h"
#include "battle/framework/UnitManager.h"
#include "battle/framework/UnitUtil.h"
#include "battle/presentation/effect/VfxObject.h"
#include "battle/presentation/effect/VfxSystem.h"
#include "battle/presentation/sequence/VfxSequence.h"
#include "battle/shell/framework/ShlActBase.h"
#include "battle/shell/framework/ShlSequence.h"
#include "core/audio/AudioSystem.h"
#include "core/fsm/Fsm.h"

#include <algorithm>
#include <array>

namespace aqua_shells
{
/// Splashable shells this near the water are washed away.
constexpr float SplashReach = 2;
/// Two contacts whose points on the jet lie nearer than this share one hit.
constexpr float HitSpacing = 1.7f;
constexpr float WallProbe = 100;
constexpr float WallProbeRadius = 0.1f;
constexpr float WallProbeLift = 0.05f;
/// The jet's effect is ten units long at scale 1.
constexpr float UnitsPerScale = 10;
constexpr float GatherFrames = 4;
constexpr const char* Gather = "efp_aquagaither_00";
constexpr const char* TornadoHalts = "cast_skill_4026_aquatornado_01";
/// The tornado's standing shapes are the fifth of its act's pool.
constexpr size_t StayShapes = 4;

constexpr std::array ShellLines{
    UnitManager::MOVE_LINE::PLAYER_SHELL,      UnitManager::MOVE_LINE::PLAYER_SHELL_SUB,
    UnitManager::MOVE_LINE::PLAYER_SHELL_SUB2, UnitManager::MOVE_LINE::ENEMY_SHELL,
    UnitManager::MOVE_LINE::ENEMY_SHELL_SUB,   UnitManager::MOVE_LINE::ENEMY_SHELL_SUB2,
    UnitManager::MOVE_LINE::NPC_SHELL,         UnitManager::MOVE_LINE::NPC_SHELL_SUB,
    UnitManager::MOVE_LINE::NPC_SHELL_SUB2,
};

/// Washes away the splashable shells near `water`; the stage objects' shells are left alone.
void SplashNear(const UnitBase& water)
{
    for (const UnitManager::MOVE_LINE line : ShellLines)
    {
        // A washed-away shell may take others with it; walk a copy of the line.
        const UnitList units = UnitManager::Instance()->UnitsOf(line);
        for (const Ref<UnitBase>& unit : units)
        {
            const Ref<ShlBase> shell = unit.As<ShlBase>();
            if (shell && shell.Get() != &water && shell->CheckFlag(ShlBase::SPLASHABLE) &&
                (shell->Position - water.Position).Length() <= SplashReach)
                shell->Splash();
        }
    }
}
} // namespace aqua_shells

/// The geyser; its hit shells share one list of whom they have struck, so that nobody is struck twice.
class ShlAquaGeyser : public ShlBase
{
public:
    void Init() override
    {
        ShlBase::Init();
        hitList.clear();
        hitPosBefore = FarAway;
        hit = false;
    }

    static constexpr Vec3 FarAway{20000, 20000, 20000};

    std::vector<Ref<UnitBase>> hitList;
    Vec3 hitPosBefore = FarAway; ///< Where on the jet the last hit shell went.
    bool hit = false;            ///< The probe has touched an enemy.
};

/// The jet as it rises: its effect is stretched from the caster to the wall, where the probe will aim.
class ShlActAquaGeyserStart : public ShlActBase
{
public:
    void Init() override
    {
        ShlActBase::Init();
        // The act is pooled: a length that an earlier jet measured must not set this one's speed.
        ScaleZ = 1;
        Unit->Velocity = Unit->Velocity.Normalized() * ActParam->ActionPhysicsParam.SpeedXZ.Value * ScaleZ;
    }

    void OnCreateVfx(const VfxClipList& clips) override
    {
        using namespace aqua_shells;
        ShlActBase::OnCreateVfx(clips);
        if (clips.empty() || !clips.front() || !clips.front()->VfxObject)
            return;
        const Vec3 forward = Unit->Rotation * Vec3::Forward;
        BgHitInfo wall;
        if (!BgCollision::Instance()->IsHit(Unit->Position,
                                            Unit->Position + Vec3::Up * WallProbeLift + forward * WallProbe,
                                            WallProbeRadius, wall, Unit) ||
            !wall.IsHit)
            return;
        ScaleZ = (wall.HitPos - Unit->Position).Length() / UnitsPerScale;
        const VfxHandle& jet = clips.front()->VfxObject;
        jet->ScaleOffset = UnitUtil::ToDispScale({jet->ScaleOffset.x, jet->ScaleOffset.y, ScaleZ}, Unit->Rotation);
        const Ref<ShlAquaGeyser> geyser = Unit.As<ShlAquaGeyser>();
        if (geyser && !geyser->hit)
            Unit->TargetPos = wall.HitPos;
    }

    void Final() override
    {
        ShlActBase::Final();
        const Ref<ShlBase> shell = Shl();
        if (shell->ParentUnit && !(Fsm->IsBoolParameterExist("IsHit") && Fsm->GetBoolParameter("IsHit")))
            shell->Position = shell->ParentUnit->Position;
    }

    float ScaleZ = 1; ///< The jet's length over ten.
};

/// A fast probe along the jet: it stops at the first enemy or the wall, and the jet then starts again from the caster.
class ShlActAquaGeyserCheck : public ShlActBase
{
public:
    void Final() override
    {
        ShlActBase::Final();
        if (const Ref<ShlBase> shell = Shl(); shell->ParentUnit)
            shell->Position = shell->ParentUnit->Position;
    }

    bool OnScrPush(const BgHitInfo& wall) override
    {
        Fsm->SetParameter("IsHitScr", true);
        return ShlActBase::OnScrPush(wall);
    }

    bool OnAttackCheck(HitInfo& mine, HitInfo& other) override
    {
        ShlActBase::OnAttackCheck(mine, other);
        if (const Ref<ShlAquaGeyser> geyser = Unit.As<ShlAquaGeyser>())
            geyser->hit = true;
        Fsm->SetParameter("IsHitScr", true);
        return true;
    }
};

/// The jet running to the wall: it gathers water as it goes, washes shells away, and leaves a hit shell on its line by
/// every enemy it passes.
class ShlActAquaGeyserMove : public ShlActBase
{
public:
    enum class RNO
    {
        INIT,
        MOVE,
        END,
    };

    void Init() override
    {
        ShlActBase::Init();
        Rno = RNO::INIT;
        Interval = 0;
        Vfx = {};
        shlAquaGayser = Unit.As<ShlAquaGeyser>();
    }

    void Move() override
    {
        using namespace aqua_shells;
        ShlActBase::Move();
        Interval += DeltaTime60;
        if (Interval > GatherFrames)
        {
            Interval -= GatherFrames;
            Vfx = VfxSystem::Instance()->Play(Gather, Unit->GetNode());
        }
        switch (Rno)
        {
        case RNO::INIT:
            Interval = 0;
            Rno = RNO::MOVE;
            break;
        case RNO::MOVE: SplashNear(*Unit); break;
        case RNO::END: EndAction(); break;
        }
    }

    bool OnScrPush(const BgHitInfo& wall) override
    {
        ShlActBase::OnScrPush(wall);
        Rno = RNO::END;
        return true;
    }

    bool OnAttackCheck(HitInfo& mine, HitInfo& other) override
    {
        ShlActBase::OnAttackCheck(mine, other);
        const Ref<ShlBase> shell = Shl();
        if (!shlAquaGayser || !shell->ParentUnit || !other.Unit || ActParam->Shl.empty())
            return true;
        const Vec3 origin = shell->ParentUnit->Position;
        const Vec3 along = shell->Velocity.Normalized();
        const Vec3 point = origin + along * engine::Dot(other.Unit->Position - origin, along);
        if ((shlAquaGayser->hitPosBefore - point).Length() < aqua_shells::HitSpacing)
            return true;
        const Ref<ShlBase> blow =
            ShlBase::CreateShl(ActParam->Shl.front()->ShlSetup, point, shell->Rotation, {}, shell->ParentUnit, shell);
        if (blow && blow->CollisionManager)
            blow->CollisionManager->IgnoreList = shlAquaGayser->hitList;
        shell->CollisionManager->IgnoreList.push_back(other.Unit);
        shlAquaGayser->hitPosBefore = point;
        return true;
    }

    RNO Rno = RNO::INIT;
    float Interval = 0; ///< Frames since the last gathering.
    VfxHandle Vfx;
    Ref<ShlAquaGeyser> shlAquaGayser;
};

/// The blow of the jet on one enemy: it throws the enemy out of the jet, to the side on which it stands.
class ShlActAquaGeyserAttack : public ShlActBase
{
public:
    void Init() override
    {
        ShlActBase::Init();
        aqua_shells::SplashNear(*Unit);
    }

    bool OnAttack(HitInfo& mine, HitInfo& other) override
    {
        const bool result = ShlActBase::OnAttack(mine, other);
        if (!other.Unit)
            return result;
        const Ref<ShlBase> shell = Shl();
        // The jet's later hit shells take this list as whom to pass.
        if (const Ref<ShlAquaGeyser> geyser = shell->ParentShl.As<ShlAquaGeyser>())
            geyser->hitList.push_back(other.Unit);
        const Vec3 forward = shell->Rotation * Vec3::Forward;
        const Vec3 side{-forward.z, 0, forward.x};
        const Vec3 away = (other.Unit->Position - shell->Position).Normalized();
        other.HitNormal = engine::Dot(away, side) > 0 ? side : -side;
        return true;
    }
};

/// The tornado's course: it runs to its mark (after the rider's leap, in the legendary variant) and stands there once
/// it passes the mark, the first enemy it touched, or meets a wall.
class ShlActAquaTornadoMove : public ShlActBase
{
public:
    enum class RNO
    {
        INIT_WAIT,
        INIT,
        MOVE,
        STAY,
        END,
    };

    void Init() override
    {
        ShlActBase::Init();
        IsHit = false;
        Timer = 0;
        Effect1 = Fsm->IsBoolParameterExist("Effect1") && Fsm->GetBoolParameter("Effect1");
        Rno = Effect1 ? RNO::INIT_WAIT : RNO::INIT;
    }

    void Move() override
    {
        ShlActBase::Move();
        switch (Rno)
        {
        case RNO::INIT_WAIT:
            Timer += DeltaTime60;
            if (Unit->IsTimeout)
                Rno = RNO::INIT;
            break;
        case RNO::INIT: {
            Vec3 way = Unit->TargetPos - Unit->Position;
            way.y = 0;
            Unit->Velocity = way.Normalized() * ActParam->ActionPhysicsParam.SpeedXZ.Value;
            Rno = RNO::MOVE;
            break;
        }
        case RNO::MOVE:
            if (engine::Dot(Unit->Velocity.Normalized(), (Unit->Position - Unit->TargetPos).Normalized()) >= 0)
                Stop();
            break;
        case RNO::STAY:
            Timer += DeltaTime60;
            if (Timer >= ActParam->Timeout)
            {
                Rno = RNO::END;
                EndAction();
            }
            break;
        case RNO::END: break;
        }
    }

    bool OnAttackCheck(HitInfo& /*mine*/, HitInfo& other) override
    {
        if (!IsHit && other.Unit)
        {
            Unit->TargetPos = {other.Unit->Position.x, Unit->Position.y, other.Unit->Position.z};
            IsHit = true;
        }
        return true;
    }

    bool OnScrPush(const BgHitInfo& wall) override
    {
        if (Rno == RNO::MOVE)
            Stop();
        return ShlActBase::OnScrPush(wall);
    }

    RNO Rno = RNO::INIT;
    bool IsHit = false;
    float Timer = 0;
    bool Effect1 = false;

private:
    void Stop()
    {
        Unit->Velocity = Vec3::Zero;
        Timer = 0;
        Rno = RNO::STAY;
        const auto& pool = ActParam->CollisionSequencePool;
        if (pool.size() > aqua_shells::StayShapes)
            Unit->CollisionManager->SetCollisionSequence(pool[aqua_shells::StayShapes], 0,
                                                         CollisionManager::UID_OVERRIDE::FORCE_UPDATE, true);
        Shl()->ElapsedTime = 0;
        AudioSystem::Instance()->Play(aqua_shells::TornadoHalts);
    }
};

/// The tornado's last whirl before it goes.
class ShlActAquaTornadoFinish : public ShlActBase
{
};

REFLECT(ShlAquaGeyser, ShlBase);
REFLECT(ShlActAquaGeyserStart, ShlActBase);
REFLECT(ShlActAquaGeyserCheck, ShlActBase);
REFLECT_ENUM(ShlActAquaGeyserMove::RNO, INIT, MOVE, END);
REFLECT(ShlActAquaGeyserMove, ShlActBase, FIELDS(Rno, Interval));
REFLECT(ShlActAquaGeyserAttack, ShlActBase);
REFLECT_ENUM(ShlActAquaTornadoMove::RNO, INIT_WAIT, INIT, MOVE, STAY, END);
REFLECT(ShlActAquaTornadoMove, ShlActBase, FIELDS(Rno, IsHit, Timer, Effect1));
REFLECT(ShlActAquaTornadoFinish, ShlActBase);
