// What an ally does with a warrior's skill lent to it: the great charge's rush and strike, and Red Cross's wait.

#include "battle/character/CharacterActBase.h"
#include "battle/character/HitInfo.h"
#include "battle/character/PlayerBase.h"
#include "battle/collision/shape/CollisionManager.h"
#include "battle/player/skill/AllyRush.h"
#include "battle/player/skill/SkillParam.h"
#include "core/fsm/Fsm.h"

namespace lent_skill_ally_acts
{
constexpr float RushFrames = 30;

/// While the ally acts, its selected skill is the lent one, so that all that reads it sees the caster's skill.
struct LentSkill
{
    SkillInfo::SKILL_ID SavedSkillId = SkillInfo::NONE;
    int SavedSkillLevel = 1;

    void Take(PlayerBase& ally, SkillInfo::SKILL_ID lent)
    {
        SavedSkillId = ally.SelectedSkillId;
        SavedSkillLevel = ally.SelectedSkillLevel;
        ally.SelectedSkillId = lent;
        ally.SelectedSkillLevel = ally.SkillParamTmp ? ally.SkillParamTmp->SkillLevel : 1;
    }

    void Give(PlayerBase& ally) const
    {
        ally.SelectedSkillId = SavedSkillId;
        ally.SelectedSkillLevel = SavedSkillLevel;
    }
};
} // namespace lent_skill_ally_acts

/// The ally's rush at the caster's target in the great charge; meeting the target hands over to the strike.
class PlActDaitotsugekiDash : public PlActAllyRush
{
public:
    void Init() override
    {
        PlActAllyRush::Init();
        lent.Take(*Player(), SkillInfo::SONIC_ASSAULT);
    }

    void Move() override
    {
        using namespace lent_skill_ally_acts;
        PlActAllyRush::Move();
        switch (Rno)
        {
        case RNO::INIT: Launch(RushFrames); break;
        case RNO::START:
            if (Character()->IsMotionEnd())
            {
                Character()->SetMotion(ActParam->Motion1.Motion.MotionName, 0, -1,
                                       Unit->CollisionManager->CollisionSequence);
                Timer = RushFrames;
                Rno = RNO::MOVE;
            }
            break;
        case RNO::MOVE:
            Timer -= DeltaTime60;
            if (Timer <= 0)
            {
                Unit->Velocity = Vec3::Zero;
                Rno = RNO::END;
                EndAction();
            }
            break;
        case RNO::END: break;
        }
        FollowWithTrail();
    }

    bool OnAttackCheck(HitInfo& mine, HitInfo& other) override
    {
        if (other.Unit != Unit->TargetUnit())
            return false;
        Unit->Velocity = Vec3::Zero;
        Fsm->SetParameter("ToAttack", true);
        return PlActAllyRush::OnAttackCheck(mine, other);
    }

    bool OnAttack(HitInfo& mine, HitInfo& other) override
    {
        return other.Unit != Unit->TargetUnit() && PlActAllyRush::OnAttack(mine, other);
    }

    void Final() override
    {
        PlActAllyRush::Final();
        lent.Give(*Player());
    }

private:
    lent_skill_ally_acts::LentSkill lent;
};

/// The ally's strike in the great charge, with the caster's skill as its own; what it hits cannot be smashed now.
class PlActDaitotsugekiAttackSub : public CharacterActBase
{
public:
    void Init() override
    {
        CharacterActBase::Init();
        lent.Take(*Player(), SkillInfo::SONIC_ASSAULT);
    }

    bool OnAttack(HitInfo& mine, HitInfo& other) override
    {
        if (const Ref<CharacterBase> struck = other.Unit.As<CharacterBase>())
            struck->InstantFlag |= CharacterBase::CANNOT_BE_SMASHED;
        return CharacterActBase::OnAttack(mine, other);
    }

    void Final() override
    {
        CharacterActBase::Final();
        lent.Give(*Player());
    }

private:
    lent_skill_ally_acts::LentSkill lent;
};

/// Red Cross's partner faces the target and waits out its start motion and `float3` frames of its second.
class PlActRedCrossLoopSub : public CharacterActBase
{
public:
    enum class RNO
    {
        INIT,
        LOOP,
        WAIT,
        END,
        FINAL,
    };

    void Init() override
    {
        CharacterActBase::Init();
        TurnToTarget(Unit->TargetUnit(), 1);
        Rno = RNO::INIT;
        Timer = 0;
    }

    void Move() override
    {
        CharacterActBase::Move();
        switch (Rno)
        {
        case RNO::INIT: Rno = RNO::LOOP; break;
        case RNO::LOOP:
            if (Character()->IsMotionEnd())
            {
                PlayMotionSlot(ActParam->Motion1);
                Timer = ActParam->float3;
                Rno = RNO::WAIT;
            }
            break;
        case RNO::WAIT:
            Timer -= DeltaTime60;
            if (Timer <= 0)
            {
                PlayMotionSlot(ActParam->Motion2);
                Rno = RNO::END;
            }
            break;
        case RNO::END:
            if (Character()->IsMotionEnd())
            {
                Rno = RNO::FINAL;
                EndAction();
            }
            break;
        case RNO::FINAL: break;
        }
    }

    RNO Rno = RNO::INIT;
    float Timer = 0;
};

REFLECT(PlActDaitotsugekiDash, CharacterActBase, FIELDS(Timer));
REFLECT(PlActDaitotsugekiAttackSub, CharacterActBase);
REFLECT(PlActRedCrossLoopSub, CharacterActBase);
