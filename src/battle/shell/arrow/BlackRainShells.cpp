// The black rain: a shell that rises above its archer, circles while it aims at a spot, dives onto it and bursts, and
// the attack shells of its burst, which strike the aimed enemy first.
#include "battle/character/HitInfo.h"
#include "battle/character/PlayerBase.h"
#include "battle/collision/shape/CollisionManager.h"
#include "battle/framework/UnitUtil.h"
#include "battle/framework/act/ActionParam.h"
#include "battle/presentation/effect/VfxObject.h"
#include "battle/presentation/effect/VfxSystem.h"
#include "battle/shell/framework/ShlActBase.h"
#include "core/fsm/Fsm.h"
#include "core/math/MathExt.h"

/// The black rain's shell, which carries its aiming line and the effect that shows it.
class ShlBlackRain : public ShlBase
{
public:
    // Not normalized: its length grows with the distance to the target, and the dive takes its
    // speed from that. The circling act writes it and the dive reads it, as each act has a Dir of
    // its own.
    Vec3 Dir{};
    // Kept on the shell because one act starts the effect and a later one stops it.
    VfxHandle BlackRainVfx;
    float VfxScale = 0.7f;
};

namespace black_rain_shells
{
constexpr float Height = 6;

/// Points the aiming effect along the line from the shell, a little way along it.
void PlaceAim(ShlBlackRain& shell, float offset)
{
    const Ref<engine::Node> node = shell.BlackRainVfx ? shell.BlackRainVfx->GetNode() : nullptr;
    if (!node)
        return;
    // Doubling z tilts only the picture; the position below uses the true line. A Dir of {0, -6,
    // 3} is drawn along {0, -6, 6}, 45 degrees from straight down instead of about 27.
    const Vec3 look = Vec3{shell.Dir.x, shell.Dir.y, 2 * shell.Dir.z}.Normalized();
    if (look != Vec3::Zero)
        node->SetRotation(Quat::LookRotation(look));
    node->SetPosition(UnitUtil::ToDispPosition(shell.Position + shell.Dir.Normalized() * offset));
    node->SetLocalScale(Vec3::One * shell.VfxScale);
}

Vec3 Flat(Vec3 v)
{
    return {v.x, 0, v.z};
}
} // namespace black_rain_shells

/// Rises above the archer and circles there, aiming at the archer's target or at a spot behind the flick.
class ShlActBlackRainInit : public ShlActBase
{
public:
    void Init() override
    {
        using black_rain_shells::Height;
        ShlActBase::Init();
        Pl = Shl()->ParentUnit.As<PlayerBase>();
        height = Height;
        if (Pl)
        {
            // Cleared first, so that a shot without a target leaves none behind for the burst's
            // attack shells to read.
            Unit->SetTargetUnit(nullptr);
            if (const Ref<CharacterBase> target = Pl->TargetUnit().As<CharacterBase>())
            {
                Unit->SetTargetUnit(target);
                Unit->TargetPos = target->Position;
            }
            else
            {
                // The flick's strength picks the distance between MinRange and MaxRange: a level
                // of 0.5 gives 3.5 times FlickDir, taken away from the archer against the flick.
                Unit->TargetPos = Pl->Position - Pl->FlickDir * engine::Lerp(MinRange, MaxRange, Pl->FlickLevel);
            }
        }
        Unit->Position.y = height;
        Aim();
        if (Pl)
        {
            const Vec3 toCaster = Pl->Position - Unit->Position;
            const float reach = black_rain_shells::Flat(toCaster).Length();
            // The cross product with Up is level and at right angles to the line to the archer, so
            // the shell sets off sideways around them. Its speed grows with the level distance: 2
            // units away with a float0 of 0.1 gives 0.2 a step.
            velocity = engine::Cross(toCaster, Vec3::Up).Normalized() * (reach * ActParam->float0);
            // Despite its name this is a point, the centre of the circle at the shell's height.
            // Like parentpos it is taken once here, so the circle stays put when the archer walks
            // on.
            accel = {Pl->Position.x, height, Pl->Position.z};
            parentpos = Pl->Position;
        }
        BlackRainShl = Unit.As<ShlBlackRain>();
        if (BlackRainShl)
        {
            BlackRainShl->Dir = Dir;
            BlackRainShl->BlackRainVfx = VfxSystem::Instance()->Play("efp_blackrain_04");
        }
    }

