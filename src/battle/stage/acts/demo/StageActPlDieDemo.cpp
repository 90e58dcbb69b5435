/*
 * Plays one timed presentation after another for the characters in the stage's list of the fallen.
 * Move steps a small state machine: each pass freezes the fighters' clocks, turns the camera to
 * the fallen, flashes, adds speed lines, drains the screen and refills it, then moves on to the
 * next index. Once the list is used up, the camera is handed back, the battle regains its speed
 * and the action ends. Final empties the stage's list and removes the screen effects, which also
 * covers a state that is left midway.
 */
#include "battle/character/DeltaTimeCtrl.h"
#include "battle/framework/records/BattleCommonBundle.h"
#include "battle/player/act/PlDieShaderHold.h"
#include "battle/presentation/camera/CameraCtrl.h"
#include "battle/presentation/sequence/CameraSequenceCtrl.h"
#include "battle/presentation/sequence/QuakeSequence.h"
#include "battle/stage/MoveLineGroups.h"
#include "battle/stage/acts/StageActBase.h"
#include "battle/stage/acts/StageOverlays.h"
#include "engine/render/Material.h"

/// Freezes the battle and drains the screen's colour for each party member that has fallen.
class StageActPlDieDemo : public StageActBase
{
public:
    void Init() override;
    void Move() override;
    void Final() override;

private:
    enum class RNO
    {
        INIT,
        CAMERA_WAIT,
        EFFECT,
        EFFECT_FINISH,
        WAIT,
        END
    };

    // The frames of one presentation.
    static constexpr float FlashFrame = 5;
    static constexpr float SpeedLinesFrame = 9;
    static constexpr float DrainFrame = 10;
    static constexpr float DrainLength = 10;
    static constexpr float SpeedLinesEndFrame = 29;
    static constexpr float RefillFrame = 30;
    static constexpr float RefillLength = 20;
    static constexpr float EndFrame = 57;
    // Three frames longer than EndFrame, so the fighters are still frozen when the next
    // presentation renews the freeze.
    static constexpr float FreezeLength = 60;

    static constexpr float RecoveryRate = 0.8f;
    static constexpr float ReturnLerp = 0.05f;
    static constexpr float ReturnScale = 4;

    void ShowFallen();
    static std::vector<Ref<DeltaTimeCtrl>> FighterClocks();
    static void FreezeBattle();
    static void SetDrain(float rate);
    void RemoveSpeedLines();
    void Finish();

    RNO Rno = RNO::INIT;
    PlayerList PlList;
    size_t Idx = 0;
    float Timer = 0;
    Ref<engine::Node> Intensive;
};

REFLECT(StageActPlDieDemo, StageActBase);

void StageActPlDieDemo::Init()
{
    StageActBase::Init();
    PlList = Stage().DeadPlayerList;
    Idx = 0;
    Rno = RNO::INIT;
    CameraCtrl::Instance()->PlDieShaderHold->Mat->SetColor("_Color", IsArena() ? engine::Color{0, 0, 1, 1}
                                                                               : engine::Color{1, 0, 0, 1});
    if (IsArena())
        Hud().UpdatePvPTrendGauge();
}

// Timer runs through a whole presentation and restarts only in ShowFallen, so the frame constants
// all count from the same start. One state is handled per update; after a long frame the later
// states catch up one update at a time.
void StageActPlDieDemo::Move()
{
    Timer += DeltaTime60;
    switch (Rno)
    {
    case RNO::INIT:
        // An empty list reaches Finish on the first update: nothing is frozen, but the camera move
        // and the gradual speed-up still happen.
        if (Idx < PlList.size())
            ShowFallen();
        else
            Finish();
        break;
    case RNO::CAMERA_WAIT:
        if (Timer >= FlashFrame)
            StageOverlays::Flash();
        if (Timer < SpeedLinesFrame)
            break;
        Rno = RNO::EFFECT;
        if (const Shared<engine::Template> speedLines = Game().CommonParam->Intensiveline)
            Intensive = engine::Instantiate(speedLines, nullptr);
        break;
    case RNO::EFFECT:
        // Frame 15 gives (15 - 10) / 10 = 0.5 and frame 20 gives 1; the clamp in SetDrain then
        // holds the full drain until frame 29.
        SetDrain((Timer - DrainFrame) / DrainLength);
        if (Timer < SpeedLinesEndFrame)
            break;
        RemoveSpeedLines();
        Rno = RNO::EFFECT_FINISH;
        break;
    case RNO::EFFECT_FINISH:
        // Frame 40 gives 1 - 10 / 20 = 0.5. Writing the rate before the test means that the update
        // which leaves this state, at frame 50 or later, has already set it to 0.
        SetDrain(1 - (Timer - RefillFrame) / RefillLength);
        if (Timer < RefillFrame + RefillLength)
            break;
        Hud().CancelArenaKo();
        Rno = RNO::WAIT;
        break;
    case RNO::WAIT:
        if (Timer < EndFrame)
            break;
        ++Idx;
        Rno = RNO::INIT;
        break;
    case RNO::END: break;
    }
}

