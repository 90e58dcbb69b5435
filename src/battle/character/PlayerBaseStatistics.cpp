/*
 * Fills in a player's battle numbers before the fighting starts. InitUnitParam copies the master
 * data row and the battle record into UnitParam, then derives the critical rate, scales the
 * resistances and reads weapon and AI setting. InitPassiveParam loads the passives and abilities
 * into PassiveParam and spreads the side-wide damage rates. InitQuestStart adds the quest items
 * and race bonuses on top of UnitParam, so it has to come after both, and after the passives of
 * the whole side are loaded.
 */
#include "battle/character/PlayerBase.h"

#include "battle/collision/damage/DamageCtrl.h"
#include "battle/collision/damage/DamageCtrlParam.h"
#include "battle/collision/status/StatusManager.h"
#include "battle/framework/GameMain.h"
#include "battle/framework/records/BattleCommonBundle.h"
#include "battle/framework/records/BattleDataCharacter.h"
#include "battle/framework/records/RaidItemParam.h"
#include "battle/framework/records/SkillEffectID.h"
#include "battle/framework/records/UnitParam.h"
#include "battle/player/ai/AIManager.h"
#include "battle/player/ai/PvpAiCommand.h"
#include "battle/player/skill/PassiveParam.h"
#include "battle/stage/StageCtrl.h"
#include "battle/stage/setup/QuestInfo.h"
#include "masterdata/MasterDataSystem.h"
#include "masterdata/enums/ElementID.h"
#include "masterdata/enums/RaceID.h"
#include "masterdata/tables/ItemTables.h"
#include "userdata/UserDataCharacter.h"

#include <algorithm>
#include <array>

namespace player_statistics
{
constexpr int LuckPerEntry = 10;

/// The passives that raise every side member of one race.
struct RacePassives
{
    RaceID::PL Race;
    int All;
    int Attack;
    int Magic;
    int Defence;
};

using Id = SkillEffectID;
constexpr std::array<RacePassives, 3> Races{{
    {RaceID::PL::HUMAN, Id::HUMAN_ATK_MAGIC_DEF_PLUS, Id::HUMAN_ATK_PLUS, Id::HUMAN_MAGIC_PLUS, Id::HUMAN_DEF_PLUS},
    {RaceID::PL::ELF, Id::ELF_ATK_MAGIC_DEF_PLUS, Id::ELF_ATK_PLUS, Id::ELF_MAGIC_PLUS, Id::ELF_DEF_PLUS},
    {RaceID::PL::DWARF, Id::DWARF_ATK_MAGIC_DEF_PLUS, Id::DWARF_ATK_PLUS, Id::DWARF_MAGIC_PLUS, Id::DWARF_DEF_PLUS},
}};

float ToRate(int tenThousandths)
{
    return DamageCtrl::FRACTION * static_cast<float>(tenThousandths);
}
} // namespace player_statistics

// Without a master data row nothing is changed, so names, model and UnitParam keep what they held
// before.
void PlayerBase::InitUnitParam()
{
    const BattleDataCharacter& record = BattleData();
    const auto row = MasterDataSystem::Instance()->CharacterData().GetData(record.characterId);
    if (!row)
    {
        Log::Warning("pldata is null");
        return;
    }

    EnglishName = row->english_name();
    CharacterId = record.characterId;
    UnitParam->SetParam(*row, record);
    UnitParam->Gender = row->gender();
    // Reads UnitParam->Luck, so it has to follow SetParam.
    UnitParam->CriticalRate = getCriticalRate();
    for (int& resist : UnitParam->StateResist)
        resist *= StatusManager::STATE_CORRECT;
    ReadEquipment(record);

    UnitParam->IsBrave = record.isBrave;
    UnitParam->EquipStatusAilments = PartyMember().Character->ailments;
    ModelId = row->model_id;
    IconModelId = record.isBrave ? row->brave_image_id() : row->model_id;
    ReadAiSetting();
}

// An equipment id of 0 means no weapon. In that case, or when the id has no row, the weapon fields
// are left as they are.
void PlayerBase::ReadEquipment(const BattleDataCharacter& record)
{
    const auto weapon =
        record.equipmentId != 0 ? MasterDataSystem::Instance()->EquipmentData().GetData(record.equipmentId) : nullptr;
    if (!weapon)
        return;
    WeaponName = weapon->name + "(" + weapon->model_id + ")";
    UnitParam->WepElement = static_cast<ElementID::ELEMENT>(weapon->element_id);
    UnitParam->WepElementPower = weapon->element;
}

