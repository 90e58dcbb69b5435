#pragma once

#include "battle/collision/damage/DamageCtrl.h"

#include <optional>

class DamageCtrlParam;
class PlayerBase;

/// What the four skill tables say about an attack, in one form.
struct SkillRates
{
    int PowerRate = DamageCtrl::RATE100;
    int MagicRate = DamageCtrl::RATE100;
    bool IsMagic = false;
    bool IsMagicZero = false; ///< The attacker's magic power does not count.
    bool UsesWeaponElement = false;
    int KnockDownValue = 0;
    ElementID::ELEMENT Element = ElementID::ELEMENT::NONE;
    RaceID::EM KilledRace = RaceID::EM::NONE;
    int RaceRate = 0;
    bool IsActiveSkill = false;
};

/// Who is behind a hit, and which skill row it stands for.
class HitSource
{
public:
    explicit HitSource(const HitInfo& attackerHitInfo);

    Ref<UnitBase> Hitter;   ///< The unit that touched, which may be a shell.
    Ref<UnitBase> Attacker; ///< That unit, or the shell's parent.
    int SkillId = 0;

    SkillRates Rates() const;
    DamageCtrl::SkillEffect Effect() const;
    bool IsMagic() const;

private:
    /// The level that was chosen for the cast.
    int CastLevel() const;
    /// The level of the player's own record of the skill.
    std::optional<int> OwnedLevel() const;
    SkillRates NormalSkillRates() const;
    SkillRates ActiveSkillRates() const;
    SkillRates EnemySkillRates() const;
    SkillRates ObjectSkillRates() const;
};

/// The battle's damage tuning.
const DamageCtrlParam& DamageTuning();
