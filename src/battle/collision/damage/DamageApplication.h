#pragma once

#include "battle/collision/damage/DamageCtrl.h"

class CharacterBase;
class EnemyBase;

/// Applies one calculated hit to a unit: HP, death, ailments, the reaction and the tags on screen.
class DamageApplication
{
public:
    DamageApplication(DamageCtrl& ctrl, HitInfo& myHitInfo, HitInfo& attackerHitInfo);

    /// Answers whether one of the unit's hooks dealt with the reaction.
    bool Apply();

private:
    /// What the hit unit's flags, and the battle's, protect it from.
    struct Protection
    {
        bool NoDeath = false;
        bool NoDamage = false;
        bool NoBlow = false;
    };

    Protection FindProtection() const;
    void UseUpHitBuffs() const;
    int Capped(int damage) const;
    void TakeDamage(int damage);
    void SettleDeath(bool noDeath, bool onceAlive) const;
    void UpdateAilments() const;
    bool React(bool noBlow);
    bool CallAilmentHooks();
    void KnockDown(bool& isHandled);
    bool ChooseReaction(bool hasArmor);
    bool TryReaction(const DamageCtrl::DAMAGE_CALLBACK_HANDLER& hook, bool isAllowed);
    bool Call(const DamageCtrl::DAMAGE_CALLBACK_HANDLER& hook);
    void ForceDeathReaction();
    bool IsReeling() const;
    void ShowTags();

    DamageCtrl& _Ctrl;
    HitInfo& _Mine;
    HitInfo& _Theirs;
    const Shared<AttackParam> _Attack; ///< Held, because a hook may swap the hit's record.
    const Ref<UnitBase> _Unit;
    const Ref<CharacterBase> _Character;
    const Ref<EnemyBase> _Enemy;
    const bool _IsBossSize;
};
