#pragma once

#include "battle/collision/buff/BuffData.h"
#include "battle/presentation/effect/VfxHandle.h"

#include <string>

/// A buff that shows on its carrier while it lasts and makes a sound as it starts.
class BuffDataVisible : public BuffData
{
public:
    VfxHandle Vfx;

    int Unpack(std::span<const uint8_t> data, bool create) override;
    void OnBuff(bool sound) override;
    void OffBuff(bool sound) override;
    void ClearBuff() override;
    void UpdateBuffEffectScale() override;

protected:
    enum class Placing
    {
        OnRoot,
        FacingFront,
        FacingFrontScaled ///< Also grows and shrinks with the body.
    };

    struct Look
    {
        BUFF_TYPE Type = BUFF_TYPE::BUFF;
        const char* Sound = nullptr;
        const char* Effect = nullptr;
        Placing Place = Placing::OnRoot;
        const char* BossEffect = nullptr; ///< Shown in its place on a giant, as a billboard.
    };

    /// The look for the present value.
    virtual Look CurrentLook() const = 0;
    /// Whether a value that the host turns from a gain into a loss, or back, starts the look anew.
    virtual bool RestartsOnSignChange() const { return true; }
    virtual void StartEffect(const Look& look);

    bool IsGain() const { return value >= 1; }
    VfxHandle setBuffEffect(const std::string& vfxName) const;
    VfxHandle setBuffEffectFaceFront(const std::string& vfxName, bool isBillboard, const std::string& attach) const;

private:
    float vfxScale = 0; ///< The effect's scale on a body of normal size; 0 while it does not follow the body.
};
