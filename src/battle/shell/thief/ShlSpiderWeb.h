#pragma once

#include "battle/shell/framework/ShlBase.h"

/// The web that holds a character caught in a spider's web. Only the held unit's own side can tear it: a plain blow
/// breaks it, a burning one sets it alight, and either frees the held unit; the burning web scorches the unit it holds
/// but never fells it.
class ShlSpiderWeb : public ShlBase
{
public:
    void Init() override;
    bool OnAttack(HitInfo& mine, HitInfo& other) override;
    bool OnAttackResult(HitInfo& mine, HitInfo& other) override;
    bool OnPreHitDamage(HitInfo& mine, HitInfo& other) override;
    bool OnPreHitCheck(HitInfo& mine, HitInfo& other) override;
    bool OnDamage(HitInfo& mine, HitInfo& other) override;

    /// Sets the web alight; the spider's flames call it on every web they reach.
    void OnBurn();
    bool OnPreDamagePlayerBase(HitInfo& mine, HitInfo& other);

private:
    /// Frees the held unit from the web's ailment, when it is still in it.
    void FreeHeld();
};
