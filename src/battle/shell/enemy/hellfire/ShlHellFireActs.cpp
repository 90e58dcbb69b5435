// The hell-fire wave's acts: it stands, then sweeps back over the arena; and the flame and hit acts that go with it.
#include "battle/character/CharacterBase.h"
#include "battle/character/HitInfo.h"
#include "battle/character/PlayerBase.h"
#include "battle/presentation/effect/VfxObject.h"
#include "battle/presentation/effect/VfxSystem.h"
#include "battle/shell/enemy/hellfire/ShlHellFire.h"
#include "battle/shell/framework/ShlActBase.h"
#include "core/math/MathExt.h"

namespace shl_hell_fire_acts
{
constexpr float ReturnStart = 20;
constexpr float ReturnEnd = -20;
constexpr float ReturnTimeout = 240;
// Taken from the speed each frame, which starts at 0, so it drives the wave towards negative
// positions ever faster. The 40 units take 200 frames, since 0.001 * 200 * 200 = 40, and about 40
// of the 240 frames are left for standing at the end.
constexpr float Deceleration = 0.002f;

Quat Facing(Vec3 direction, Quat current)
{
    Vec3 flat{direction.x, 0, direction.z};
    // A direction with next to no horizontal part cannot be normalised, so the facing stays as it
    // was.
    if (flat.LengthSquared() < 1e-10f)
        return current;
    return MathExt::LookAtYZ(Quat::Identity, Vec3::Up, flat.Normalized());
}

/// Where the Go and the Return acts of the two sets take their direction.
struct EnemySide
{
    static constexpr float GoTimeout = 400;
    static Vec3 GoDirection(const ShlBase& shell) { return MathExt::GetAxisZ(shell.Rotation); }
    static Vec3 ReturnDirection(const ShlBase& shell)
    {
        // The sweep refers to the caster's facing, and to the wave's own only when it has no
        // caster.
        return shell.ParentUnit ? MathExt::GetAxisZ(shell.ParentUnit->Rotation) : MathExt::GetAxisZ(shell.Rotation);
    }
};

struct PlayerSide
{
    static constexpr float GoTimeout = 360;
    static Vec3 FlickDir(const ShlBase& shell)
    {
        const Ref<PlayerBase> player = shell.ParentUnit.As<PlayerBase>();
        return player ? player->FlickDir : MathExt::GetAxisZ(shell.Rotation);
    }
    static Vec3 GoDirection(const ShlBase& shell) { return FlickDir(shell); }
    // Opposite in sign to GoDirection, so in the return the player's wave faces against the flick,
    // and the hit test takes its sides from that reversed direction.
    static Vec3 ReturnDirection(const ShlBase& shell) { return -FlickDir(shell); }
};
} // namespace shl_hell_fire_acts

/// The wave stands where it was made, facing its way, until its time runs out.
template <class Side>
class ShlActHellFireGoOf : public ShlActBase
{
public:
    enum class RNO
    {
        INIT,
        MOVE,
        END,
    };

protected:
    void Init() override
    {
        ShlActBase::Init();
        Rno = RNO::INIT;
    }

    void Move() override
    {
        ShlActBase::Move();
        const Ref<ShlBase> shell = Shl();
        if (Rno == RNO::INIT)
        {
            // Set up on the first Move and not in Init, so the time limit starts with the first
            // frame in which the act runs.
            Rno = RNO::MOVE;
            direction = Side::GoDirection(*shell);
            shell->Rotation = shell->DispRotation = shl_hell_fire_acts::Facing(direction, shell->Rotation);
            shell->SetTimeout(Side::GoTimeout);
        }
        else if (Rno == RNO::MOVE && shell->IsTimeout)
        {
            // Moving to END keeps EndAction from being called again on a later Move.
            Rno = RNO::END;
            EndAction();
        }
    }

    RNO Rno = RNO::INIT;
    Vec3 direction{};
};

/// The wave sweeps from +20 along its reference direction back to -20, gathering pace, and stands there until its
/// time runs out. It strikes only what it has not yet passed.
template <class Side>
class ShlActHellFireReturnOf : public ShlActBase
{
public:
    enum class RNO
    {
        INIT,
        MOVE,
        END,
    };

protected:
    void Init() override
    {
        using namespace shl_hell_fire_acts;
        const Ref<ShlHellFire> wave = Unit.As<ShlHellFire>();
        if (wave)
        {
            UnitDir = Side::ReturnDirection(*wave);
            wave->Rotation = wave->DispRotation = Facing(UnitDir, wave->Rotation);
            // Places the wave at +20 before the first Move, so it is not left for a frame where
            // the previous act had it. CalcPos uses the axis stored by ShlHellFire::Init, so the
            // turn made just above does not change the path.
            wave->CalcPos(ReturnStart, UnitDir);
        }
        ShlActBase::Init();
        Rno = RNO::INIT;
    }

