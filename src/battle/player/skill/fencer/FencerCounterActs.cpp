// The stances and answers of Death Reverse and Full Counter; their controllers decide when to strike back.

#include "battle/character/DeltaTimeCtrl.h"
#include "battle/character/HitInfo.h"
#include "battle/character/PlayerBase.h"
#include "battle/player/act/move/PlActMoveBase.h"
#include "battle/player/act/skill/PlActCounterFootwork.h"
#include "battle/presentation/effect/VfxSystem.h"
#include "battle/shell/support/ShlSkillCtrl.h"

class PlActDeathReverseFootwork : public PlActCounterFootwork<SkillInfo::DEATH_REVERSE>
{
};

class PlActSkill1025Footwork : public PlActCounterFootwork<SkillInfo::FULL_COUNTER>
{
};

/// The answer of Death Reverse, which throws its victims straight ahead.
class PlActDeathReverse : public PlActMoveBase
{
public:
    bool OnAttack(HitInfo& mine, HitInfo& other) override
    {
        PlActMoveBase::OnAttack(mine, other);
        other.HitNormal = Character()->Forward();
        return true;
    }
};

/// The flash with which Full Counter takes a blow.
class PlActSkill1025PrepareToAttack : public PlActDeathReverse
{
public:
    void Init() override
    {
        constexpr float StillFrames = 4;
        PlActDeathReverse::Init();
        Unit->DeltaTimeCtrl->SetSpeed(0, StillFrames);
        VfxSystem::Instance()
            ->Play("efp_fc_02", Unit->GetNode(), Unit->DeltaTimeCtrl)
            ->GetNode()
            ->SetPosition(Unit->DispPosition);
    }
};

/// The swing of Full Counter, whose blows are its flow's shells.
class PlActSkill1025AttackBegin : public PlActMoveBase
{
};

REFLECT(PlActDeathReverseFootwork, CharacterActBase);
REFLECT(PlActSkill1025Footwork, CharacterActBase);
REFLECT(PlActDeathReverse, PlActMoveBase);
REFLECT(PlActSkill1025PrepareToAttack, PlActDeathReverse);
REFLECT(PlActSkill1025AttackBegin, PlActMoveBase);
