#pragma once

#include "battle/framework/BattleLineBase.h"
#include "battle/framework/GameMain.h"

#include <array>

class BgCollisionAsset;

/// The border of a round arena: three pods appear, a fence ring is drawn between them and the corners flash.
class BattleCircle : public BattleLineBase
{
public:
    enum class RNO
    {
        DEMO_START,
        DEMO_APPEAR0, ///< The pods appear one by one.
        DEMO_APPEAR1, ///< A pause, then the fence.
        DEMO_APPEAR2, ///< The flash goes round.
        DEMO_APPEAR3, ///< The first corner flashes again.
        DEMO_END,
        CREATE_FINAL_VFX,
        IDLE,
        END,
    };

    enum class SE_RNO
    {
        SE_INIT,
        SE_WAIT,
        SE_END,
    };

    RNO Rno = RNO::DEMO_START;
    SE_RNO SeRno = SE_RNO::SE_INIT;
    GameMain::GRAPHICS_LEVEL LastGraphicsLevel = GameMain::GRAPHICS_LEVEL::HIGH;

    static Ref<BattleCircle> CreateBattleCircle();

    void Init() override;
    void Move() override;
    void Final() override;
    bool IsBattleLineCreated() const override { return Rno == RNO::IDLE; }
    void UpdateBattleLine() override;

private:
    static constexpr int CORNER_NUM = 3;

    void StepAppearance();
    void StepSound();
    bool CountDown(float elapsed);
    VfxHandle PlayAtCorner(const char* vfxName, int corner);
    void CreateCornerVfx(int corner);
    void DrawBorderVfx();
    void FlashCorner(int corner);
    void CreateFinalVfx();
    void StopVfx();

    int CornerIdx = 0;
    float Timer = 0;
    float SeTimer = 0;
    Shared<BgCollisionAsset> BgCollision;
    VfxHandle BorderVFX;
    std::array<VfxHandle, CORNER_NUM> CornerVFXAppear;
    std::array<VfxHandle, CORNER_NUM> CornerVFX;
};
