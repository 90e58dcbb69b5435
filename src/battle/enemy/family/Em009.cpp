/*
 * Runs a swordsman whose boss think picks one of three attacks from contact, HP and variant, and
 * hands the choice to the flow as "AttackType". A pair of small states counts passes through a
 * loop in the flow, with the counter kept on the unit because it must outlive each state. The
 * rising cut collects the units that it launches and narrows its collisions to them for part of
 * its motion.
 */
#include "battle/character/HitInfo.h"
#include "battle/character/PlayerBase.h"
#include "battle/collision/damage/DamageCtrl.h"
#include "battle/collision/shape/CollisionManager.h"
#include "battle/enemy/act/attack/EmActSkillMoveBase.h"
#include "battle/enemy/act/attack/EmActStepInStrike.h"
#include "battle/enemy/act/think/EmActDecision.h"
#include "battle/enemy/framework/OrdinaryEnemy.h"
#include "battle/framework/GameMain.h"
#include "battle/stage/wave/WaveUnitAppearType.h"
#include "core/fsm/Fsm.h"

/// The lizardman, a swordsman with a whirlwind and a rising cut.
class Em009 : public OrdinaryEnemy
{
public:
    // Passes made through the flow's loop: Em009ActLoopInit zeroes it and Em009ActLoopCheck raises
    // it.
    int loopCount = 0;
};

/// Chooses the whirlwind if the state's check shapes touch a player in its first frame.
class Em009ActBossThink : public CharacterActBase
{
    enum ATTACK_TYPE
    {
        STRIKE = 1,
        WHIRLWIND,
        RISING_SWORD
    };

    void Init() override
    {
        CharacterActBase::Init();
        Frames = 0;
        ToWirlWInd = false;
    }

    void Move() override
    {
        CharacterActBase::Move();
        // The target is taken in the first frame and the attack chosen in the second, which leaves
        // OnAttackCheck time in between to report a contact. Without a target the state aborts and
        // the second step is skipped.
        if (++Frames == 1)
        {
            Unit->SetTargetUnit(FindNearestPlayer());
            if (!Unit->TargetUnit())
                AbortAction();
        }
        else if (Frames == 2 && Unit->TargetUnit())
        {
            const bool isCornered =
                Unit->DamageCtrl->HPRatio() <= 0.5f && Unit->AppearType == WaveUnitAppearType::Em009Boss;
            // Contact outranks low HP. A boss at exactly half HP writes 3 if nobody was touched
            // and 2 if somebody was; other variants never get RISING_SWORD.
            Fsm->SetParameter("AttackType", ToWirlWInd ? WHIRLWIND : isCornered ? RISING_SWORD : STRIKE);
            EndAction();
        }
    }

    bool OnAttackCheck(HitInfo& mine, HitInfo& other) override
    {
        // The flag latches: one contact with a targetable player is enough, and later contacts
        // with other units do not clear it.
        ToWirlWInd |= std::ranges::count(GameMain::Instance()->TargetablePlayers(), other.Unit.As<PlayerBase>()) > 0;
        return CharacterActBase::OnAttackCheck(mine, other);
    }

    int Frames = 0;
    bool ToWirlWInd = false;
};

class Em009ActLoopInit : public EmActDecision
{
    void Decide() override
    {
        if (const auto lizardman = Unit.As<Em009>())
            lizardman->loopCount = 0;
        EndAction();
    }
};

/// Aborts, for another pass, until there have been two. Any other unit is sent both ways and takes the end.
class Em009ActLoopCheck : public EmActDecision
{
    void Decide() override
    {
        constexpr int Passes = 2;
        const auto lizardman = Unit.As<Em009>();
        if (!lizardman)
            AbortAction();
        // The short circuit keeps a null lizardman from being dereferenced. From 0, the first
        // check counts 1 and aborts, and the second counts 2 and ends. The counter is not reset
        // here, so without Em009ActLoopInit the next check would end at once.
        EndOrAbort(!lizardman || ++lizardman->loopCount >= Passes);
    }
};

class Em009ActMoveAttack : public EmActStepInStrike
{
    void Move() override
    {
        constexpr float LastFrame = 50;
        EmActStepInStrike::Move();
        // Cuts the strike short once its motion has passed frame 50; the approach before the
        // strike is not affected.
        if (IsStriking() && Character()->MotionFrame() > LastFrame)
            EndAction();
    }
};

class Em009ActRisingSwordMove : public EmActSkillMoveBase
{
    void Init() override
    {
        EmActSkillMoveBase::Init();
        // Turns once, on entry, and keeps its present heading if there is no target.
        if (Unit->TargetUnit())
            Character()->FaceTo(Unit->TargetUnitPos() - Unit->Position);
    }
};

/// An upper cut whose follow-up strikes meet only those whom it has launched.
class Em009ActRigingSword : public CharacterActBase
{
    void Init() override
    {
        CharacterActBase::Init();
        // The unit itself is the first entry, so the list is not empty even if the upper cut
        // launches nobody. An empty list is what the unit carries outside the window, when the
        // strikes are not narrowed.
        HitList = {Unit};
        Unit->CollisionManager->ExclusiveList.clear();
        Timer = 0;
    }

    void Move() override
    {
        constexpr float RiseFrame = 6;
        constexpr float FallFrame = 34;
        CharacterActBase::Move();
        Timer += DeltaTime60;
        // Rewritten in each Move, so a unit launched during the window joins at the next one. The
        // window includes 6 and excludes 34.
        Unit->CollisionManager->ExclusiveList = Timer >= RiseFrame && Timer < FallFrame ? HitList : UnitList{};
    }

    void Final() override
    {
        CharacterActBase::Final();
        // Clears the restriction even if the state is left inside the window; otherwise it would
        // carry over to the next state's attacks.
        Unit->CollisionManager->ExclusiveList.clear();
    }

    bool OnAttackResult(HitInfo& mine, HitInfo& other) override
    {
        if (mine.AttackSuccessful && mine.AttackParam()->AttackName == "RigingSwordUpper1")
            HitList.push_back(other.Unit);
        return CharacterActBase::OnAttackResult(mine, other);
    }

    UnitList HitList;
    float Timer = 0;
};

REFLECT(Em009, OrdinaryEnemy);
REFLECT(Em009ActBossThink, CharacterActBase);
REFLECT(Em009ActLoopInit, ActThink);
REFLECT(Em009ActLoopCheck, ActThink);
REFLECT(Em009ActMoveAttack, EmActStepInStrike);
REFLECT(Em009ActRisingSwordMove, EmActSkillMoveBase);
REFLECT(Em009ActRigingSword, CharacterActBase);