    void Move() override
    {
        using namespace shl_hell_fire_acts;
        ShlActBase::Move();
        const Ref<ShlHellFire> wave = Unit.As<ShlHellFire>();
        if (!wave)
            return;
        if (Rno == RNO::INIT)
        {
            WavePos = ReturnStart;
            WaveSpeed = 0;
            wave->SetTimeout(ReturnTimeout);
            Rno = RNO::MOVE;
        }
        else if (Rno == RNO::MOVE)
        {
            const float dt = DeltaTime60;
            // The exact step for steady acceleration, using the speed from before this frame, so
            // the path does not depend on the frame rate. The speed must be updated after it. The
            // max stops the wave at -20 while the speed goes on growing unseen.
            WavePos = std::max(ReturnEnd, WavePos + WaveSpeed * dt - Deceleration / 2 * dt * dt);
            WaveSpeed -= Deceleration * dt;
            if (wave->IsTimeout)
            {
                Rno = RNO::END;
                EndAction();
            }
        }
        // Runs in every state, even when the wave has stopped, because CalcPos also renews the
        // flag and the push type on the enemy units.
        wave->CalcPos(WavePos, UnitDir);
    }

    bool OnAttack(HitInfo& mine, HitInfo& other) override
    {
        if (!ShlActBase::OnAttack(mine, other) || !other.Unit)
            return false;
        // Measured along UnitDir from the wave, which moves towards the negative side, so what
        // lies ahead is zero or less. With the wave at 5, a unit at 3 gives -2 and is struck; one
        // at 8 gives 3 and has been passed.
        return engine::Dot(other.Unit->Position - Shl()->Position, UnitDir) <= 0;
    }

    RNO Rno = RNO::INIT;
    Vec3 UnitDir{};
    float WavePos = 0;
    float WaveSpeed = 0;
};

// The four classes from here on add no behaviour; they give each pairing of act and side a plain
// name of its own for REFLECT.
class ShlActEmHellFireGo : public ShlActHellFireGoOf<shl_hell_fire_acts::EnemySide>
{
};

class ShlActHellFireGo : public ShlActHellFireGoOf<shl_hell_fire_acts::PlayerSide>
{
};

class ShlActEmHellFireReturn : public ShlActHellFireReturnOf<shl_hell_fire_acts::EnemySide>
{
};

class ShlActHellFireReturn : public ShlActHellFireReturnOf<shl_hell_fire_acts::PlayerSide>
{
};

/// The hit shell of a wave: a burst of flame on whom it strikes.
class ShlActHellFireHit : public ShlActBase
{
    bool OnAttack(HitInfo& mine, HitInfo& other) override
    {
        const bool result = ShlActBase::OnAttack(mine, other);
        // Only characters get the burst; for other units the base result is simply passed on.
        if (const Ref<CharacterBase> character = other.Unit.As<CharacterBase>())
        {
            if (const VfxHandle vfx = VfxSystem::Instance()->Play("efp_wnd01_62", character->GetNode()))
                vfx->SetConstraintTarget(character->GetNode());
        }
        return result;
    }
};

/// A flame that grows from 0.3 to 1.2 in 180 frames while it spins.
class ShlActHellFire : public ShlActBase
{
    void Init() override
    {
        ShlActBase::Init();
        Timer = 0;
        Time = 180;
        // The shell's time limit equals the growth time, so the flame reaches full size just as it
        // runs out.
        Shl()->SetTimeout(Time);
        SetScale(Scale0);
    }

    void Move() override
    {
        ShlActBase::Move();
        Timer += DeltaTime60;
        // Halfway, at 90 frames, the scale is 0.3 + 0.9 * 0.5 = 0.75. The min holds it at 1.2 if a
        // long frame carries the timer past the end.
        SetScale(Scale0 + (Scale1 - Scale0) * std::min(1.0f, Timer / Time));
        constexpr float SpinPerFrame = -8;
        const Ref<ShlBase> shell = Shl();
        // Multiplying on the right turns the flame about its own up axis, whatever way it already
        // leans.
        shell->Rotation = shell->Rotation * Quat::AngleAxis(SpinPerFrame * DeltaTime60, Vec3::Up);
    }

    void SetScale(float scale) const { Shl()->GetNode()->SetLocalScale(Vec3::One * scale); }

    float Scale0 = 0.3f;
    float Scale1 = 1.2f;
    float Timer = 0;
    float Time = 180;
};

REFLECT(ShlActEmHellFireGo, ShlActBase);
REFLECT(ShlActHellFireGo, ShlActBase);
REFLECT(ShlActEmHellFireReturn, ShlActBase);
REFLECT(ShlActHellFireReturn, ShlActBase);
REFLECT(ShlActHellFireHit, ShlActBase);
REFLECT(ShlActHellFire, ShlActBase);