    void Move() override
    {
        ShlActBase::Move();
        // The act moves the shell by its own velocity, which is separate from Unit->Velocity.
        Unit->Position += velocity;
        const float reach = black_rain_shells::Flat(parentpos - Unit->Position).Length();
        // The pull to the centre grows with the level distance, as a spring's does. The path is
        // roughly a circle when float1 is the square of float0, such as 0.01 with 0.1; other
        // values stretch it into an oval.
        velocity += (accel - Unit->Position).Normalized() * (reach * ActParam->float1);
        // Must follow the move, since the line to the target changes with each step of the circle.
        Aim();
        if (BlackRainShl)
        {
            BlackRainShl->Dir = Dir;
            black_rain_shells::PlaceAim(*BlackRainShl, ActParam->float3);
        }
    }

    Ref<ShlBlackRain> BlackRainShl;
    Vec3 Dir{};
    Ref<PlayerBase> Pl;
    float MaxRange = 6;
    float MinRange = 1;
    Vec3 accel{};
    Vec3 velocity{};
    float height = 0;
    Vec3 parentpos{};

private:
    // The drop is fixed at the hovering height and ignores the target's own height, so the line
    // meets the ground at the target's x and z. From {0, 6, 0} to a target at {3, 1, 0}, Dir is
    // {3, -6, 0}.
    void Aim()
    {
        Dir = Unit->TargetPos - Unit->Position;
        Dir.y = -height;
        if (Dir.Normalized() != Vec3::Zero)
            Unit->Rotation = Quat::LookRotation(Dir.Normalized());
    }
};

/// The dive along the aiming line, faster the farther it is, down to one above the ground.
class ShlActBlackRainMove : public ShlActBase
{
public:
    // INIT lasts one step, MOVE dives until the shell is low enough, WAIT holds it still for
    // float2 frames, and END does nothing more after the action has ended.
    enum class RNO
    {
        INIT,
        MOVE,
        WAIT,
        END,
    };

    static constexpr float StopHeight = 1;

    void Init() override
    {
        ShlActBase::Init();
        BlackRainShl = Unit.As<ShlBlackRain>();
        Rno = RNO::INIT;
        Dir = BlackRainShl ? BlackRainShl->Dir : Vec3::Down;
        // Dir keeps its length here. With a float0 of 0.1, {3, -6, 0} gives {0.3, -0.6, 0}; the
        // downward part is the same for near and far targets, so both dives take equally long.
        Speed = Dir * ActParam->float0;
        Accel = ActParam->float1;
        Timer = 0;
    }

    void Move() override
    {
        ShlActBase::Move();
        switch (Rno)
        {
        case RNO::INIT: Rno = RNO::MOVE; break;
        case RNO::MOVE:
            // Speeding up along the same Dir keeps the path straight.
            Speed += Dir * (Accel * DeltaTime60);
            // Tested once a step, so a fast shell can come to rest somewhat below StopHeight.
            if (Unit->Position.y <= StopHeight)
            {
                Speed = Vec3::Zero;
                if (BlackRainShl && BlackRainShl->BlackRainVfx)
                    BlackRainShl->BlackRainVfx->Stop();
                Rno = RNO::WAIT;
            }
            break;
        case RNO::WAIT:
            Timer += DeltaTime60;
            if (Timer >= ActParam->float2)
            {
                EndAction();
                Rno = RNO::END;
            }
            break;
        case RNO::END: break;
        }
        if (BlackRainShl)
            black_rain_shells::PlaceAim(*BlackRainShl, ActParam->float3);
        // Written in every state, so the shell also stays still while it waits and after the end.
        Unit->Velocity = Speed;
    }

