/*
 * Holds what quest menus share: writing the counts of finds from the battle's context into their
 * texts, and reporting a lost quest. A report starts a task that deletes the resume data once the
 * user data system is no longer updating. The derived menu must have set `_Context` before either
 * is used.
 */
#include "ui/battle/hud/widgets/BattleHudQuestMenu.h"

#include "engine/ui/Text.h"
#include "net/api/UserDataSystem.h"
#include "ui/framework/menu/CanvasGroupManagerOld.h"
#include "userdata/persist/PersistBattleResumeData.h"

REFLECT(BattleHudQuestMenu, engine::Component,
        FIELDS(Root, EarnTreasureCopper, EarnTreasureSilver, EarnTreasureGold, EarnTreasureRainbow,
               EarnSecretNoteCopper, EarnSecretNoteSilver, EarnSecretNoteGold));

void BattleHudQuestMenu::_ShowFinds()
{
    // A count of 3 reads "x3", and none found reads "x0".
    const auto show = [](const Ref<engine::Text>& text, int count) { text->SetText(engine::Format("x{0}", count)); };
    show(EarnTreasureCopper, _Context->EarnTreasureCopper);
    show(EarnTreasureSilver, _Context->EarnTreasureSilver);
    show(EarnTreasureGold, _Context->EarnTreasureGold);
    show(EarnTreasureRainbow, _Context->EarnTreasureRainbow);
    show(EarnSecretNoteCopper, _Context->EarnSecretNoteCopper);
    show(EarnSecretNoteSilver, _Context->EarnSecretNoteSilver);
    show(EarnSecretNoteGold, _Context->EarnSecretNoteGold);
}

bool BattleHudQuestMenu::_ReportLoss()
{
    const Ref<UserDataSystem> userData = UserDataSystem::Instance();
    switch (_Context->QuestCategory)
    {
    case QUEST_CATEGORY::DUNGEON_OLD: userData->RequestEventquestLoseQuest(_Context->QuestId); break;
    case QUEST_CATEGORY::RAID: userData->RequestRaidLoseQuest(_Context->QuestId); break;
    case QUEST_CATEGORY::RANKING: userData->RequestRankingLoseQuest(_Context->QuestId); break;
    case QUEST_CATEGORY::DUNGEON: userData->RequestDungeonLoseQuest(_Context->QuestId); break;
    // No request exists here for the other categories, such as STORY or PVP; false leaves the
    // resume data to the caller.
    default: return false;
    }
    StartTask(_DeleteResumeDataWhenSent());
    return true;
}

engine::Task BattleHudQuestMenu::_DeleteResumeDataWhenSent()
{
    // Checks once a frame, so the resume data stays in place while the request is under way.
    while (UserDataSystem::Instance()->IsUpdating())
        co_await engine::NextFrame();
    PersistBattleResumeData::ResumeData.Delete();
}
