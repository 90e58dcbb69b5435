/*
 * Runs the thief's flick: a short start state, a move that hits while it travels, and a skill
 * object that scales the damage. The move renews its attack at rebounds, while the skill listens
 * to the unit's collision events from Init to Final. The skill's HitCount starts at zero when the
 * skill is executed, sets the rate in OnAttack and grows in OnAttackResult, and the rate returns
 * to 1 when the turn is left.
 */
#include "battle/character/CharacterActBase.h"
#include "battle/character/HitInfo.h"
#include "battle/character/PlayerBase.h"
#include "battle/collision/arena/BgCollision.h"
#include "battle/collision/shape/CollisionAssets.h"
#include "battle/collision/shape/CollisionManager.h"
#include "battle/framework/records/SkillInfo.h"
#include "battle/player/act/attack/NormalActs.h"
#include "battle/player/act/move/PlActMoveBase.h"
#include "battle/player/skill/SkillParam.h"
#include "battle/player/tuning/PlayerAdjustParam.h"

#include <algorithm>
#include <utility>

/// The one-frame state in which the thief's move begins.
class PlActNormalStartThief : public CharacterActBase
{
public:
    void Move() override
    {
        CharacterActBase::Move();
        if (Player()->HasBootsBuff())
            Player()->InstantFlag |= CharacterBase::SUPER_ARMOR;
        EndAction();
    }
};

/// The thief attacks without stopping, and may hit the same units again after every rebound.
class PlActThiefNormalAttack : public PlActMoveBase
{
public:
    void Init() override
    {
        PlActMoveBase::Init();
        Player()->PlayFirstAttackVoice();
        Unit->AttackSpeedRate = 0;
    }

    void Move() override
    {
        PlActMoveBase::Move();
        if (MoveLoop() == MOVE_RESULT::EXIT)
            EndAction();
        normal_attack::FollowItems(*this);
    }

    bool OnPostScrPush(const BgHitInfo& wall) override
    {
        RenewAttack();
        return PlActMoveBase::OnPostScrPush(wall);
    }

    bool OnPushRebound(HitInfo& mine, HitInfo& other) override
    {
        RenewAttack();
        return PlActMoveBase::OnPushRebound(mine, other);
    }

    bool OnAttack(HitInfo& mine, HitInfo& other) override
    {
        const bool result = PlActMoveBase::OnAttack(mine, other);
        normal_attack::UseBraveVariant(*Player(), mine);
        return result;
    }

private:
    void RenewAttack()
    {
        // The sequence goes on from its current frame, so the timing of its shapes is kept; the
        // forced new id is what makes units already hit count as fresh targets.
        CollisionManager& shapes = *Unit->CollisionManager;
        shapes.SetCollisionSequence(shapes.CollisionSequence, shapes.CurrentFrame,
                                    CollisionManager::UID_OVERRIDE::FORCE_UPDATE, true);
    }
};

/// Makes a brave thief's flick attack stronger with every character that it hits in the turn.
class SkillParamThiefNormalAttack : public SkillParam
{
public:
    void Init() override
    {
        IsExecuted = false;
        // The three listeners are bound to this object and must be dropped in Final, before it
        // goes away.
        Unit->CollisionManager->OnAttack.Add(this, &SkillParamThiefNormalAttack::OnAttack);
        Unit->CollisionManager->OnAttackResult.Add(this, &SkillParamThiefNormalAttack::OnAttackResult);
        Unit->OnMyTurnLeave.Add(this, &SkillParamThiefNormalAttack::OnMyTurnLeave);
    }

    void Final() override
    {
        // The unit or its manager may be gone by now.
        if (!Unit || !Unit->CollisionManager)
            return;
        Unit->CollisionManager->OnAttack.RemoveAll(this);
        Unit->CollisionManager->OnAttackResult.RemoveAll(this);
        Unit->OnMyTurnLeave.RemoveAll(this);
    }

    void OnSkillExecuted() override
    {
        IsExecuted = true;
        HitCount = 0;
        Player()->InitThiefHitList();
    }

private:
    bool IsBraveNormalAttack() const
    {
        const Ref<PlayerBase> thief = Player();
        return thief->IsBrave() && thief->SelectedSkillId == SkillInfo::JOB007_MOVE_ATTACK && !thief->HasBootsBuff();
    }

    bool OnAttack(HitInfo&, HitInfo&)
    {
        const auto& tuning = PlayerBase::PlayerAdjustParam()->ThiefBraveParam;
        // With 0.1 per hit and a maximum of 0.3, the rate is 1 at no hits, 1.2 after two and 1.3
        // from the third on.
        if (IsBraveNormalAttack())
            SetRate(1 + std::min(static_cast<float>(HitCount) * tuning.DamageUpPer, tuning.DamageUpMax));
        return true;
    }

    bool OnAttackResult(HitInfo& mine, HitInfo& other)
    {
        // Hits are counted, not characters: the same one hit twice, before and after a rebound,
        // adds two.
        if (IsBraveNormalAttack() && mine.AttackSuccessful && other.Unit.As<CharacterBase>())
            ++HitCount;
        return true;
    }

    void OnMyTurnLeave()
    {
        // A turn in which the skill was not executed leaves the rate alone; the hit list is closed
        // either way.
        if (std::exchange(IsExecuted, false))
            SetRate(1);
        Player()->FinalThiefHitList();
    }

    void SetRate(float rate) { Player()->SetAtkDamageRate(CharacterBase::ATK_DAMAGE_RATE::SKILL, rate); }

    int HitCount = 0;
    bool IsExecuted = false;
};

REFLECT(PlActNormalStartThief, CharacterActBase);
REFLECT(PlActThiefNormalAttack, PlActMoveBase);
REFLECT(SkillParamThiefNormalAttack, SkillParam);
