// The mushroom's growth, its warning, its bursting into poison and its fire.
#include "battle/character/HitInfo.h"
#include "battle/character/PlayerBase.h"
#include "battle/collision/shape/CollisionManager.h"
#include "battle/framework/GameMain.h"
#include "battle/framework/UnitUtil.h"
#include "battle/framework/act/AttackParam.h"
#include "battle/object/framework/OmActBase.h"
#include "battle/object/mushroom/Om0901.h"
#include "battle/presentation/effect/VfxSystem.h"
#include "battle/presentation/sequence/VfxSequence.h"
#include "core/fsm/Fsm.h"

/// The base of the mushroom's acts: knows its mushroom.
class Om0901Act : public OmActBase
{
protected:
    void Init() override
    {
        OmActBase::Init();
        // The cast gives null when the unit is no Om0901, so the acts below test om before they
        // touch it.
        om = Unit.As<Om0901>();
    }

    Ref<Om0901> om;
};

/// Plays its motion once, and ends a frame after it.
class Om0901ActAppear : public Om0901Act
{
    void Init() override
    {
        Om0901Act::Init();
        // Set back on entry, so that an act object entered again does not start from the step it
        // ended on.
        step = 0;
    }

    void Move() override
    {
        OmActBase::Move();
        // The first Move only steps on, so the motion's end is not asked for until the second. If
        // Move 20 finds the motion over, EndAction comes in Move 21. Without a mushroom the step
        // stays at 1 and the act does not end itself.
        if (step == 0)
            step = 1;
        else if (step == 1 && om && om->IsMotionEnd())
            step = 2;
        else if (step == 2)
            EndAction();
    }

    int step = 0;
};

// Takes its whole behaviour from the appearing act; being a type of its own lets it be registered
// under its own name.
class Om0901ActChange : public Om0901ActAppear
{
};

class Om0901ActDamage : public Om0901ActAppear
{
};

/// Stands, showing its turns, until it grows.
class Om0901ActFw : public Om0901Act
{
    void Init() override
    {
        Om0901Act::Init();
        if (!om)
            return;
        om->HpGaugeDisp = true;
        om->TurnDisp = true;
        // Paired with the removal in Final, which takes the mushroom out again however the act is
        // left.
        GameMain::Instance()->AddHomingTargets(om);
    }

    void Move() override
    {
        OmActBase::Move();
        if (om && om->IsRaising())
        {
            // The request is used up here. The sign act reads the same flag, so one left set would
            // end that act on its second Move.
            om->SetIsRaising(false);
            EndAction();
        }
    }

    void Final() override
    {
        OmActBase::Final();
        if (const Ref<GameMain> game = GameMain::Instance(); game && om)
            game->RemoveHomingTargets(om);
    }
};

/// The largest size, with the reach of its burst shown round it, until it grows again.
class Om0901ActSign : public Om0901Act
{
    void Init() override
    {
        Om0901Act::Init();
        step = 0;
    }

    void Move() override
    {
        OmActBase::Move();
        if (!om)
            return;
        // The first Move only puts up the marking; a growth request that is already set waits for
        // the next Move, so the marking is up before the act can end.
        if (step == 0)
        {
            om->SetVfxTarget();
            step = 1;
        }
        else if (om->IsRaising())
        {
            om->SetIsRaising(false);
            EndAction();
        }
    }

    int step = 0;
};

/// Bursts: the mushroom goes and its cloud of poison stays.
class Om0901ActExplosion : public Om0901Act
{
    void Init() override
    {
        Om0901Act::Init();
        step = 0;
        if (!om)
            return;
        // Takes down what the sign act put up with SetVfxTarget.
        om->ClearVfxTarget();
        // Just the first effect of the act's list is played; an empty list or a null first entry
        // means a burst without one.
        if (!ActParam->ActionVfx.empty() && ActParam->ActionVfx.front())
            VfxSystem::Instance()->Play(ActParam->ActionVfx.front()->VfxName, UnitUtil::ToDispPosition(om->Position));
        om->HpGaugeDisp = false;
        om->TurnDisp = false;
    }

    void Move() override
    {
        OmActBase::Move();
        if (!om)
            return;
        if (step == 0)
        {
            step = 1;
        }
        else if (step == 1)
        {
            // The cloud is made in the same Move that hides the mushroom, so no frame passes
            // between the two. EndAction waits for the next Move, by which time PoisonLevel is
            // already in the state machine.
            om->CreatePoison();
            om->SetDisp(false);
            Fsm->SetParameter("PoisonLevel", om->GetPoisonLevel());
            step = 2;
        }
        else if (step == 2)
        {
            EndAction();
        }
    }

    int step = 0;
};

/// The cloud, standing until the boss inhales it.
class Om0901ActWait2 : public Om0901Act
{
    // Has no Move and no EndAction of its own, so something outside the act must bring the wait to
    // its end.
    void Init() override
    {
        Om0901Act::Init();
        if (om)
            om->TurnDisp = false;
    }
};

/// A burning hit sets the mushroom on fire; its blast hurts enemies too.
class Om0901ActBreakFire : public Om0901Act
{
    void Init() override
    {
        Om0901Act::Init();
        if (!om)
            return;
        om->UnDispMushroom();
        om->HpGaugeDisp = false;
        if (om->CollisionManager)
        {
            // The enemy bit is added to the filter and the bits already there stay, so the blast
            // still reaches what it reached before. Emptying the ignore list lets units that were
            // listed there be hit too.
            om->CollisionManager->HitFilterActive |= CollisionManager::ENEMY;
            om->CollisionManager->IgnoreList.clear();
        }
    }

    bool OnAttack(HitInfo& mine, HitInfo& other) override
    {
        const Shared<AttackParam> attack = mine.AttackParam();
        // Against a player the first entry of the attack's pool takes the place of the attack
        // itself. Other targets, and attacks with an empty pool, keep the original. The swap must
        // come before the base call, which is handed the changed hit.
        if (other.Unit.As<PlayerBase>() && attack && !attack->AttackParamPool.empty())
            mine.SetAttackParam(attack->AttackParamPool.front());
        return OmActBase::OnAttack(mine, other);
    }
};

/// Leaves the arena.
class Om0901ActErase : public Om0901Act
{
    void Init() override
    {
        Om0901Act::Init();
        if (!om)
            return;
        om->UnDispMushroom();
        om->HpGaugeDisp = false;
    }
};

REFLECT(Om0901ActAppear, OmActBase);
REFLECT(Om0901ActChange, OmActBase);
REFLECT(Om0901ActDamage, OmActBase);
REFLECT(Om0901ActFw, OmActBase);
REFLECT(Om0901ActSign, OmActBase);
REFLECT(Om0901ActExplosion, OmActBase);
REFLECT(Om0901ActWait2, OmActBase);
REFLECT(Om0901ActBreakFire, OmActBase);
REFLECT(Om0901ActErase, OmActBase);
