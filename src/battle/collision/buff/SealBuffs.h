#pragma once

#include "battle/collision/buff/BuffDataVisible.h"

/// Seals some of a player's skills: a flash, and a second later a lasting mark over the head.
class BuffDataSeal : public BuffDataVisible
{
public:
    void Move() override;

protected:
    void StartEffect(const Look& look) override;
    virtual bool Seals(int manaCost) const = 0;
    /// Called in every frame once the mark has appeared.
    virtual void KeepMark() {}
    void ShowMark();

private:
    enum class RNO
    {
        WAIT,
        LOOP
    };

    RNO Rno = RNO::WAIT;
    float timer = 0;
};

/// Seals every skill.
class BuffDataUnavailableMagic : public BuffDataSeal
{
protected:
    Look CurrentLook() const override { return {BUFF_TYPE::DEBUFF, "effect_state_sealmagic_01", "efp_stopspell_00"}; }
    bool Seals(int /*manaCost*/) const override { return true; }
    void KeepMark() override;
};

/// Seals the skills of odd cost.
class BuffDataUnavailableMagicOdd : public BuffDataSeal
{
protected:
    Look CurrentLook() const override { return {BUFF_TYPE::DEBUFF, "effect_state_bless_01", "efp_godbless_00"}; }
    bool Seals(int manaCost) const override { return manaCost % 2 != 0; }
};

/// Seals the skills of even cost.
class BuffDataUnavailableMagicEven : public BuffDataSeal
{
protected:
    Look CurrentLook() const override { return {BUFF_TYPE::DEBUFF, "effect_state_bless_01", "efp_stopspell_00"}; }
    bool Seals(int manaCost) const override { return manaCost % 2 == 0; }
};