void PlayerBase::ReadAiSetting()
{
    const Ref<BattleContext> context = BattleContext::Instance();
    // NPCs have a list of their own, and both lists are indexed by the place on the side. A side
    // number past the end leaves the AI manager untouched.
    const auto& settings = IsNpc ? context->NpcAiSettingList : context->AiSettingList;
    if (SideNo() >= std::ssize(settings))
        return;

    // The slot comes from the server: one that does not exist fixes no skill.
    const BattleContext::AiSettingInfo& setting = settings[SideNo()];
    const bool isSlot = setting.SelectSkillId > 0 && setting.SelectSkillId < SkillSlotCount;
    AIManager->PvPAICommand = static_cast<PVP_AI_COMMAND>(setting.CommandId);
    AIManager->PvPSelectedSkill = static_cast<PVP_SELECTED_SKILL>(isSlot ? setting.SelectSkillId : 0);
}

// The table holds one rate per ten points of luck, with straight lines between entries. Luck 25
// gives entries 2 and 3 with a weight of 0.5, so the result lies halfway between them. Negative
// luck counts as 0.
int PlayerBase::getCriticalRate() const
{
    using player_statistics::LuckPerEntry;
    const std::vector<int>& table = GameMain::Instance()->CommonParam->DamageCtrlParam->PlayerLuckCriticalRate;
    if (table.empty())
        return 0;

    const int luck = std::max(UnitParam->Luck, 0);
    // Indexes past the end use the last entry, so the rate stays flat once luck outgrows the
    // table, and reading the following entry stays in range too.
    const auto entry = [&](int index) { return static_cast<float>(table[std::min<size_t>(index, table.size() - 1)]); };
    const float between = static_cast<float>(luck % LuckPerEntry) * 0.1f;
    return engine::ToInt(engine::Lerp(entry(luck / LuckPerEntry), entry(luck / LuckPerEntry + 1), between));
}

bool PlayerBase::HasPassiveId(int id) const
{
    // 0 marks an empty slot in PassiveId, so asking for id 0 must not match one.
    return id != 0 && std::ranges::find(PassiveId, id) != PassiveId.end();
}

// The order matters: overwritten passives are removed before the abilities are added, so a removal
// can't take away an ability's value with the same id, and the side passives are read last, from
// the finished totals.
void PlayerBase::InitPassiveParam()
{
    const BattleDataCharacter& record = BattleData();
    // Clears slots that the record doesn't fill; later searches take 0 as empty.
    PassiveId.fill(0);
    for (size_t i = 0; i < record.passiveSkillId.size(); ++i)
    {
        PassiveParam->AddValue(record.passiveSkillId[i], record.passiveSkillValue[i]);
        PassiveId.at(i) = record.passiveSkillId[i];
    }
    RemoveOverwrittenPassives();
    for (size_t i = 0; i < record.abilitySkillId.size(); ++i)
    {
        PassiveParam->AddValue(record.abilitySkillId[i], record.abilitySkillValue[i]);
        AbilityId.at(i) = record.abilitySkillId[i];
    }

    ApplySidePassives();
    if (PassiveParam->GetValue(SkillEffectID::ONCE_ALIVE) > 0)
        OnceAliveFlag = true;
    // A negative total is treated as 0, so this passive can't cost mana.
    Mana += std::max(PassiveParam->GetValue(SkillEffectID::QUEST_START_MANA_PLUS), 0);
    SelfResurrectionCount = 0;
}

void PlayerBase::RemoveOverwrittenPassives()
{
    // Taken by reference, so a slot cleared earlier in the loop reads as 0 and overwrites nothing
    // itself. If A overwrites B and B overwrites C, with slots in that order, B goes and C stays.
    for (const int& id : PassiveId)
    {
        const auto row = id > 0 ? MasterDataSystem::Instance()->AbilityParamData().GetData(id) : nullptr;
        if (!row)
            continue;

        for (int& other : PassiveId)
        {
            if (other > 0 &&
                (other == row->overwrite_id1 || other == row->overwrite_id2 || other == row->overwrite_id3))
            {
                PassiveParam->Delete(other);
                other = 0;
            }
        }
    }
}

