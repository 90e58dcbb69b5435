/*
 * Fills one event banner at a time from a world or arena record. Each fill first clears the banner
 * and stores the world id, then picks a picture and, where the kind of world calls for it, a lock,
 * a countdown and the new or cleared mark. Because clearing also drops the click callback,
 * SetButtonCallback has to come after the fill. A click hands the stored id to that callback and
 * then notes it in the quest menu.
 */
#include "ui/quest/events/EventBannerStatus.h"

#include "app/GameDateTimeSystem.h"
#include "engine/ui/Widgets.h"
#include "masterdata/MasterDataSystem.h"
#include "masterdata/tables/DefenceRaidTables.h"
#include "masterdata/tables/DungeonTables.h"
#include "masterdata/tables/QuestTables.h"
#include "masterdata/tables/RaidTables.h"
#include "net/api/records/RecordLists.h"
#include "ui/framework/icons/IconHolderSystem.h"
#include "ui/framework/widgets/OptionalParts.h"
#include "ui/framework/widgets/RestTimeText.h"
#include "ui/quest/QuestConditions.h"
#include "ui/quest/QuestMenu.h"
#include "ui/quest/QuestScreens.h"
#include "userdata/UserDataUser.h"
#include "userdata/boxes/UserDataArena.h"
#include "userdata/boxes/UserDataWorldChunk.h"
#include "userdata/persist/PersistNewInfo.h"

using namespace quest_screens;

REFLECT(EventBannerStatus, engine::Component, FIELDS(StaminaIcons, DisableColor),
        OPTIONAL_FIELDS(Button, Face, RestTime, IsNew, IsCleared, ConditionWorldWorldText, Totalization, StaminaBase,
                        StaminaPlusText, _QuestMenu));

namespace event_banner
{
// This world shows picture 1 of the event banners; other worlds use their own id as the picture
// index.
constexpr int SharedPictureWorldId = 999;
constexpr int NormalArena = 1;

const PersistNewInfo::NewInfo& Seen()
{
    return PersistNewInfo::info.Data();
}

IconHolderSystem& Icons()
{
    return *IconHolderSystem::Instance();
}

// Once a world has moved on to handing out rewards, its finished picture replaces the usual one.
Shared<engine::Sprite> PictureOf(const EventBannerPairHolder& holder, const UserDataWorld& world)
{
    return world.is_reward_open ? holder.GetFinishedIcon() : holder.GetIcon();
}
} // namespace event_banner

void EventBannerStatus::OnCreated()
{
    if (Button)
        Button->OnClick.Add(this, &EventBannerStatus::OnClick);
}

void EventBannerStatus::OnClick()
{
    // Without a callback the click has no effect at all, so the quest menu keeps its current event
    // world.
    if (!_OnClick)
        return;
    // The callback runs before CurrentEventWorldId changes, so during the call the menu still
    // holds the earlier world.
    _OnClick(_WorldId);
    if (_QuestMenu)
        _QuestMenu->CurrentEventWorldId = _WorldId;
}

void EventBannerStatus::ClearBanner()
{
    ShowPicture(event_banner::Icons().EventBannerS->GetIcon(0));
    if (RestTime)
        RestTime->Clear();
    parts::Hide(IsNew, IsCleared, Totalization, StaminaBase);
    parts::SetText(StaminaPlusText, "0");
    parts::SetText(ConditionWorldWorldText, "");
    _WorldId = 0;
    _OnClick = nullptr;
}

// Clears before testing the world, so on false the banner is already blank and the caller can
// simply return.
bool EventBannerStatus::Begin(const Shared<UserDataWorld>& world)
{
    ClearBanner();
    if (world)
        _WorldId = world->Id;
    return world != nullptr;
}

void EventBannerStatus::ShowPicture(Shared<engine::Sprite> picture)
{
    if (Face)
        Face->Sprite = std::move(picture);
}

void EventBannerStatus::CountDownTo(engine::DateTime time)
{
    if (RestTime)
        RestTime->SetTargetTime(time);
}

// The two marks exclude each other: a cleared world is not shown as new even if its id is missing
// from the seen list.
void EventBannerStatus::ShowMarks(bool isClear, const std::vector<int>& seenWorlds)
{
    parts::Show(IsNew, !isClear && !records::Contains(seenWorlds, _WorldId));
    parts::Show(IsCleared, isClear);
}

void EventBannerStatus::ShowOpen(const UserDataWorld& world, engine::DateTime until, const std::vector<int>& seenWorlds)
{
    CountDownTo(until);
    // In the reward period only the countdown runs; both marks stay hidden, as ClearBanner left
    // them.
    if (!world.is_reward_open)
        ShowMarks(world.is_clear, seenWorlds);
}

// Returns true only when it has locked the banner, which tells the caller to skip the countdown
// and marks. A missing row or a condition id of 0 means there is no condition. With condition
// world 5 not yet cleared, the face is tinted, the button stops responding and the text reads
// "ワールド5クリアで開放".
template <class Row>
bool EventBannerStatus::Lock(const Shared<Row>& row)
{
    const int storyWorldId = row ? row->condition_world_world_id : 0;
    if (storyWorldId == 0 || quest_conditions::IsStoryWorldClear(storyWorldId))
        return false;
    parts::SetColor(Face, DisableColor);
    if (Button)
        Button->Interactable = false;
    parts::SetText(ConditionWorldWorldText, fmt::format("ワールド{}クリアで開放", storyWorldId));
    return true;
}

