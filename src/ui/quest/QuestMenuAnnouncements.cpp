/*
 * Plays the quest map's announcements as timed tasks: area and world banners, the reveal of a new
 * world's icon, and the windows that follow a cleared world. The banner methods each fill an
 * Announcement and hand it to Announce, which drives one shared text and animator, so overlapping
 * calls would overwrite each other. The icon reveal works on effects it creates and destroys
 * itself, while _StartTutorialWindow decides from flags kept in the player's progress.
 */
#include "app/bridge/GameKitComponent.h"
#include "engine/animation/Animator.h"
#include "engine/ui/Widgets.h"
#include "ui/framework/overlays/CommonHudManager.h"
#include "ui/quest/QuestMenu.h"
#include "ui/quest/QuestScreens.h"
#include "ui/quest/widgets/SmallWidgets.h"
#include "ui/system/review/UserThankyouMenu.h"
#include "ui/system/tutorial/TutorialMenu.h"
#include "userdata/persist/PersistProgress.h"

using namespace quest_screens;

namespace quest_announcements
{
constexpr float StepPause = 0.1f;
constexpr float AreaTime = 1.7f;
constexpr float WorldTime = 2.0f;

// Used twice, for the fade to white and for the fade back. With the two holds the reveal takes
// about 0.666 + 0.5 + 0.666 + 1.0 = 2.83 seconds.
constexpr float WhiteOutTime = 0.666f;
constexpr float WhiteOutHold = 0.5f;
// Has to stay below WhiteOutTime, because the second loop must both finish the icon's fade and
// switch on the burst within that span.
constexpr float IconFadeTime = 0.166f;
constexpr float RevealHold = 1.0f;

constexpr int SecondWorldTutorial = 1;
constexpr int HardCourseTutorial = 24;
} // namespace quest_announcements

// The announcement is taken by value because the callers pass temporaries and the task still reads
// it after its pauses. An awaiting caller resumes after both step pauses and the announcement's
// own time, for an area 0.1 + 0.1 + 1.7 = 1.9 seconds.
engine::Task QuestMenu::Announce(Announcement announcement)
{
    OpenAreaReleaseCanvas();
    AreaReleaseAnimator->GetNode()->SetActive(true);
    co_await engine::Seconds(quest_announcements::StepPause);
    AreaReleaseString->FootTint = announcement.Tint;
    AreaReleaseString->SetText(announcement.Text);
    co_await engine::Seconds(quest_announcements::StepPause);
    if (announcement.Sound)
        PlaySound(announcement.Sound);
    AreaReleaseAnimator->SetTrigger(announcement.Trigger);
    // Zero stands for no cleared world; OpenClearWorldAnimationAsync is the one that passes a
    // number here.
    if (announcement.ClearedWorld != 0)
        GameKitComponent::Instance()->ClearWorld(announcement.ClearedWorld);
    co_await engine::Seconds(announcement.Time);
}

engine::Task QuestMenu::OpenAreaReleaseAnimationAsync()
{
    return Announce({"新エリア解放！", AreaClearTint, "AreaClearAnimation", quest_announcements::AreaTime});
}

engine::Task QuestMenu::OpenClearAreaAnimationAsync()
{
    return Announce({"エリアクリア！", AreaClearTint, "AreaClearAnimation", quest_announcements::AreaTime,
                     "system_areaclear_clear"});
}

engine::Task QuestMenu::OpenClearWorldAnimationAsync(int world)
{
    return Announce({fmt::format("ワールド{}クリア！", world), WorldClearTint, "WorldClearAnimation",
                     quest_announcements::WorldTime, "system_worldclear_clear", world});
}

// Combines the area banner's trigger with the world's tint and the longer world time.
engine::Task QuestMenu::OpenReleaseWorldAnimationAsync(int world)
{
    return Announce(
        {fmt::format("ワールド{}解放！", world), WorldClearTint, "AreaClearAnimation", quest_announcements::WorldTime});
}

engine::Task QuestMenu::OpenWorldRelaseAnimationAsync(int world)
{
    return Announce({fmt::format("ワールド{}", world), WorldClearTint, "WorldNameAnimation",
                     quest_announcements::WorldTime, "system_worldclear_name"});
}

engine::Task QuestMenu::ReleaseWorldIconAnimationAsync(int world)
{
    using namespace quest_announcements;
    PlaySound("system_worldclear_new");
    // World numbers start at 1 and the list at 0, so world 3 takes entry 2.
    const Ref<WorldStatus> icon = QuestWorldList.at(world - 1);
    const Ref<engine::CanvasGroup> picture = icon->Button->GetNode()->GetOrAddComponent<engine::CanvasGroup>();
    const Ref<engine::CanvasGroup> whiteOut = engine::Instantiate(_WhiteOut, icon->GetNode());
    const Ref<engine::Node> gathering = engine::Instantiate(_ParticleWorldOpen1, icon->GetNode());
    // Made transparent before the node is activated, so the icon doesn't show ahead of the white.
    picture->Alpha = 0.0f;
    icon->GetNode()->SetActive(true);
    for (float time = 0.0f; time < WhiteOutTime;)
    {
        // Time advances before it is used, so the last pass reaches or exceeds WhiteOutTime and
        // the clamp ends the fade at exactly 1.
        time += engine::Time::Delta();
        whiteOut->Alpha = engine::Clamp01(time / WhiteOutTime);
        co_await engine::NextFrame();
    }
    co_await engine::Seconds(WhiteOutHold);

    const Ref<engine::Node> burst = engine::Instantiate(_ParticleWorldOpen2, icon->GetNode());
    for (float time = 0.0f; time < WhiteOutTime;)
    {
        time += engine::Time::Delta();
        whiteOut->Alpha = engine::Clamp01(1.0f - time / WhiteOutTime);
        // The icon is fully visible early, while the white still covers part of it: at 0.333
        // seconds the white is at 0.5 and the icon already clamped to 1. The burst waits until the
        // icon's fade is over.
        picture->Alpha = engine::Clamp01(time / IconFadeTime);
        burst->SetActive(time > IconFadeTime);
        co_await engine::NextFrame();
    }
    whiteOut->GetNode()->Destroy();
    co_await engine::Seconds(RevealHold);
    gathering->Destroy();
    burst->Destroy();
}

void QuestMenu::_StartTutorialWindow()
{
    using namespace quest_announcements;
    // True once: on the map of the world that follows a cleared one.
    const auto takeDue = [this](bool& isDone, int clearedWorldId) {
        // For cleared world 1 this passes on world 2's map alone, so a single call can take at
        // most one of the three cases below.
        if (isDone || _WorldId != clearedWorldId + 1 || !quest_conditions::IsStoryWorldClear(clearedWorldId))
            return false;
        // Set before the flush, so that the flush includes it, and before the window is requested,
        // so a later call finds it done.
        isDone = true;
        PersistProgress::progress.Flush();
        return true;
    };
    // Has to be a reference: takeDue sets its flags through it, and a copy would lose them.
    auto& progress = PersistProgress::progress.Data();
    const Ref<TutorialMenu> tutorial = CommonHudManager::Instance()->TutorialMenu();
    if (takeDue(progress.DoneTutorialWorld1, 1))
        tutorial->RequestCount(SecondWorldTutorial);
    if (takeDue(progress.IsWorld2Clear, 2))
        CommonHudManager::Instance()->UserThankyouMenu()->RequestStart(nullptr);
    if (takeDue(progress.DoneTutorialHard, 5))
        tutorial->RequestCount(HardCourseTutorial);
}
