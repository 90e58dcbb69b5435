/*
 * Lets the player choose the story world and its difficulty. OpenWorldSelectWindow shows the icons
 * of the owned worlds of one course and scrolls the map to one of them; a chosen icon or
 * difficulty passes through RememberWorld and then _SetViewWorldQuest, which redraws the story
 * map. RememberWorld has to come first, because the redraw reads _WorldId.
 */
#include "engine/ui/Tween.h"
#include "engine/ui/Widgets.h"
#include "masterdata/MasterDataSystem.h"
#include "masterdata/tables/QuestTables.h"
#include "net/api/records/RecordLists.h"
#include "ui/framework/widgets/OptionalParts.h"
#include "ui/quest/QuestMenu.h"
#include "ui/quest/QuestScreens.h"
#include "ui/quest/widgets/SmallWidgets.h"
#include "userdata/boxes/UserDataWorldChunk.h"
#include "userdata/persist/PersistGame.h"

using namespace quest_screens;

namespace quest_worlds
{
constexpr const char* FocusTask = "_FocusTargetAtQuestWorldMenuAsync";
constexpr float FocusTime = 0.5f;
constexpr float FocusDelay = 0.01f;
constexpr float CloseTime = 0.25f;
constexpr float ChosenCloseDelay = 0.4f;
// Matches no world number, since numbers count from 1, so no icon is hidden.
constexpr int NoIcon = -1;

const HudManagerBase::CanvasList Window{QuestMenu::CanvasType::QUEST_WORLDMENU,
                                        QuestMenu::CanvasType::QUEST_WORLDMENU_BG,
                                        QuestMenu::CanvasType::QUEST_WORLDMENU_FRAME};

int NumberOf(int worldId)
{
    return Master().QuestWorldData().GetData(worldId)->identity_id;
}

const char* NameOf(QUEST_LEVEL course)
{
    return course == QUEST_LEVEL::NORMAL ? "ノーマル" : course == QUEST_LEVEL::HARD ? "ハード" : "";
}
} // namespace quest_worlds

void QuestMenu::OnButtonWorld()
{
    QuestDifficultyButtons->SetActive(false);
    OpenWorldSelectWindow(_WorldId, quest_worlds::NoIcon);
}

// The first id decides which course is listed and where the cursor stands. The second is a world
// number and not an id; its icon stays hidden for a release animation.
void QuestMenu::OpenWorldSelectWindow(int openWorldId, int hiddenIdentityId)
{
    using namespace quest_worlds;
    PlayDecide();
    const auto opened = Master().QuestWorldData().GetData(openWorldId);
    QuestWorldMenuHeader->SetText(fmt::format("ワールド選択：{}", NameOf(opened->Cource())));
    // All icons are hidden first, so worlds that the player does not own stay out of sight.
    parts::ShowFirst(QuestWorldList, 0);
    for (const Shared<UserDataWorld>& world : Users()->GetStoryWorldChunkData()->GetWorldByDifficulty(opened->cource))
    {
        const int number = NumberOf(world->Id);
        // World numbers count from 1 and the icons from 0: world 3 has the icon at index 2.
        const Ref<WorldStatus> icon = QuestWorldList.at(number - 1);
        parts::Show(icon, number != hiddenIdentityId);
        icon->SetWorld(world);
        icon->SetButtonCallback(Handler(&QuestMenu::OnCallbackWorldMenuButton));
    }
    PointAtWorld(opened->identity_id);
    _RequestStart(Window);
}

void QuestMenu::CloseWorldSelectWindow(float delay)
{
    _RequestEnd(quest_worlds::Window, quest_worlds::CloseTime, delay);
}

void QuestMenu::OnWorldMenuBack()
{
    PlayCancel();
    CloseWorldSelectWindow(0.0f);
}

void QuestMenu::PointAtWorld(int identityId)
{
    QuestWorldCursor->AnchoredPosition =
        QuestWorldList.at(identityId - 1)->GetComponent<engine::UiRect>()->AnchoredPosition;
    // An earlier focus is stopped first, so that two of them do not pull the map to different
    // places.
    StopTask(quest_worlds::FocusTask);
    StartTask(_FocusTargetAtQuestWorldMenuAsync(identityId), quest_worlds::FocusTask);
}

