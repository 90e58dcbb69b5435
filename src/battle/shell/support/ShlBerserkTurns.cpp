/*
 * Steps a berserk through its stages by a small state machine driven from Move. INIT waits for the
 * cast motion, CHECK waits for the owner's turn to end, and WAIT holds until the next one begins
 * and raises Step. A turn without a hit, or one spent at the last stage, leads to END instead.
 */
#include "battle/shell/support/ShlBerserkTurns.h"

#include "battle/character/CharacterBase.h"
#include "core/audio/AudioSystem.h"

void ShlBerserkTurns::ResetTurns()
{
    Step = 0;
    AttackFlag = false;
    StopVfxList(false);
}

void ShlBerserkTurns::setEnd()
{
    OnIdle(false);
    Rno = RNO::END;
}

void ShlBerserkTurns::PlayStepLook()
{
    PlayVfxList(vfxName.at(Step), Vec3::One, Character()->FindTransform("Root"), VFX_TYPE::AIRKILLING);
}

void ShlBerserkTurns::Move()
{
    ShlSkillCtrl::Move();
    const Ref<CharacterBase> owner = Character();
    if (!owner)
        return;
    ApplyRates();
    switch (Rno)
    {
    case RNO::INIT:
        if (owner->MotionFrame() >= StartFrame)
        {
            PlayStepLook();
            // The turn of the cast counts as one with a hit, so the first stage cannot fail.
            AttackFlag = true;
            Rno = RNO::CHECK;
        }
        break;
    case RNO::CHECK:
        if (!owner->IsMyTurn)
        {
            if (AttackFlag && Step < LastStep())
                Rno = RNO::WAIT;
            else
            {
                StopVfxList(false);
                setEnd();
            }
        }
        break;
    case RNO::WAIT:
        if (owner->IsMyTurn)
        {
            ++Step;
            // Stages above the last look keep showing it; with LastStep at 3, the step from 2 to 3
            // changes the rates alone.
            if (Step <= LastLookStep)
            {
                StopVfxList(true);
                PlayStepLook();
                AudioSystem::Instance()->Play("effect_exec_berserk_01");
            }
            AttackFlag = false;
            Rno = RNO::CHECK;
        }
        break;
    case RNO::END: break;
    }
    // This runs after the switch, so a hit in the very frame that cleared the flag still counts.
    if (owner->IsMyTurn && owner->IsAttackHit)
        AttackFlag = true;
}

void ShlBerserkTurns::Final()
{
    ShlSkillCtrl::Final();
    if (const Ref<CharacterBase> owner = Character())
    {
        owner->SetAtkDamageRate(CharacterBase::ATK_DAMAGE_RATE::BERSERKER, 1);
        owner->SetDefDamageRate(CharacterBase::DEF_DAMAGE_RATE::BERSERKER, 1);
    }
}
