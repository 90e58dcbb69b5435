// The gravity ball, which draws the caster's enemies in, and the gamma ray, which charges on its spot and then fires.
#include "battle/shell/magic/GravityShells.h"
#include "battle/character/CharacterBase.h"
#include "battle/character/HitInfo.h"
#include "battle/collision/shape/CollisionManager.h"
#include "battle/framework/UnitUtil.h"
#include "battle/presentation/effect/VfxObject.h"
#include "battle/presentation/effect/VfxSystem.h"
#include "battle/shell/framework/ShlActBase.h"

namespace gravity_shells
{
UnitList EnemiesOf(const ShlBase& shell)
{
    return shell.ParentUnit ? shell.ParentUnit->EnemyUnits() : UnitList{};
}

/// Whoever was being drawn in stops being drawn, pulled or not.
void ReleaseAll(const ShlBase& shell)
{
    for (const Ref<UnitBase>& unit : EnemiesOf(shell))
    {
        if (const Ref<CharacterBase> character = unit.As<CharacterBase>())
            character->MoveUnitForceFinal();
    }
}

void Pull(ShlBase& shell, float speed, float radius)
{
    shell.VacuumUnits(EnemiesOf(shell), shell.Position, speed, radius, /*vacuumLimitDist=*/0, /*constSpdRange=*/0,
                      /*isNoSmash=*/false, /*ignoreDispPosition=*/false);
}

void Stop(VfxHandle& vfx)
{
    if (vfx)
        vfx->Stop();
    vfx = {};
}
} // namespace gravity_shells

/// The ball drawing enemies in as it flies.
class ShlActGraviBall : public ShlActBase
{
public:
    void Move() override
    {
        ShlActBase::Move();
        if (const Ref<ShlGraviBall> ball = Shl().As<ShlGraviBall>())
            gravity_shells::Pull(*ball, ball->VacuumSpeed * DeltaTime60, ball->VacuumRadius);
    }

    void Final() override
    {
        ShlActBase::Final();
        gravity_shells::ReleaseAll(*Shl());
    }
};

/// The ball's last pull, a fixed step in every frame that pushes through whatever stands in the way.
class ShlActGraviBallFinish : public ShlActBase
{
public:
    void Init() override
    {
        ShlActBase::Init();
        for (const Ref<UnitBase>& unit : gravity_shells::EnemiesOf(*Shl()))
        {
            if (unit->CollisionManager)
                unit->CollisionManager->SetForcePushEnable(true);
        }
    }

    void Move() override
    {
        ShlActBase::Move();
        gravity_shells::Pull(*Shl(), ActParam->float0, ActParam->float1);
    }

    void Final() override
    {
        ShlActBase::Final();
        gravity_shells::ReleaseAll(*Shl());
    }
};

/// The graviton wave: whoever it reaches is dragged back towards the caster, along the way the caster faces, with a
/// pull that fades; bosses move a third as far.
class ShlActGravitonWave : public ShlActBase
{
public:
    static constexpr float BossRate = 0.33f;

    bool OnAttack(HitInfo& mine, HitInfo& other) override
    {
        const Ref<CharacterBase> character = other.Unit.As<CharacterBase>();
        const Ref<UnitBase> caster = Shl()->ParentUnit;
        if (character && caster && !character->IsDragging())
        {
            const Vec3 back = -(caster->Rotation * Vec3::Forward).Normalized();
            character->SetDraggingCharacter(Unit, back * ActParam->float0, ActParam->float1, BossRate,
                                            /*footStamp=*/true, /*useNoVacuum=*/true, /*isLerp=*/true);
        }
        return ShlActBase::OnAttack(mine, other);
    }
};

/// Charges for a second where it was made, then shows its ray from there; its flow deals the harm.
class ShlGammaRay : public ShlBase
{
public:
    enum class RNO
    {
        WAIT,
        MOVE,
    };

    void Init() override
    {
        ShlBase::Init();
        efcpos = Position;
        timer = 0;
        efcWait = VfxSystem::Instance()->Play(Charge, GetNode(), DeltaTimeCtrl);
        rno = RNO::WAIT;
    }

    void Move() override
    {
        ShlBase::Move();
        timer += DeltaTime60();
        switch (rno)
        {
        case RNO::WAIT:
            Place(efcWait);
            if (timer >= ChargeFrames)
            {
                efcRay = VfxSystem::Instance()->Play(Ray, GetNode(), DeltaTimeCtrl);
                Place(efcRay);
                rno = RNO::MOVE;
            }
            break;
        case RNO::MOVE:
            gravity_shells::Stop(efcWait);
            Place(efcRay);
            break;
        }
    }

    void Final() override
    {
        ShlBase::Final();
        gravity_shells::Stop(efcWait);
        gravity_shells::Stop(efcRay);
    }

    VfxHandle efcWait;
    VfxHandle efcRay;
    Vec3 efcpos{};
    float timer = 0; ///< Frames since the shell was made.
    RNO rno = RNO::WAIT;

private:
    static constexpr float ChargeFrames = 60;
    static constexpr const char* Charge = "efp_wnd01_40";
    static constexpr const char* Ray = "efp_wnd01_39";

    /// Both effects stay on the spot where the shell was made, turned as the shell is shown.
    void Place(const VfxHandle& vfx) const
    {
        if (!vfx)
            return;
        vfx->GetNode()->SetPosition(UnitUtil::ToDispPosition(efcpos));
        vfx->GetNode()->SetRotation(UnitUtil::ToDispRotation(DispRotation, 1));
    }
};

REFLECT(ShlGraviBall, ShlBase, FIELDS(VacuumSpeed, VacuumRadius));
REFLECT(ShlActGraviBall, ShlActBase);
REFLECT(ShlActGraviBallFinish, ShlActBase);
REFLECT(ShlGammaRay, ShlBase);
REFLECT(ShlActGravitonWave, ShlActBase);
