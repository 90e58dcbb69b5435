#include "battle/framework/RaidManager.h"
#include "battle/framework/RankingManager.h"
#include "battle/stage/acts/StageActBase.h"
#include "battle/stage/setup/StageInfoData.h"
#include "core/audio/AudioSystem.h"
#include "ui/framework/overlays/NowLoading.h"

/// Starts the stage's music, and is where the flow chooses how the stage opens.
class StageActStageInit2 : public StageActBase
{
public:
    void Init() override
    {
        StageActBase::Init();
        _HasStartedMusic = false;
    }

    void Move() override
    {
        if (!_HasStartedMusic)
            StartMusic();
        else if (Hud().IsPauseMenuRetire())
            AbortAction();
        else
            EndAction();
    }

    void Final() override
    {
        StageActBase::Final();
        // The loading sign that went up at the battle's start stays over the empty curtain until the arena is set up
        // to be shown; over the panel that still hides it, the wipe that uncovers it lets the sign go: the stage's
        // opening wipe, or the boss's introduction, which wipes the warning into sight.
        if (Hud().IsPauseMenuRetire() || (!FlowFlag("ToBossDemo") && !Hud().IsWipeCovering()))
            loading_sign::Lower();
        for (const char* opening : {"ToStageStart", "ToQuestStart", "ToBossDemo"})
            SetFlowFlag(opening, false);
    }

private:
    void StartMusic()
    {
        _HasStartedMusic = true;
        const bool isFever =
            RaidManager::Instance()->CheckUnlimitedMode() || RankingManager::Instance()->CheckUnlimitedMode();
        const std::string music = isFever ? "bgm_20101" : Stage().StageInfo->BGM;
        if (!music.empty() && AudioSystem::Instance()->IsPlaying(music))
            return;
        StopMusic();
        if (!music.empty())
            AudioSystem::Instance()->Play(music);
    }

    bool _HasStartedMusic = false;
};

REFLECT(StageActStageInit2, StageActBase);
