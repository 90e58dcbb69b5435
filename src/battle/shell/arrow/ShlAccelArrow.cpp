/*
 * Flies an arrow whose speed and look change in steps the longer it is in the air, then strikes
 * with the shapes of the step it reached. The arrow fetches its tuning from the archer, and the
 * flight act reads the ricochet limit, the step ends and the speed rates from it. The flight act
 * passes the step to the hit act through the flow's "Step" parameter. Both acts and the arrow need
 * a PlayerBase as the parent unit.
 */
#include "battle/shell/arrow/ShlAccelArrow.h"

#include "battle/character/HitInfo.h"
#include "battle/character/PlayerBase.h"
#include "battle/collision/shape/CollisionManager.h"
#include "battle/player/skill/SkillParam.h"
#include "battle/presentation/effect/VfxSystem.h"
#include "battle/presentation/sequence/VfxSequence.h"
#include "battle/shell/arrow/ShlActArrow.h"
#include "core/audio/AudioSystem.h"
#include "core/fsm/Fsm.h"
#include "core/math/MathExt.h"

void ShlAccelArrow::Init()
{
    ShlArrow::Init();
    ajustParam = ParentUnit.As<PlayerBase>()->GetSkillAdjustParam<Skill6015AjustParam>();
}

/// The flight of an accel arrow. The action effects after the first are the looks of its steps.
class ShlActAccelArrowMove : public ShlActArrow
{
public:
    void Init() override
    {
        ShlActArrow::Init();
        tuning = Unit.As<ShlAccelArrow>()->ajustParam;
        const Shared<::SkillParam> skill = Shl()->ParentUnit.As<PlayerBase>()->GetSkillParam();
        const bool isTopLevel = skill && skill->SkillLevel >= PlayerBase::SKILL_LEVEL_MAX;
        // Has to come after the base Init, which sets Limit from int0. A reflectNum of 2 with an
        // extra 1 allows three ricochets at the top skill level.
        Limit = tuning->reflectNum + (isTopLevel ? tuning->addRefrectNumForLv3 : 0);
        preLoc.reset();
        moveDistance = 0;
        currentPowerUpStep = 0;
        ChangeActionVfx();
    }

    void Move() override
    {
        ShlActArrow::Move();
        if (!preLoc)
        {
            preLoc = Unit->Position;
            return;
        }
        const float speed = ActParam->ActionPhysicsParam.SpeedXZ.Value * GetCurrentSpeedRatio();
        // Rebuilt from the arrow's heading on each step, so a new step's rate takes effect at
        // once.
        Unit->Velocity = SorvaneLibrary::MathExt::GetAxisZ(Unit->Rotation) * speed;
        // One for every frame spent away from the start.
        moveDistance += (Unit->Position - *preLoc).Normalized().Length();
        if (GetCurrentStep() != currentPowerUpStep)
        {
            currentPowerUpStep = GetCurrentStep();
            ChangeActionVfx();
            // The hit act picks its shapes by this number; if it is never set, that act uses step
            // 0.
            Fsm->SetParameter("Step", static_cast<int>(currentPowerUpStep));
            AudioSystem::Instance()->Play("cast_skill_6015_accelarrow_02");
        }
    }

    void Final() override
    {
        ShlActArrow::Final();
        currentPlayVfx->Stop();
    }

private:
    // With step ends of {10, 25, 40}, a flight of 9 frames is step 0, 10 is step 1 and 25 is step
    // 2. The last end is not read, because the last step goes on until the flight is over.
    size_t GetCurrentStep() const
    {
        size_t step = 0;
        while (step + 1 < tuning->powerUpStepDistance.size() && tuning->powerUpStepDistance[step] <= moveDistance)
        {
            ++step;
        }
        return step;
    }

    float GetCurrentSpeedRatio() const { return tuning->speedStepRate.at(GetCurrentStep()); }

    void ChangeActionVfx()
    {
        currentPlayVfx->Stop();
        // Entry 0 is not a step's look, so step 0 plays entry 1. The list needs one entry more
        // than there are steps, or at() throws.
        currentPlayVfx = VfxSystem::Instance()->Play(ActParam->ActionVfx.at(currentPowerUpStep + 1)->VfxName);
        currentPlayVfx->SetConstraintTarget(Unit->GetNode());
    }

    Shared<Skill6015AjustParam> tuning;
    std::optional<Vec3> preLoc; ///< Where the flight began; none before its first frame.
    float moveDistance = 0;
    size_t currentPowerUpStep = 0;
    VfxHandle currentPlayVfx;
};

/// The strike of an accel arrow: the shapes of the step that it reached, with the attack of the skill's level.
class ShlActAccelArrowHit : public ShlActArrow
{
public:
    void Init() override
    {
        ShlActArrow::Init();
        const int step = Fsm->IsIntParameterExist("Step") ? Fsm->GetIntParameter("Step") : 0;
        Unit->CollisionManager->SetCollisionSequence(ActParam->CollisionSequencePool.at(static_cast<size_t>(step)));
    }

    bool OnAttack(HitInfo& mine, HitInfo& other) override
    {
        const bool answer = ShlActArrow::OnAttack(mine, other);
        // Levels count from 1 and the pool from 0; the clamp makes an unset level of 0 use the
        // first entry.
        const int level =
            std::clamp(Shl()->ParentUnit.As<PlayerBase>()->SelectedSkillLevel, 1, PlayerBase::SKILL_LEVEL_MAX);
        mine.SetAttackParam(mine.AttackParam()->AttackParamPool.at(static_cast<size_t>(level - 1)));
        return answer;
    }
};

REFLECT(Skill6015AjustParam, SkillAdjustParam,
        FIELDS(powerUpStepDistance, speedStepRate, reflectNum, addRefrectNumForLv3));
REFLECT(ShlAccelArrow, ShlArrow);
REFLECT(ShlActAccelArrowMove, ShlActArrow);
REFLECT(ShlActAccelArrowHit, ShlActArrow);
