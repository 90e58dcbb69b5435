/*
 * Declares the calculation of a single hit as one object that gathers its inputs on construction
 * and passes intermediate results between private steps. The const steps only read the shared
 * state, while the others also write flags to the DamageCtrl or to the object's own fields. Build
 * a new object for each hit, since _HasAilmentBonus is never cleared.
 */
#pragma once

#include "battle/collision/damage/DamageCtrl.h"
#include "battle/collision/damage/HitSource.h"

class PlayerBase;
struct WeakUniqueParam;

/// Works out one hit, step by step, and leaves the result on the damaged unit's DamageCtrl.
class DamageFormula
{
public:
    DamageFormula(DamageCtrl& ctrl, const HitInfo& myHitInfo, const HitInfo& attackerHitInfo);

    // Not repeatable without effect: it draws random numbers and may add to the back attack
    // history.
    void Calculate();

private:
    /// A figure that a hit has twice: for its physical part and for its magic part.
    struct Parts
    {
        float Physical = 0;
        float Magic = 0;

        void Scale(float factor)
        {
            Physical *= factor;
            Magic *= factor;
        }
    };

    void Classify();
    Parts AttackPower() const;
    void AddElementPower(Parts& power) const;
    Parts AttackPowerRate() const;
    Parts Defence() const;
    int AttackRateOfThisHit() const;
    bool RollCritical();
    static float BaseDamage(float attack, float defence);
    void ApplyRaceAndElementRates(Parts& damage) const;
    void ApplyHpPassives(Parts& damage) const;
    float MagicVolumeCut() const;

    // These steps build one common factor; each adds its share to the sum instead of scaling the
    // damage.
    float BonusSum();
    float ElementBonus();
    void AddAimBonus(float& sum);
    float AimBonus(float rate) const;
    void AddUniqueWeakPoint(float& sum) const;
    bool MatchesWeakness(const WeakUniqueParam& weakness) const;
    bool IsWeakPointHit() const;
    bool NoteBackAttack();
    void AddAilmentBonus(float& sum);
    bool BreaksIce() const;

    float CounterBanishCut() const;
    bool IsWeakened() const;
    Parts AddFlatTerms(const Parts& damage, const Parts& floor) const;
    float ApplyBuffs(float damage) const;
    void ApplyUnitRates(Parts& damage) const;
    void Spread(Parts& damage) const;
    void Publish(const Parts& damage, int attackRate);
    int Roll() const;

    DamageCtrl& _Ctrl;
    const HitInfo& _Mine;
    const HitInfo& _Theirs;
    const AttackParam& _Attack;
    const DamageCtrlParam& _Tuning;
    // Must stay declared before _Skill, whose initializer calls _Source.Rates().
    const HitSource _Source;
    const SkillRates _Skill;
    const DamageCtrl::UnitRecords _Atk;
    const DamageCtrl::UnitRecords _Def;
    RaceID::EM _AtkRace = RaceID::EM::NONE;
    RaceID::EM _DefRace = RaceID::EM::NONE;
    ElementID::ELEMENT _Element = ElementID::ELEMENT::NONE;
    float _AilmentFactor = 1; ///< How much harder ailments bite on the damaged unit.
    // Fraction taken from the attacker's AMBUSH buff; any value but 0 also forces a player's
    // critical.
    float _Ambush = 0;
    bool _HasAilmentBonus = false;
};
