// What happens to the summoner: its waits, its reactions to hits, in which a blow that knocks it about makes it drop
// the skeleton in its hand, and its death.
#include "battle/collision/shape/CollisionManager.h"
#include "battle/enemy/boss/BossReactionActs.h"
#include "battle/enemy/boss/em021/Em021Act.h"
#include "core/fsm/Fsm.h"

namespace em021_reaction
{
void DropHeld(Em021& boss)
{
    if (boss.IsGrabing && boss.TargetZako)
        boss.DropZako();
}
} // namespace em021_reaction

/// Plays its motion, then the next one, and ends: its entrance and the short steps of its flow.
class Em021ActDefault : public BossFollowMotionAct<Em021>
{
};

class Em021ActFw : public BossFootworkAct<Em021>
{
    void Init() override
    {
        BossFootworkAct::Init();
        Em->SetIsInDown(Em->Fsm->CurrentState().Name == "down_fw");
    }
};

class Em021ActShrink : public BossShrinkAct<Em021>
{
};

class Em021ActShrinkDown : public BossShrinkDownAct<Em021>
{
public:
    std::array<int, 2> rno{};
};

/// Knocked about: what it held falls from its hand as the blow ends.
class Em021ActBlowHead : public BossBlowHeadAct<Em021>
{
    void Final() override
    {
        BossBlowHeadAct::Final();
        if (Em)
            em021_reaction::DropHeld(*Em);
    }
};

/// The landing of a roll; it too lets go of what it held.
class Em021ActBlowRollEnd : public BossBlowHeadAct<Em021, ActBlownEnd>
{
    void Final() override
    {
        BossBlowHeadAct::Final();
        if (Em)
            em021_reaction::DropHeld(*Em);
    }
};

/// Stunned, or knocked back hard: the motion, then its follow-on.
class Em021ActStun : public BossFollowMotionAct<Em021>
{
public:
    std::array<int, 2> rno{};
};

/// Clears what the hit left behind, and ends in its second frame.
class Em021ActDamageEnd : public ActDamageEnd
{
};

class Em021ActBlown : public ActBlown
{
};

class Em021ActFreeze : public ActFreeze
{
};

class Em021ActTrap : public BossTrapAct<Em021>
{
};

class Em021ActBigchef : public BossBigchefAct<Em021>
{
};

class Em021ActGetUp : public ActGetUp
{
};

class Em021ActDie : public BossDieAct<Em021>
{
    void Init() override
    {
        BossDieAct::Init();
        Em->StopSwordVfx();
    }
};

class Em021ActDieEnd : public BossActDieEnd
{
};

REFLECT(Em021ActDefault, CharacterActBase);
REFLECT(Em021ActFw, EmActBossFootwork);
REFLECT(Em021ActShrink, BossActShrink);
REFLECT(Em021ActShrinkDown, BossActShrink);
REFLECT(Em021ActBlowHead, BossActShrink);
REFLECT(Em021ActBlowRollEnd, ActBlownEnd);
REFLECT(Em021ActStun, CharacterActBase);
REFLECT(Em021ActDamageEnd, ActDamageEnd);
REFLECT(Em021ActBlown, ActBlown);
REFLECT(Em021ActFreeze, ActFreeze);
REFLECT(Em021ActTrap, ActTrap);
REFLECT(Em021ActBigchef, ActBigchef);
REFLECT(Em021ActGetUp, ActGetUp);
REFLECT(Em021ActDie, BossActDie);
REFLECT(Em021ActDieEnd, BossActDieEnd);
