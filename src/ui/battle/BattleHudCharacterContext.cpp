/*
 * Holds what the battle display shows of one character and decides which parts are due. A skill is
 * armed when mana changes to less than its cost; its usable animation is then due once it can be
 * used, until the caller reports it as playing.
 */
#include "ui/battle/BattleHudCharacterContext.h"

#include "battle/framework/GameMain.h"

// The whole struct is replaced, so the animation flag is passed back in to survive the change.
void BattleHudCharacterContext::SkillInfo::SetSkillInfo(int id, int iconId, int mana, const std::string& name,
                                                        bool selectable, bool isUnusable)
{
    *this = {id, iconId, mana, name, selectable, isUnusable, IsSkillUsableAnimationNotStillPlaying};
}

void BattleHudCharacterContext::SetMana(int value)
{
    if (value == _Mana)
        return;
    Store(_Mana, value, _IsManaChanged);
    // With a cost of 5, a change to 3 mana arms the skill; at 6 its animation is due.
    for (SkillInfo& skill : SkillList)
    {
        if (skill.Mana > value)
            skill.IsSkillUsableAnimationNotStillPlaying = true;
    }
}

void BattleHudCharacterContext::SetSkillUsableAnimationAlreadyPlaying(int listId)
{
    SkillList.at(listId).IsSkillUsableAnimationNotStillPlaying = false;
}

std::vector<bool> BattleHudCharacterContext::IsPossibleSkillUsableAnimation() const
{
    std::vector<bool> isDue;
    for (const SkillInfo& skill : SkillList)
        isDue.push_back(skill.Id != 0 && skill.IsSkillUsableAnimationNotStillPlaying &&
                        (_Mana >= skill.Mana || skill.canSelect));
    return isDue;
}

bool BattleHudCharacterContext::DrawPlayerNumberAtMultiTag() const
{
    const Ref<GameMain> game = GameMain::Instance();
    return _IsDrawEnablePlayerNumberAtMultiTag && Type == CharacterType::PLAYER && PartyIndex > 0 && game &&
           game->IsMulti && !game->CutInPlaying;
}

bool BattleHudCharacterContext::IsDrawNothing() const
{
    return !DrawHpGauge && !DrawIcon && !DrawTurn && !DrawSupportCharacterTag && !DrawManaGauge &&
           !DrawPlayerNumberAtMultiTag();
}
