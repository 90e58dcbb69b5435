#include "battle/stage/acts/StageActBase.h"
#include "core/audio/AudioSystem.h"

#include <utility>

/// Shows something in its first frame and ends when that is over.
class StageActBanner : public StageActBase
{
public:
    void Init() override
    {
        StageActBase::Init();
        _IsShown = false;
    }

    void Move() override
    {
        if (!std::exchange(_IsShown, true))
            Show();
        else if (IsOver())
            EndAction();
    }

protected:
    virtual void Show() = 0;
    virtual bool IsOver() = 0;

private:
    bool _IsShown = false;
};

/// Silences the music before a quest's title.
class StageActQuestTitleDemo : public StageActBanner
{
    void Show() override { StopMusic(); }
    bool IsOver() override { return true; }
};

/// Announces the quest, which one of the party answers.
class StageActQuestStartDemo : public StageActBanner
{
    void Show() override
    {
        if (!IsArena())
            Hud().CallDemoQuestStart();
    }

    bool IsOver() override
    {
        if (Hud().IsDemoQuestStartBusy())
            return false;
        const int greeter = std::exchange(Stage().QuestStarSeCall, -1);
        if (greeter >= 0 && greeter < std::ssize(Game().Players))
            Game().Players[greeter]->PlayVoice("pl_vo_ready");
        return true;
    }
};

/// Tells the party that the boss is close to falling.
class StageActLittleInKnockDownDemo : public StageActBanner
{
public:
    void Final() override
    {
        StageActBase::Final();
        if (BattleHudManager::Instance())
            Hud().CancelDemoLittleInKnockDown();
        SetFlowFlag("ToLittleInKnockDown", false);
    }

private:
    void Show() override
    {
        Hud().CallDemoLittleInKnockDown();
        StopMusic();
        AudioSystem::Instance()->Play("bsystem_warning");
        AudioSystem::Instance()->Play("bgm_20101");
    }

    bool IsOver() override { return !Hud().IsDemoLittleInKnockDownBusy(); }
};

REFLECT(StageActQuestTitleDemo, StageActBase);
REFLECT(StageActQuestStartDemo, StageActBase);
REFLECT(StageActLittleInKnockDownDemo, StageActBase);
