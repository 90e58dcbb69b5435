#pragma once

#include "core/Core.h"
#include "masterdata/enums/ElementID.h"
#include "masterdata/enums/JobType.h"
#include "masterdata/enums/RaceID.h"
#include "userdata/UserDataCharacter.h"

#include <array>

struct BattleDataCharacter;
struct MasterDataCharacterRow;

/// A unit's battle statistics; the records are reused through the battle's parameter pool.
class UnitParam : public engine::Object
{
public:
    int Id = 0;
    int TypeId = 0;
    int StreetNameId = 0;
    int ExplainId = 0;
    int PositionId = 0;
    JOB_TYPE Job = JOB_TYPE::NONE;
    RaceID::PL PlRace = RaceID::PL::NONE;
    RaceID::EM EmRace = RaceID::EM::NONE;
    ElementID::ELEMENT Element = ElementID::ELEMENT::NONE;
    int Rarity = 0;
    int Gender = 0;
    int Level = 1;
    int Experience = 0;
    int Hp = 0;
    int Power = 0;
    int MagicPower = 0;
    int Power_vsPl = 0;
    int Power_vsEm = 0;
    int Magic_vsPl = 0;
    int Magic_vsEm = 0;
    int MeleeDefence = 0;
    int RangedDefence = 0;
    int MagicDefence = 0;
    int Agility = 0;
    int Luck = 0;
    int BattleLuck = 0;
    int Guts = 0;
    int CriticalRate = 0;
    int Stun = 0;
    std::array<int, 5> StateResist{}; ///< Indexed by ailment id; entry 0 is unused.
    std::array<int, 4> SkillId{};
    bool WepEquip = false;
    ElementID::ELEMENT WepElement = ElementID::ELEMENT::NONE;
    int WepElementPower = 0;
    std::vector<UserDataAilment> EquipStatusAilments;
    bool IsBrave = false;

    UnitParam() = default;
    /// Not a full copy: it takes the critical rate but neither gender, the versus values nor the equipment's ailments.
    explicit UnitParam(const UnitParam& src);

    static Shared<UnitParam> GenerateUnitParam();
    static Shared<UnitParam> GenerateUnitParam(const UnitParam& src);

    /// Takes what a shell inherits from its caster; the critical rate is not part of that.
    void SetParam(const UnitParam& src);
    void SetParam(const MasterDataCharacterRow& pldata, const BattleDataCharacter& battledata);

    /// Clears the record and returns it to the pool.
    void Push();
    void Clear();

private:
    void CopySharedFields(const UnitParam& src);
};