void EventBannerStatus::SetBanner(const Shared<UserDataWorld>& world)
{
    using namespace event_banner;
    if (!Begin(world))
        return;
    ShowPicture(Icons().EventBannerS->GetIcon(_WorldId == SharedPictureWorldId ? 1 : _WorldId));
    if (Lock(Master().QuestEventWorldData().GetData(_WorldId)))
        return;
    CountDownTo(world->ClosedAt);
    // The clear state is worked out from the quests here, not read from is_clear; a world with no
    // quests counts as cleared.
    ShowMarks(std::ranges::all_of(world->GetAllQuests(), &UserDataQuest::is_clear), Seen().OldEventWorlds);
}

void EventBannerStatus::SetOldDungeonBanner(const Shared<UserDataWorld>& world)
{
    using namespace event_banner;
    if (!Begin(world))
        return;
    ShowPicture(Icons().DungeonBannerS->GetIcon(0));
    ShowOpen(*world, world->ClosedAt, Seen().OldEventWorlds);
}

void EventBannerStatus::SetDungeonBanner(const Shared<UserDataWorld>& world)
{
    using namespace event_banner;
    if (!Begin(world))
        return;
    const auto row = Master().DungeonWorldData().GetData(_WorldId);
    // Open needs both a master row and enough rank: with a release_rank of 20, rank 20 opens the
    // dungeon and 19 does not. A closed one gets its closed picture and neither countdown nor
    // marks.
    const bool isOpen = row && User().player->rank >= row->release_rank;
    if (Button)
        Button->Interactable = isOpen;
    const Ref<IconHolderDungeonBannerS> banners = Icons().DungeonBannerS;
    ShowPicture(isOpen ? banners->GetIcon(_WorldId) : banners->GetClosedIcon(_WorldId));
    if (isOpen)
        ShowOpen(*world, world->ClosedAt, Seen().OldDungeonWorlds);
}

void EventBannerStatus::SetRaidBanner(const Shared<UserDataWorld>& world)
{
    using namespace event_banner;
    if (!Begin(world))
        return;
    ShowPicture(PictureOf(*Icons().RaidEventBannerS, *world));
    // The countdown aims at the end of play first, and at the end of the reward period once
    // rewards are open.
    if (!Lock(Master().RaidWorldData().GetData(_WorldId)))
        ShowOpen(*world, world->is_reward_open ? world->RewardClosedAt : world->ClosedAt, Seen().OldRaidWorlds);
}

void EventBannerStatus::SetRankingBanner(const Shared<UserDataWorld>& world)
{
    using namespace event_banner;
    if (!Begin(world))
        return;
    ShowPicture(PictureOf(*Icons().RankingEventBannerS, *world));
    // The lock row is found by raid_event_id, while the stored world id still serves the click and
    // the new mark.
    if (Lock(Master().RankingWorldData().GetData(world->raid_event_id)))
        return;
    // For rankings ClosedAt ends the reward period, and play ends earlier at QuestClosedAt.
    ShowOpen(*world, world->is_reward_open ? world->ClosedAt : world->QuestClosedAt, Seen().OldRankingWorlds);
    parts::Show(Totalization, !world->is_ranking);
}

void EventBannerStatus::SetDefenceRaidBanner(const Shared<UserDataWorld>& world)
{
    using namespace event_banner;
    if (!Begin(world))
        return;
    ShowPicture(PictureOf(*Icons().DefenceRaidBannerS, *world));
    if (!Lock(Master().DefenceRaidWorldData().GetData(world->raid_event_id)))
        ShowOpen(*world, world->is_reward_open ? world->RewardClosedAt : world->ClosedAt, Seen().OldDefenceRaidWorlds);
}

void EventBannerStatus::SetArenaBanner(const UserDataArenaWorld& world)
{
    using namespace event_banner;
    ClearBanner();
    _WorldId = world.world_id;
    const Ref<IconHolderArenaBannerS> banners = Icons().ArenaBannerS;
    // The normal arena has no countdown. The other kind counts down to the end of its quests, then
    // to the end of its rewards.
    if (world.vsplayer_type == NormalArena)
    {
        ShowPicture(banners->GetIconNormal());
    }
    else
    {
        // The closing moment itself already counts as over.
        const bool isOver = world.QuestClosedAt <= GameDateTimeSystem::Now();
        ShowPicture(isOver ? banners->GetFinishedIconSpecial() : banners->GetIconSpecial());
        CountDownTo(isOver ? world.RewardClosedAt : world.QuestClosedAt);
    }
    parts::Show(StaminaBase, true);
    parts::ShowFirst(StaminaIcons, world.now_stamina);
    // Stamina beyond the number of icons goes into the text: with 3 icons, a stamina of 5 gives 2
    // and a stamina of 2 gives 0. The signed size keeps the difference negative in the second
    // case, so that max can raise it to 0.
    parts::SetNumber(StaminaPlusText, std::max<int64_t>(world.now_stamina - std::ssize(StaminaIcons), 0));
}
