/*
 * Feeds the berserk turns of ShlBerserkTurns with the player's skill tuning: Init loads it and
 * ends the shell if there is none, and ApplyRates sets the owner's attack and defence rates for
 * the current Step.
 */
#include "battle/shell/support/ShlSkillCtrlBerserker.h"

#include "battle/character/PlayerBase.h"
#include "battle/collision/shape/CollisionManager.h"
#include "battle/player/skill/warrior/BerserkerAdjustParam.h"

REFLECT(ShlSkillCtrlBerserker, ShlSkillCtrl);

void ShlSkillCtrlBerserker::Init()
{
    ShlBerserkTurns::Init();
    Vfx = nullptr;
    ResetTurns();
    const Ref<PlayerBase> player = Player();
    ajp = player && player->CollisionManager ? player->GetSkillAdjustParam<BerserkerAdjustParam>() : nullptr;
    if (ajp)
        Rno = RNO::INIT;
    else
        setEnd();
}

void ShlSkillCtrlBerserker::ApplyRates()
{
    const Ref<CharacterBase> owner = Character();
    if (!ajp || !owner)
        return;
    const auto& stages = ajp->LevelOf(Level);
    if (stages.empty())
        return;
    // Steps past the last stage keep using it: with 3 stages, Step 5 reads index 2.
    const BerserkerAdjustParam::Param& stage = stages.at(std::min<size_t>(Step, stages.size() - 1));
    owner->SetAtkDamageRate(CharacterBase::ATK_DAMAGE_RATE::BERSERKER, stage.AtkDamageUpRate);
    owner->SetDefDamageRate(CharacterBase::DEF_DAMAGE_RATE::BERSERKER, stage.DefDamageUpRate);
}

int ShlSkillCtrlBerserker::LastStep() const
{
    // Steps index the stages from 0, so a TurnNum of 3 gives 2.
    return ajp->TurnNum - 1;
}
