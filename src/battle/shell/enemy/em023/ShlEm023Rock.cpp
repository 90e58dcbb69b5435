/*
 * Throws a rock along a ballistic arc and settles what its impact leaves behind. GetSpd finds a
 * launch velocity, Throw stores it with a look, and Init, which must come later, builds the effect
 * from that look. The move act advances the rock through UpdatePos until it has landed, is hit or
 * its state ends. The ground act may then lay a pool before it kills the rock.
 */
#include "battle/shell/enemy/em023/ShlEm023Rock.h"

#include "battle/enemy/boss/em023/Em023.h"
#include "battle/presentation/effect/VfxObject.h"
#include "battle/presentation/effect/VfxSystem.h"
#include "battle/shell/enemy/em023/ShlEm023Pool.h"
#include "battle/shell/framework/ShlActBase.h"
#include "battle/shell/framework/ShlSequence.h"
#include "core/fsm/Fsm.h"
#include "core/math/MathExt.h"

namespace shl_em023_rock
{
constexpr float Gravity = -19.8f;
constexpr float LeastSpeed = 15;

struct Look
{
    const char* Effect;
    float Scale;
};

// Each effect carries its own scale, so the two must be changed together.
constexpr Look Looks[] = {{"efp_em023_11", 4.2f}, {"efp_em023_12", 3.8f}, {"efp_em023_13", 3.6f}, {"efp_em023_14", 4}};
} // namespace shl_em023_rock

// Solves for the offset between the points and takes the first arc offered. The result is empty
// when no arc reaches the target, so callers must check it.
std::optional<Vec3> ShlEm023Rock::GetSpd(Vec3 from, Vec3 to)
{
    const std::vector<Vec3> arcs =
        MathExt::ParabolicVecAuto(shl_em023_rock::LeastSpeed, to - from, shl_em023_rock::Gravity);
    return arcs.empty() ? std::nullopt : std::optional(arcs.front());
}

void ShlEm023Rock::Throw(Vec3 velocity, int number)
{
    shlSpeed = velocity;
    // Wraps the number round the four looks: rock 6 of a volley takes index 2.
    rockType = number % std::size(shl_em023_rock::Looks);
}

void ShlEm023Rock::Init()
{
    ShlBase::Init();
    const float spin = engine::Random::Range(5.0f, 25.0f);
    shlRotRot = Quat::AngleAxis(spin, engine::Random::OnUnitSphere());
    DispRotationBlendRate = 0;

    const shl_em023_rock::Look& look = shl_em023_rock::Looks[rockType];
    VfxRock = VfxSystem::Instance()->Play(look.Effect, GetNode(), DeltaTimeCtrl);
    VfxRock->SetConstraintTarget(GetNode());
    VfxRock->ScaleOffset = Vec3::One * look.Scale;
}

void ShlEm023Rock::Final()
{
    ShlBase::Final();
    VfxRock->Stop();
}

// Speed changes before position, so each step already uses the new speed. At 60 frames a second, y
// speed drops by 0.33 a frame. The spin is one fixed turn per call and does not scale with the
// frame time.
void ShlEm023Rock::UpdatePos()
{
    shlSpeed.y += shl_em023_rock::Gravity * DeltaTimeSec();
    Position += shlSpeed * DeltaTimeSec();
    Rotation *= shlRotRot;
}

class ShlActEm023RockMove : public ShlActBase
{
    void Move() override
    {
        ShlActBase::Move();
        // Checked before the step, so a rock that has been hit does not move again in this act.
        if (Fsm->GetBoolParameter("IsHit") || isEndAction(false) || isAbortAction(false))
            return EndAction();
        const auto rock = Unit.As<ShlEm023Rock>();
        rock->UpdatePos();
        if (rock->HasLanded())
            EndAction();
    }

    void Final() override
    {
        ShlActBase::Final();
        // Kills the rock only when the flow has gone to "Die". On any other change it must live on
        // for the next act.
        if (Fsm->CurrentState().Name == "Die")
            Unit->Kill();
    }
};

/// The impact; a wood boss's rock leaves the state's first shell as a pool.
class ShlActEm023RockGround : public ShlActBase
{
    void Init() override
    {
        ShlActBase::Init();
        IsFirstFrame = true;
    }

    void Move() override
    {
        ShlActBase::Move();
        const auto boss = Shl()->ParentUnit.As<Em023>();
        // The exchange stands first so that the flag is cleared on the first Move whatever the
        // other tests say; at most one pool is laid per entry into the state.
        if (!std::exchange(IsFirstFrame, false) || !boss || boss->Element() != ElementID::ELEMENT::WOOD ||
            ActParam->Shl.empty())
            return;
        // The rock lands slightly below the floor, so the pool takes its x and z but a height of
        // 0.
        const Vec3 ground{Unit->Position.x, 0, Unit->Position.z};
        boss->AddPool(
            ShlBase::CreateShl(ActParam->Shl[0]->ShlSetup, ground, Quat::Identity, {}, boss, Shl()).As<ShlEm023Pool>());
    }

    void Final() override
    {
        ShlActBase::Final();
        Unit->Kill();
    }

    bool IsFirstFrame = true;
};

REFLECT(ShlEm023Rock, ShlBase);
REFLECT(ShlActEm023RockMove, ShlActBase);
REFLECT(ShlActEm023RockGround, ShlActBase);
