#pragma once

#include "battle/framework/BattleLineBase.h"
#include "battle/presentation/effect/VfxHandle.h"

#include <array>
#include <string>

class BgCollisionAsset;

/// The glowing border of a square arena, which draws itself edge by edge as the stage starts.
class BattleSquare : public BattleLineBase
{
public:
    enum class RNO
    {
        DEMO_START,
        DEMO_APPEAR,
        DEMO_END,
        CREATE_FINAL_VFX,
        IDLE
    };

    RNO Rno = RNO::DEMO_START;

    static Ref<BattleSquare> CreateBattleSquare();

    void Init() override;
    void Move() override;
    void Final() override;
    bool IsBattleLineBusy() const override { return Rno != RNO::IDLE; }
    bool IsBattleLineCreated() const override { return Rno == RNO::IDLE; }
    void UpdateBattleLine() override;

private:
    /// An edge's line and the pod at its first corner.
    struct EdgeEffects
    {
        std::string BorderVFXName;
        std::string CornerVFXName;
        VfxHandle BorderVFX;
        VfxHandle CornerVFX;
    };

    using Border = std::array<EdgeEffects, 4>;

    void SetVfxName();
    void CreateAppearVfx();
    void CreateFinalVfx();
    void Show(Border& border, size_t edge, bool isOwnChild);
    void StopVfx();
    void StepSound();

    Shared<BgCollisionAsset> BgCollision;
    Border _Appearing;
    Border _Lasting;
    size_t _NextEdge = 0;
    float SeTimer = 0;
};
