// What an ally does with the great charge lent to it: the rush and the strike.

#include "battle/character/CharacterActBase.h"
#include "battle/character/HitInfo.h"
#include "battle/character/PlayerBase.h"
#include "battle/collision/shape/CollisionManager.h"
#include "battle/player/skill/AllyRush.h"
#include "battle/player/skill/LentSkill.h"
#include "battle/player/skill/SkillParam.h"
#include "core/fsm/Fsm.h"

namespace lent_skill_ally_acts
{
constexpr float RushFrames = 30;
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
    LentSkill lent;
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
    LentSkill lent;
};

REFLECT(PlActDaitotsugekiDash, CharacterActBase, FIELDS(Timer));
REFLECT(PlActDaitotsugekiAttackSub, CharacterActBase);
