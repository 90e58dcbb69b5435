/*
 * Fills, copies and recycles unit statistics records. GenerateUnitParam draws a record from the
 * shared pool, SetParam fills it from another record or from master and battle data, and Push
 * clears it and hands it back. The copying paths run through CopySharedFields and then add their
 * own few fields, so a new statistic belongs either in that shared list or in the particular paths
 * that need it.
 */
#include "battle/framework/records/UnitParam.h"

#include "battle/framework/ParamPoolSingleton.h"
#include "battle/framework/records/BattleDataCharacter.h"
#include "masterdata/tables/CharacterTables.h"

UnitParam::UnitParam(const UnitParam& src) : engine::Object(src)
{
    CopySharedFields(src);
    CriticalRate = src.CriticalRate;
}

Shared<UnitParam> UnitParam::GenerateUnitParam()
{
    const Ref<ParamPoolSingleton> pools = ParamPoolSingleton::Instance();
    // Without the pool singleton a fresh record is allocated instead of a pooled one.
    return pools ? pools->UnitParamPool->Pull() : New<UnitParam>();
}

Shared<UnitParam> UnitParam::GenerateUnitParam(const UnitParam& src)
{
    const Shared<UnitParam> param = GenerateUnitParam();
    param->SetParam(src);
    return param;
}

void UnitParam::CopySharedFields(const UnitParam& src)
{
    Id = src.Id;
    StreetNameId = src.StreetNameId;
    ExplainId = src.ExplainId;
    PositionId = src.PositionId;
    Job = src.Job;
    PlRace = src.PlRace;
    EmRace = src.EmRace;
    Element = src.Element;
    Rarity = src.Rarity;
    Level = src.Level;
    Experience = src.Experience;
    Hp = src.Hp;
    Power = src.Power;
    MagicPower = src.MagicPower;
    MeleeDefence = src.MeleeDefence;
    RangedDefence = src.RangedDefence;
    MagicDefence = src.MagicDefence;
    Agility = src.Agility;
    Luck = src.Luck;
    BattleLuck = src.BattleLuck;
    Guts = src.Guts;
    Stun = src.Stun;
    StateResist = src.StateResist;
    SkillId = src.SkillId;
    WepElement = src.WepElement;
    WepElementPower = src.WepElementPower;
}

void UnitParam::SetParam(const UnitParam& src)
{
    CopySharedFields(src);
    Gender = src.Gender;
    Power_vsPl = src.Power_vsPl;
    Power_vsEm = src.Power_vsEm;
    Magic_vsPl = src.Magic_vsPl;
    Magic_vsEm = src.Magic_vsEm;
}

// Fields not named here, such as Id, SkillId and the weapon element, keep what they held. The
// single defence total feeds two fields: a defenceTotal of 50 gives 50 melee and 50 ranged
// defence.
void UnitParam::SetParam(const MasterDataCharacterRow& pldata, const BattleDataCharacter& battledata)
{
    Job = static_cast<JOB_TYPE>(pldata.job_type_id());
    PlRace = static_cast<RaceID::PL>(pldata.race_id());
    EmRace = RaceID::EM::NONE;
    Element = static_cast<ElementID::ELEMENT>(pldata.element_id());
    Rarity = pldata.rare;
    Level = battledata.level;
    Hp = battledata.hpTotal;
    Power = battledata.atkTotal;
    MagicPower = battledata.magicTotal;
    MeleeDefence = battledata.defenceTotal;
    RangedDefence = battledata.defenceTotal;
    MagicDefence = battledata.magicTotal;
    Agility = 1;
    Luck = battledata.luck;
    BattleLuck = pldata.fortune_war;
    Guts = 0;
    CriticalRate = 0;
    Stun = pldata.faint;
    StateResist[StateID::STUN] = pldata.faint_tolerance;
    StateResist[StateID::BURNING] = pldata.burn_tolerance;
    StateResist[StateID::FREEZE] = pldata.frozen_tolerance;
    StateResist[StateID::POISON] = pldata.poison_tolerance;
}

void UnitParam::Push()
{
    // Clearing comes first, because once pushed the record may be handed to another unit. Without
    // a pool the record is only cleared.
    Clear();
    if (const Ref<ParamPoolSingleton> pools = ParamPoolSingleton::Instance())
    {
        pools->UnitParamPool->Push(engine::SharedFrom(this));
    }
}

// The versus values, the critical rate and the two flags stay: whoever takes the record sets those that it uses.
void UnitParam::Clear()
{
    // A default-constructed record supplies the reset values, so Level returns to 1, not 0. Job is
    // set afterwards because this copy would overwrite it with NONE.
    CopySharedFields(UnitParam());
    TypeId = 0;
    Job = JOB_TYPE::FENCER;
    Gender = 0;
    EquipStatusAilments.clear();
}