engine::Task QuestMenu::_FocusTargetAtQuestWorldMenuAsync(int identityId)
{
    using namespace quest_worlds;
    const Vec2 icon = QuestWorldList.at(identityId - 1)->GetComponent<engine::UiRect>()->AnchoredPosition;
    // Centres the icon in the window. Along one axis, a window of 600, a map of 1000 and an icon
    // at 100 give (600 - 1000) * 0.5 - 100 = -300.
    const Vec2 goal = (ScrollRectQuestWorldSelect->GetRect()->Size() - QuestWorldSelectMapRoot->Size()) * 0.5f - icon;
    // GoToOpenedWorld awaits this coroutine directly, while the one started by PointAtWorld may
    // still be moving the map; its tween ends here.
    engine::Tween::Stop(GetNode(), engine::Tween::Kind::Value);
    engine::Tween::Value(GetNode(), QuestWorldSelectMapRoot->AnchoredPosition, goal,
                         {.Time = FocusTime, .Easing = engine::Ease::OutExpo, .Delay = FocusDelay},
                         [this](Vec2 position) { _OnMapFocusEnterFrame(position); });
    co_await engine::Seconds(FocusTime);
    // The tween begins 0.01 s late and so outlasts the wait a little; setting the goal outright
    // has the map in place for whoever awaits this.
    _OnMapFocusEnterFrame(goal);
}

void QuestMenu::_OnMapFocusEnterFrame(Vec2 anchorPos)
{
    QuestWorldSelectMapRoot->AnchoredPosition = anchorPos;
    const Vec2 place = ScrollRectQuestWorldSelect->NormalizedPosition();
    // Keeps the scroll within the map's edges for icons near the border: a position of 1.2 becomes
    // 1.
    ScrollRectQuestWorldSelect->SetNormalizedPosition({engine::Clamp01(place.x), engine::Clamp01(place.y)});
}

void QuestMenu::OnCallbackWorldMenuButton(int worldId)
{
    PlayDecide();
    PointAtWorld(quest_worlds::NumberOf(worldId));
    CloseWorldSelectWindow(quest_worlds::ChosenCloseDelay);
    // Choosing the world already shown only closes the window; its map is not built again.
    if (worldId == _WorldId)
        return;
    RememberWorld(worldId);
    _SetViewWorldQuest();
}

// Saves the choice at once as the last story world, besides making it the current one.
void QuestMenu::RememberWorld(int worldId)
{
    _WorldId = worldId;
    PersistGame::info.Data().LastStoryWorldId = worldId;
    PersistGame::info.Flush();
}

void QuestMenu::OnButtonDifficulty()
{
    PlayDecide();
    _UpdateQuestDifficultyMenu();
    QuestDifficultyButtons->SetActive(!QuestDifficultyButtons->IsActiveSelf());
}

void QuestMenu::_UpdateQuestDifficultyMenu()
{
    const auto story = Users()->GetStoryWorldChunkData();
    const auto versionOn = [number = WorldRow()->identity_id](QUEST_LEVEL course) {
        return Master().GetQuestWorldByIdentityAndDifficulty(number, static_cast<int>(course), true);
    };
    const auto normal = versionOn(QUEST_LEVEL::NORMAL);
    const auto hardWorlds = story->GetWorldByDifficulty(static_cast<int>(QUEST_LEVEL::HARD));
    DifficultyMenuDifficultyButtons.at(0)->Interactable = normal && story->IsWorldAvailable(normal->id);
    // Hard needs two things: a hard version of the current world in the master data, and the first
    // hard world of the player being available. It need not be the hard version of this very
    // world, because OnDifficultyMenuButton can fall back on another.
    DifficultyMenuDifficultyButtons.at(1)->Interactable =
        versionOn(QUEST_LEVEL::HARD) && !hardWorlds.empty() && story->IsWorldAvailable(hardWorlds.front()->Id);
}

void QuestMenu::OnDifficultyMenuButton(int difficulty)
{
    PlayDecide();
    QuestDifficultyButtons->SetActive(false);
    const auto owned = Users()->GetStoryWorldChunkData()->GetWorldByDifficulty(difficulty);
    const auto sameNumber = Master().GetQuestWorldByIdentityAndDifficulty(WorldRow()->identity_id, difficulty, true);
    // The same world number is preferred. From world 3 on normal, hard leads to hard world 3 if it
    // is owned, and otherwise to an owned hard world that is not yet cleared. If there is none
    // either, the map stays as it is.
    Shared<UserDataWorld> target = sameNumber ? records::Find(owned, &UserDataWorld::Id, sameNumber->id) : nullptr;
    if (!target)
        target = records::Find(owned, &UserDataWorld::is_clear, false);
    if (!target)
        return;
    RememberWorld(target->Id);
    // Covers the old map; _SetQuestViewAsync drops this cover once the new world's quests have
    // arrived.
    _RequestStart(CanvasType::FADER);
    _SetViewWorldQuest();
}
