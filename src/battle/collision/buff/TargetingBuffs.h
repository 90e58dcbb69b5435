#pragma once

#include "battle/collision/buff/BuffDataVisible.h"

/// Makes its carrier go for one unit, for as long as that unit lives.
class BuffDataHate : public BuffData
{
public:
    uint32_t TUID = 0;

    void OnBuff(bool sound) override;
    void OffBuff(bool sound) override;
    bool CheckBuff() override;
    int Pack(std::span<uint8_t> data) const override;
    int Unpack(std::span<const uint8_t> data, bool create) override;
};

/// Hides its carrier, whose next attack comes as a surprise.
class BuffDataAmbush : public BuffDataVisible
{
protected:
    Look CurrentLook() const override
    {
        return {BUFF_TYPE::BUFF, "effect_state_hide_01", "efp_incubation_03", Placing::FacingFront};
    }
    bool RestartsOnSignChange() const override { return false; }
    void StartEffect(const Look& look) override;
};

/// Makes opponents overlook its carrier.
class BuffDataHateDown : public BuffDataVisible
{
protected:
    Look CurrentLook() const override
    {
        return {BUFF_TYPE::BUFF, "effect_dstate_gravity_01", "efp_legreverseshot_00", Placing::FacingFront};
    }
    bool RestartsOnSignChange() const override { return false; }
    void StartEffect(const Look& look) override;
};