void StageActPlDieDemo::ShowFallen()
{
    Rno = RNO::CAMERA_WAIT;
    Timer = 0;
    CameraCtrl::Instance()->SetTargetUnit(PlList[Idx]);
    FreezeBattle();
    // Entering the state has already moved the camera for the first.
    if (Idx > 0)
        StartSequences();
    if (IsArena())
        Hud().CallArenaKo();
    ++Stage().PlDieDemoIdx;
}

// Gathered anew on each call, so Finish also reaches units that joined after the freeze. Units
// without a clock are skipped.
std::vector<Ref<DeltaTimeCtrl>> StageActPlDieDemo::FighterClocks()
{
    using namespace MoveLineGroups;
    std::vector<Ref<DeltaTimeCtrl>> clocks;
    for (const UnitList& units : {UnitsOn(std::array{ENEMY, PLAYER, OM, NPC}), UnitsOn(ShlLine)})
    {
        for (const Ref<UnitBase>& unit : units)
        {
            if (unit->DeltaTimeCtrl)
                clocks.push_back(unit->DeltaTimeCtrl);
        }
    }
    return clocks;
}

void StageActPlDieDemo::FreezeBattle()
{
    for (const Ref<DeltaTimeCtrl>& clock : FighterClocks())
    {
        // Slowdowns already running have their timers zeroed before the freeze is added; from the
        // second presentation on, that includes what is left of the previous freeze.
        if (clock->GetDeltaTimeRate() < 1)
        {
            for (DeltaTimeWork& slowdown : clock->SpeedWork)
                slowdown.DeltaTimeTimer = 0;
        }
        clock->SetSpeed(0, FreezeLength, IsArena());
    }
}

void StageActPlDieDemo::SetDrain(float rate)
{
    // Final calls this too, so a missing camera is tolerated here, unlike in Init and ShowFallen.
    if (const Ref<CameraCtrl> camera = CameraCtrl::Instance(); camera && camera->PlDieShaderHold)
        camera->PlDieShaderHold->Mat->SetFloat("_Rate", engine::Clamp01(rate));
}

void StageActPlDieDemo::RemoveSpeedLines()
{
    // Clearing the reference makes a second call harmless: Final calls this again after a normal
    // run.
    if (Intensive)
        Intensive->Destroy();
    Intensive = nullptr;
}

void StageActPlDieDemo::Finish()
{
    CameraCtrl::Instance()->SetCamera("FocusAll", Unit, Vec3::Zero, ReturnLerp, ReturnLerp, ReturnScale,
                                      CameraCtrl::BG_DISP_BORDER::SMALL, CameraCtrl::DISP_AREA::BATTLE,
                                      CameraCtrl::CAMERA_PRIORITY::HIGH);
    // The three rates multiply, so the battle picks up speed in steps as they run out.
    for (const Ref<DeltaTimeCtrl>& clock : FighterClocks())
    {
        // Together they start at 0.8 * 0.8 * 0.8 = 0.512, rise to 0.64 after 60 frames and 0.8
        // after 90, and are gone after 120.
        for (const float frames : {60.0f, 90.0f, 120.0f})
            clock->SetSpeed(RecoveryRate, frames, IsArena());
    }
    Rno = RNO::END;
    EndAction();
}

void StageActPlDieDemo::Final()
{
    StageActBase::Final();
    SetFlowFlag("ToPlDieDemo", false);
    RemoveSpeedLines();
    SetDrain(0);
    // Without this, the next entry would show the same characters again.
    Stage().DeadPlayerList.clear();
    Stage().PlDieDemoIdx = 0;
    PlList.clear();
}
