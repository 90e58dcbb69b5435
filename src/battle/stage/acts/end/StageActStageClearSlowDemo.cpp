/*
 * Plays out the moment after a stage's last enemy falls. The first Move points the camera at the
 * boss-sized enemies, starts the slow motion and switches the death sound, and later calls wait.
 * The act ends once SlowTimer has run its course and the battle is no longer busy. Init resets the
 * step and the timer, so a repeated run starts from the beginning.
 */
#include "battle/enemy/framework/EnemyBase.h"
#include "battle/framework/MasterDeltaTime.h"
#include "battle/presentation/camera/CameraCtrl.h"
#include "battle/stage/acts/StageActBase.h"
#include "core/audio/AudioSystem.h"
#include "ui/battle/StampKind.h"

/// Slows the battle down as the stage's last enemy falls.
class StageActStageClearSlowDemo : public StageActBase
{
public:
    void Init() override;
    void Move() override;

private:
    enum class RNO
    {
        INIT,
        WAIT_SLOW_END,
        WAIT
    };

    static constexpr float SlowRate = 0.1f;
    // Serves twice, as the length handed to SetSlow and as the limit that Move counts up to, so
    // one edit changes both.
    static constexpr float SlowFrames = 120;
    static constexpr float BossLerp = 0.5f;
    static constexpr float BossScale = 3.5f;
    static constexpr float UntilReplaced = -1;

    static void WatchGiantsFall();
    static void StartSlowMotion();

    RNO Rno = RNO::INIT;
    float SlowTimer = 0;
};

REFLECT(StageActStageClearSlowDemo, StageActBase);

void StageActStageClearSlowDemo::Init()
{
    StageActBase::Init();
    Rno = RNO::INIT;
    SlowTimer = 0;
    UseBattleFrameRate();
}

void StageActStageClearSlowDemo::Move()
{
    switch (Rno)
    {
    case RNO::INIT:
        WatchGiantsFall();
        StartSlowMotion();
        Rno = RNO::WAIT_SLOW_END;
        break;
    case RNO::WAIT_SLOW_END:
        // Adds the time passed instead of counting calls: steps of 1 reach 120 after 120 calls,
        // steps of 2 after 60.
        SlowTimer += GameMain::DeltaTime60();
        if (SlowTimer >= SlowFrames)
            Rno = RNO::WAIT;
        break;
    case RNO::WAIT:
        // Asked only after the slow stretch, so the act lasts that long even when nothing else is
        // busy.
        if (!IsBattleBusy())
            EndAction();
        break;
    }
}

void StageActStageClearSlowDemo::WatchGiantsFall()
{
    for (const Ref<UnitBase>& unit : Waves().BossList)
    {
        // The list holds UnitBase references, so the cast has to succeed before IsBossSize can be
        // asked.
        if (const Ref<EnemyBase> boss = unit.As<EnemyBase>(); boss && boss->IsBossSize())
            CameraCtrl::Instance()->SetCamera("EmDieDemo", unit, Vec3::Zero, BossLerp, BossLerp, BossScale,
                                              CameraCtrl::BG_DISP_BORDER::FULL, CameraCtrl::DISP_AREA::FULL,
                                              CameraCtrl::CAMERA_PRIORITY::MAX, UntilReplaced);
    }
}

void StageActStageClearSlowDemo::StartSlowMotion()
{
    MasterDeltaTime::Instance()->SetSlow(SlowRate, SlowFrames);
    AudioSystem::Instance()->Stop("bsystem_em_dead");
    AudioSystem::Instance()->Play("bsystem_em_dead_final");
    if (IsInMultiRoom())
        Hud().CallEasyReactionStamp(StampKind::KILL_THE_LAST_ENEMY);
}
