/*
 * Runs the border's opening as a timed state machine that advances by at most one state per Move,
 * with a second small machine for its sound. A state does its work and may load Timer with the
 * wait before the next step. The opening ends by swapping the appearing pods for lasting ones, and
 * from then on the border counts as created. A rebuild request bypasses the opening and replaces
 * the effects at once. Positions and the fence's size follow the collision asset's radius, so
 * without that asset the machine goes straight to END.
 */
#include "battle/framework/BattleCircle.h"

#include "battle/collision/arena/BgCollisionAsset.h"
#include "battle/framework/UnitUtil.h"
#include "battle/presentation/effect/VfxObject.h"
#include "battle/presentation/effect/VfxSystem.h"
#include "battle/stage/BattleRootManager.h"
#include "battle/stage/StageCtrl.h"
#include "core/audio/AudioSystem.h"

namespace battle_circle
{
// In seconds.
constexpr float LocateTime = 0.3f;
constexpr float WaitTime = 0.5f;
constexpr float RoundTime = 0.2f;

// In frames.
constexpr float SettleFrames = 50;
constexpr float SoundDelayFrames = 30;

constexpr float VfxRadius = 7; ///< What the fence effect is modelled for.
constexpr float FenceDepth = -15;

bool IsHighGraphics()
{
    return GameMain::GetGraphicsLevel() == GRAPHICS_LEVEL::HIGH;
}
} // namespace battle_circle

Ref<BattleCircle> BattleCircle::CreateBattleCircle()
{
    const Ref<BattleCircle> circle = BattleRootManager::CreateChild("BattleLine")->AddComponent<BattleCircle>();
    circle->CreateComponent();
    circle->ChangeMoveLine(UnitManager::MOVE_LINE::STAGE_CTRL);
    circle->LastGraphicsLevel = GameMain::GetGraphicsLevel();
    return circle;
}

void BattleCircle::Init()
{
    BattleLineBase::Init();
    BgCollision = StageCtrl::Instance()->BgCollisionAsset;
}

void BattleCircle::Move()
{
    BattleLineBase::Move();
    StepAppearance();
    StepSound();
}

void BattleCircle::Final()
{
    BattleLineBase::Final();
    StopVfx();
}

bool BattleCircle::CountDown(float elapsed)
{
    Timer -= elapsed;
    return Timer <= 0;
}

void BattleCircle::StepAppearance()
{
    using namespace battle_circle;
    // SettleFrames is a count of 1/60 s frames while the other waits are in seconds, so the unit
    // depends on the state that spends the wait.
    if (!CountDown(Rno == RNO::DEMO_END ? DeltaTime60() : DeltaTimeSec()))
    {
        return;
    }
    // Overshoot is dropped, and a state that sets no Timer lets the next one run on the following
    // Move.
    Timer = 0;
    switch (Rno)
    {
    case RNO::DEMO_START: Rno = BgCollision ? RNO::DEMO_APPEAR0 : RNO::END; break;
    // Pods come 0.3 / 3 = 0.1 s apart: after the first two the state repeats, and after the third
    // CornerIdx is 3 and the 0.5 s pause leads to the fence.
    case RNO::DEMO_APPEAR0:
        CreateCornerVfx(CornerIdx++);
        Timer = CornerIdx < CORNER_NUM ? LocateTime / CORNER_NUM : WaitTime;
        Rno = CornerIdx < CORNER_NUM ? Rno : RNO::DEMO_APPEAR1;
        break;
    case RNO::DEMO_APPEAR1:
        DrawBorderVfx();
        CornerIdx = 0;
        Rno = RNO::DEMO_APPEAR2;
        break;
    case RNO::DEMO_APPEAR2:
        FlashCorner(CornerIdx++);
        Timer = RoundTime / CORNER_NUM;
        Rno = CornerIdx < CORNER_NUM ? Rno : RNO::DEMO_APPEAR3;
        break;
    case RNO::DEMO_APPEAR3:
        FlashCorner(0);
        Timer = SettleFrames;
        Rno = RNO::DEMO_END;
        break;
    case RNO::DEMO_END: Rno = RNO::CREATE_FINAL_VFX; break;
    case RNO::CREATE_FINAL_VFX:
        CreateFinalVfx();
        Rno = RNO::IDLE;
        break;
    case RNO::IDLE:
    case RNO::END: break;
    }
}