    Ref<ShlBlackRain> BlackRainShl;
    Vec3 Dir{};
    float Accel = 0.01f;
    Vec3 Speed{};
    RNO Rno = RNO::INIT;
    float Timer = 0;
};

/// The landing burst: its look and its blow by the shell's level and by the legendary form.
class ShlActBlackRainLand : public ShlActBase
{
public:
    void Init() override
    {
        constexpr int HighLevel = 3;
        constexpr int TopLevel = 4;
        ShlActBase::Init();
        IsLege = Fsm->IsBoolParameterExist("Effect1") && Fsm->GetBoolParameter("Effect1");
        // A flow without these parameters counts as level 1 and not legendary.
        const int level = Fsm->IsIntParameterExist("Level") ? Fsm->GetIntParameter("Level") : 1;
        const bool isHigh = level >= HighLevel;
        // The legendary form has one effect for all levels and shows its level by scale below. The
        // ordinary form changes effect at level 3 and plays none above level 4.
        const char* name = IsLege              ? "efp_javelinthrow_06"
                           : level <= TopLevel ? (isHigh ? "efp_javelinthrow_05" : "efp_javelinthrow_03")
                                               : nullptr;
        if (name)
        {
            if (const VfxHandle burst = VfxSystem::Instance()->Play(name, Unit->GetNode(), Unit->DeltaTimeCtrl))
            {
                burst->GetNode()->SetPosition(UnitUtil::ToDispPosition(Unit->Position));
                if (IsLege && level <= TopLevel)
                    burst->GetNode()->SetLocalScale(Vec3::One * (isHigh ? 1.5f : 1.0f));
            }
        }
        // The pool is ordered ordinary low, ordinary high, legendary low, legendary high: a
        // legendary shell of level 3 takes entry 3. With a shorter pool, no sequence is set here.
        const size_t entry = (IsLege ? 2 : 0) + (isHigh ? 1 : 0);
        if (entry < ActParam->CollisionSequencePool.size())
            Unit->CollisionManager->SetCollisionSequence(ActParam->CollisionSequencePool[entry], 0);
    }

    bool IsLege = false;
};

/// An attack shell of the burst, on the ground under the black rain: it strikes the aimed enemy before any other.
class ShlActBlackRainAttackMove : public ShlActBase
{
public:
    void Init() override
    {
        ShlActBase::Init();
        const Ref<ShlBase> rain = Shl()->ParentShl;
        if (!rain)
            return;
        Unit->Position = {rain->Position.x, 0, rain->Position.z};
        // The rain points steeply down, so only its level heading is used. If it points straight
        // down there is no heading, and the shell keeps its own rotation.
        const Vec3 ahead = black_rain_shells::Flat(rain->Rotation * Vec3::Forward);
        if (ahead.Normalized() != Vec3::Zero)
            Unit->Rotation = SorvaneLibrary::MathExt::LookAtYZ(Unit->Rotation, Vec3::Up, ahead);
        // While the aimed enemy is on this list the others must wait; OnAttack lifts that. Without
        // an aimed enemy the list gets no entry here.
        if (const Ref<UnitBase> aimed = rain->TargetUnit())
            Unit->CollisionManager->ExclusiveList.push_back(aimed);
    }

    bool OnAttack(HitInfo& mine, HitInfo& other) override
    {
        const bool answer = ShlActBase::OnAttack(mine, other);
        const Ref<UnitBase> caster = Shl()->ParentUnit;
        // Striking the archer's current target opens the burst to everyone else.
        if (caster && other.Unit && other.Unit == caster->TargetUnit())
            Unit->CollisionManager->ExclusiveList.clear();
        return answer;
    }
};

REFLECT(ShlBlackRain, ShlBase);
REFLECT(ShlActBlackRainInit, ShlActBase);
REFLECT(ShlActBlackRainMove, ShlActBase);
REFLECT(ShlActBlackRainLand, ShlActBase);
REFLECT(ShlActBlackRainAttackMove, ShlActBase);
