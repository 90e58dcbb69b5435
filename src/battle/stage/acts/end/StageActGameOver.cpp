/*
 * Cleans up after a defeat in Init, then has Move go through closing the menus, playing the game
 * over demo and leaving the battle. Apart from WAIT, which starts the demo and its jingle once,
 * each step polls a condition and stays put until it holds.
 */
#include "battle/stage/BattleRootManager.h"
#include "battle/stage/acts/StageActBase.h"
#include "core/audio/AudioSystem.h"
#include "ui/character/status/CharacterStatusMenu.h"
#include "ui/framework/overlays/CommonHudManager.h"
#include "ui/framework/overlays/NowLoading.h"
#include "userdata/persist/PersistBattleResumeData.h"

/// Accepts the defeat and leaves the battle without reporting a finish.
class StageActGameOver : public StageActBase
{
public:
    void Init() override;
    void Move() override;

private:
    enum class RNO
    {
        INIT,
        WAIT,
        MOVE,
        END
    };

    RNO Rno = RNO::INIT;
};

REFLECT(StageActGameOver, StageActBase);

void StageActGameOver::Init()
{
    StageActBase::Init();
    Rno = RNO::INIT;
    // These report their defeat from the menu, which then deletes the record itself.
    const QUEST_CATEGORY category = Context().QuestCategory;
    // For the other categories the record goes at once, so that a restart does not resume a lost
    // battle.
    if (category != QUEST_CATEGORY::DUNGEON_OLD && category != QUEST_CATEGORY::RAID &&
        category != QUEST_CATEGORY::RANKING)
        PersistBattleResumeData::ResumeData.Delete();
    Stage().IsBattle = false;
    // Both the HUD manager and the status menu may be absent, and then there is nothing to close.
    if (const Ref<CommonHudManager> common = CommonHudManager::Instance(); common && common->CharacterStatusMenu())
        common->CharacterStatusMenu()->RequestEnd();
}

void StageActGameOver::Move()
{
    switch (Rno)
    {
    case RNO::INIT:
        if (CloseMenus())
            Rno = RNO::WAIT;
        break;
    case RNO::WAIT:
        Hud().CallDemoGameOver();
        StopMusic();
        AudioSystem::Instance()->Play("jingle_00002");
        Rno = RNO::MOVE;
        break;
    case RNO::MOVE:
        if (!Hud().IsDemoGameOverBusy())
            Rno = RNO::END;
        break;
    case RNO::END:
        // Nothing in this act raises the sign; leaving simply waits until it is up.
        if (loading_sign::IsUp())
            BattleRootManager::Instance()->BattleEnd();
        break;
    }
}