// Gives this player's side passives to the members of its side. The leader buff adds up, so a
// second call would count it twice, while the max and min below can be repeated without changing
// the result.
void PlayerBase::ApplySidePassives()
{
    using player_statistics::ToRate;
    const int leaderBuff =
        GameMain::Instance()->IsMulti ? PassiveParam->GetValue(SkillEffectID::MULTI_ALL_UNIT_DAMAGE_UP_PER) : 0;
    const int damageUp = PassiveParam->GetValue(SkillEffectID::ALL_UNIT_DAMAGE_UP_PER);
    const int damageCut = PassiveParam->GetValue(SkillEffectID::ALL_UNIT_DAMAGE_CUT_PER);
    // The flag is set or cleared on the owner of the passive, not on the members that receive the
    // rate.
    StartBuffFlag = leaderBuff > 0 ? StartBuffFlag | LEADER_BUFF : StartBuffFlag & ~LEADER_BUFF;

    // Leader buffs add up; of the other two only the side's best counts.
    for (const Ref<PlayerBase>& member : SideMembers())
    {
        float& attack = member->AtkDamageRate[ATK_DAMAGE_RATE::ALL_UNIT_DAMAGE_UP_PER];
        float& defence = member->DefDamageRate[DEF_DAMAGE_RATE::ALL_UNIT_DAMAGE_CUT_PER];
        if (leaderBuff > 0)
            member->AddAtkDamageRate(ATK_DAMAGE_RATE::MULTI_ALL_UNIT_DAMAGE_UP_PER, ToRate(leaderBuff));
        if (damageUp > 0)
            attack = std::max(attack, ToRate(DamageCtrl::RATE100 + damageUp));
        // A lower factor means less damage taken, so the best cut is the minimum, where the best
        // attack bonus is the maximum.
        if (damageCut > 0)
            defence = std::min(defence, ToRate(DamageCtrl::RATE100 - damageCut));
    }
}

// Adds to the stats in place, so it must run once per quest start; a second call would add the
// items and race bonuses again.
void PlayerBase::InitQuestStart()
{
    const QuestInfo& quest = *StageCtrl::Instance()->QuestInfo;
    const Shared<RaidItemParam> items = GameMain::Instance()->CommonParam->RaidItemParam;
    if (quest.UseAttackItem)
    {
        UnitParam->Power += items->AttackPowerAddValue;
        UnitParam->MagicPower += items->AttackMagicAddValue;
        StartBuffFlag |= SEED_OF_POWER;
    }
    if (quest.UseDefenceItem)
    {
        // The item states the share that is removed, the slot the share that remains: a cut of 0.2
        // is stored as 0.8.
        SetDefDamageRate(DEF_DAMAGE_RATE::SEED_OF_DEFENCE, 1 - items->DamageCutRate);
        StartBuffFlag |= SEED_OF_DEFENCE;
    }
    if (quest.UseManaItem)
        StartBuffFlag |= MYSTERY_NUT;
    ApplyRacePassives();
}

// The player's own race picks the row, but the values come from the whole side. If one member has
// All 50 and another All 30 and Attack 20, Power rises by 50 + 20 = 70. Magic raises both magic
// power and magic defence, and Defence raises melee and ranged defence.
void PlayerBase::ApplyRacePassives()
{
    using player_statistics::Races;
    const auto race = std::ranges::find(Races, UnitParam->PlRace, &player_statistics::RacePassives::Race);
    if (race == Races.end())
        return;

    const auto bonus = [&](int id) {
        return getPassiveValueMax(SideMembers(), race->All) + getPassiveValueMax(SideMembers(), id);
    };
    UnitParam->Power += bonus(race->Attack);
    UnitParam->MagicPower += bonus(race->Magic);
    UnitParam->MeleeDefence += bonus(race->Defence);
    UnitParam->RangedDefence += bonus(race->Defence);
    UnitParam->MagicDefence += bonus(race->Magic);
}

// Starts from 0, so an empty list or purely negative values give no bonus and no penalty.
int PlayerBase::getPassiveValueMax(const std::vector<Ref<PlayerBase>>& players, int effectId)
{
    int best = 0;
    for (const Ref<PlayerBase>& player : players)
        best = std::max(best, player->PassiveParam->GetValue(effectId));
    return best;
}