// Counts up in 1/60 s frames and plays the sound once at 30, half a second after the count begins;
// it does not wait for the appearance states.
void BattleCircle::StepSound()
{
    if (SeRno == SE_RNO::SE_INIT)
    {
        SeTimer = 0;
        SeRno = SE_RNO::SE_WAIT;
    }
    else if (SeRno == SE_RNO::SE_WAIT)
    {
        SeTimer += DeltaTime60();
        if (SeTimer >= battle_circle::SoundDelayFrames)
        {
            SeRno = SE_RNO::SE_END;
            AudioSystem::Instance()->Play("bsystem_stage_start_border");
        }
    }
}

// Corners lie 120 degrees apart, starting on +z: before the conversion to display space, corner 0
// is at 90 degrees, (0, 0, R), and corner 1 at -30 degrees, about (0.87 R, 0, -0.5 R). The handle
// comes back empty if the effect could not be played. BgCollision must be set.
VfxHandle BattleCircle::PlayAtCorner(const char* vfxName, int corner)
{
    const float angle = (90 - static_cast<float>(corner) * 360 / CORNER_NUM) * engine::DegToRad;
    const Vec3 position = Vec3{std::cos(angle), 0, std::sin(angle)} * BgCollision->CircleRadius;
    const VfxHandle effect = VfxSystem::Instance()->Play(vfxName, GetNode(), DeltaTimeCtrl);
    if (effect)
    {
        effect->GetNode()->SetPosition(UnitUtil::ToDispPosition(position));
    }
    return effect;
}

void BattleCircle::CreateCornerVfx(int corner)
{
    const char* name = battle_circle::IsHighGraphics() ? "efp_battlesquarepod_10" : "efp_battlesquarepodlight_10";
    CornerVFXAppear.at(static_cast<size_t>(corner)) = PlayAtCorner(name, corner);
}

void BattleCircle::FlashCorner(int corner)
{
    PlayAtCorner("efp_circlefence_00", corner);
}

void BattleCircle::DrawBorderVfx()
{
    BorderVFX->Stop();
    BorderVFX = VfxSystem::Instance()->Play("efp_circlefence_01", GetNode(), DeltaTimeCtrl);
    if (!BorderVFX)
    {
        return;
    }
    // The effect is modelled for radius 7, so an arena of radius 14 doubles it.
    BorderVFX->GetNode()->SetLocalScale(Vec3::One * (BgCollision->CircleRadius / battle_circle::VfxRadius));
    BorderVFX->SetFixedRotationType(VfxObject::FIXED_ROTATION_TYPE::BILLBOARD);
    BorderVFX->BillboardType = VfxObject::BILLBOARD_TYPE::OFFSET;
    BorderVFX->BillboardOffset = battle_circle::FenceDepth;
}

void BattleCircle::CreateFinalVfx()
{
    const char* name = battle_circle::IsHighGraphics() ? "efp_battlesquarepod_00" : "efp_battlesquarepodlight_00";
    for (size_t corner = 0; corner < CORNER_NUM; ++corner)
    {
        CornerVFX[corner]->StopForce();
        CornerVFX[corner] = PlayAtCorner(name, static_cast<int>(corner));
        CornerVFXAppear[corner]->Stop();
    }
}

void BattleCircle::StopVfx()
{
    for (size_t corner = 0; corner < CORNER_NUM; ++corner)
    {
        std::exchange(CornerVFX[corner], nullptr)->StopForce();
        CornerVFXAppear[corner]->Stop();
    }
    BorderVFX->Stop();
}

// Rno is left alone, so a rebuild does not restart the opening. The asset is checked first because
// the drawing code reads its radius.
void BattleCircle::UpdateBattleLine()
{
    if (BgCollision)
    {
        StopVfx();
        CreateFinalVfx();
        DrawBorderVfx();
    }
}
