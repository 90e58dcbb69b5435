// The light of the monk's party heal as a blow: it reaches the whole arena but burns only demons and the undead.

#include "battle/character/CharacterBase.h"
#include "battle/character/HitInfo.h"
#include "battle/framework/records/UnitParam.h"
#include "battle/shell/framework/ShlActBase.h"
#include "masterdata/enums/RaceID.h"

class ShlActSkill5022Attack : public ShlActBase
{
public:
    /// Every other unit is left unhurt.
    bool OnAttack(HitInfo& mine, HitInfo& other) override
    {
        const Ref<CharacterBase> struck = other.Unit.As<CharacterBase>();
        if (!struck || !struck->UnitParam)
            return false;
        const RaceID::EM race = struck->UnitParam->EmRace;
        return (race == RaceID::EM::DEMON || race == RaceID::EM::UNDEAD) && ShlActBase::OnAttack(mine, other);
    }
};

REFLECT(ShlActSkill5022Attack, ShlActBase);
