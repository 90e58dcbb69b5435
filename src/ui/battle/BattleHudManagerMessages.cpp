/*
 * Chooses boss and tutorial message scenes and lets each be shown once until its list is reset.
 * SetBossMessage has to come first for a stage: it loads the rows that GetBossMessageSceneId
 * searches and forgets the scenes shown before. The id found then goes to CallBossMessage, which
 * turns away zero and repeats. Tutorial scenes have a separate list, so equal ids do not block
 * each other.
 */
#include "ui/battle/BattleHudManager.h"

#include "masterdata/tables/EnemyTables.h"
#include "masterdata/tables/TextTables.h"
#include "ui/battle/hud/BattleHudMessages.h"
#include "ui/battle/hud/widgets/BattleHudTutorialPrompts.h"

#include <algorithm>

namespace battle_hud_manager_messages
{
// These two types go by the moment alone; the other types are chosen by the boss's remaining HP.
constexpr int OpeningMessage = 1;
constexpr int EndingMessage = 3;
constexpr int FullHpPercent = 100;

/// Notes the scene as shown; false when it is none or has been shown before.
bool TakeScene(std::vector<int>& shown, int sceneId)
{
    if (sceneId <= 0 || std::ranges::count(shown, sceneId) > 0)
        return false;
    shown.push_back(sceneId);
    return true;
}
} // namespace battle_hud_manager_messages

void BattleHudManager::SetBossMessage()
{
    // Needs _Game to be set, as the rows depend on its quest and stage.
    _BossMessages = BattleHudBossMessage::SetBossMessage(*_Game);
    _CalledMessageList.clear();
}

// Finds the lowest threshold that the HP has reached. With rows at 75, 50 and 25 and HP at 40, 75
// is taken first, 50 replaces it and 25 is not reached yet, so the scene for 50 is returned. A
// drop from 80 straight to 40 thus skips the scene for 75. The result is 0 when nothing matches.
int BattleHudManager::GetBossMessageSceneId(int bossMessageType, int bossHpPercent) const
{
    using namespace battle_hud_manager_messages;
    const bool ignoresHp = bossMessageType == OpeningMessage || bossMessageType == EndingMessage;
    int sceneId = 0;
    // One above full HP, so that a threshold of 100 can still pass the strict comparison.
    int nearestThreshold = FullHpPercent + 1;
    for (const auto& row : _BossMessages)
    {
        if (row->boss_message_type != bossMessageType)
            continue;
        if (ignoresHp)
            return row->scene_id;
        // At 0 HP no threshold scene is chosen. Of rows with equal thresholds the first wins.
        if (bossHpPercent > 0 && row->boss_hp_percent >= bossHpPercent && row->boss_hp_percent < nearestThreshold)
        {
            nearestThreshold = row->boss_hp_percent;
            sceneId = row->scene_id;
        }
    }
    return sceneId;
}

bool BattleHudManager::CallBossMessage(int sceneId)
{
    // The scene is noted before it opens, so one without lines counts as shown too.
    if (!battle_hud_manager_messages::TakeScene(_CalledMessageList, sceneId))
        return false;
    _BringUp();
    BossMessage->Call(sceneId);
    return true;
}

bool BattleHudManager::IsBossMessageBusy() const
{
    return BossMessage->IsBusy();
}

void BattleHudManager::SetTutorialMessage()
{
    _CalledTutorialMessageList.clear();
}

bool BattleHudManager::CallTutorialMessage(int sceneId)
{
    if (!battle_hud_manager_messages::TakeScene(_CalledTutorialMessageList, sceneId))
        return false;
    _BringUpAvoidEffectCanvas();
    TutorialMessage->Call(sceneId);
    return true;
}

bool BattleHudManager::IsTutorialMessageBusy() const
{
    return TutorialMessage->IsBusy();
}

void BattleHudManager::CallTutorialArrow(Vec2 startV, Vec2 endV)
{
    TutorialArrow->CallScrollArrowAnimation(startV, endV);
}

void BattleHudManager::CallTutorialTapAndSkillActive()
{
    TutorialArrow->CallTapAndSkillActiveAnimation();
}

void BattleHudManager::CancelTutorialArrow()
{
    TutorialArrow->Cancel();
}

void BattleHudManager::CallTutorialHidePanel()
{
    TutorialHidePanel->Call();
}

void BattleHudManager::CancelTutorialHidePanel()
{
    TutorialHidePanel->Cancel();
}
