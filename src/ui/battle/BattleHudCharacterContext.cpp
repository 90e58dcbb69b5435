#include "ui/battle/BattleHudCharacterContext.h"

#include "battle/framework/GameMain.h"

void BattleHudCharacterContext::SkillInfo::SetSkillInfo(int id, int iconId, int mana, const std::string& name,
                                                        bool selectable, bool isUnusable)
{
    Id = id;
    IconId = iconId;
    Mana = mana;
    Name = name;
    canSelect = selectable;
    IsSkillUnusable = isUnusable;
}

void BattleHudCharacterContext::SetMana(int value)
{
    if (value == _Mana)
    {
        return;
    }
    Store(_Mana, value, _IsManaChanged);
    for (SkillInfo& skill : SkillList)
    {
        if (skill.Mana > value)
        {
            skill.IsSkillUsableAnimationNotStillPlaying = true;
        }
    }
}

void BattleHudCharacterContext::SetSkillUsableAnimationAlreadyPlaying(int listId)
{
    SkillList.at(static_cast<size_t>(listId)).IsSkillUsableAnimationNotStillPlaying = false;
}

std::vector<bool> BattleHudCharacterContext::IsPossibleSkillUsableAnimation() const
{
    std::vector<bool> due;
    for (const SkillInfo& skill : SkillList)
    {
        const bool isUsable = _Mana >= skill.Mana || skill.canSelect;
        due.push_back(skill.Id != 0 && skill.IsSkillUsableAnimationNotStillPlaying && isUsable);
    }
    return due;
}

bool BattleHudCharacterContext::DrawPlayerNumberAtMultiTag() const
{
    const Ref<GameMain> game = GameMain::Instance();
    return _IsDrawEnablePlayerNumberAtMultiTag && game && game->IsMulti && !game->CutInPlaying &&
           Type == CharacterType::PLAYER && PartyIndex > 0;
}

bool BattleHudCharacterContext::IsDrawNothing() const
{
    return !(DrawHpGauge || DrawIcon || DrawTurn || DrawSupportCharacterTag || DrawManaGauge ||
             DrawPlayerNumberAtMultiTag());
}
