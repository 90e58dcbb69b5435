/*
 * Holds the parts of a skill slot that need the battle or the owner: finding the skill's range
 * row, emptying the slot, and viewing the owner as a character or a player.
 */
#include "battle/player/skill/SkillParam.h"

#include "battle/character/PlayerBase.h"
#include "battle/enemy/framework/EnemyBase.h"
#include "battle/framework/GameMain.h"
#include "battle/framework/records/BattleCommonBundle.h"
#include "battle/framework/records/SkillRange.h"

REFLECT(SkillParam, void);

// A linear search in which the first row with the id wins. Null means either that the table is
// absent or that no row matches.
Shared<SkillRangeData> SkillParam::FindRangeData(int skillId)
{
    const Shared<SkillRange>& table = GameMain::Instance()->CommonParam->SkillRange;
    if (!table)
        return nullptr;
    for (const auto& row : table->GetList())
    {
        if (row->SkillID == skillId)
            return row;
    }
    return nullptr;
}

// The owner goes too, so Character() and Player() give nothing until Unit is set again.
void SkillParam::Clear()
{
    Unit = nullptr;
    SkillId = ::SkillInfo::NONE;
    SkillLevel = 1;
    SkillName.clear();
    SkillInfo = nullptr;
    Fsm = nullptr;
    IconId = UseHp = UseMana = EffectId = EffectValue = TurnNum = CountNum = 0;
    Range = KnockDown = 0;
    IsSkillUnusable = false;
    Element = {};
    Purpose = {};
    PhysicalType = {};
    Job = {};
    PlRace = {};
    EmRace = {};
    SkillRangeData = nullptr;
    MasterDataNormalSkill = nullptr;
    MasterDataActiveSkill = nullptr;
}

Ref<CharacterBase> SkillParam::Character() const
{
    return Unit.As<CharacterBase>();
}

Ref<PlayerBase> SkillParam::Player() const
{
    return Unit.As<PlayerBase>();
}
