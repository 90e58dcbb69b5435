#include "ui/home/HomeRootManager.h"

#include "app/overlay/ConnectionWaiting.h"
#include "battle/presentation/effect/VfxSystem.h"
#include "battle/presentation/screen/SubEffectSystem.h"
#include "battle/stage/BattleContext.h"
#include "core/audio/AudioSystem.h"
#include "core/bundles/AssetBundleSystem.h"
#include "engine/platform/Device.h"
#include "masterdata/MasterDataSystem.h"
#include "masterdata/enums/TipsType.h"
#include "masterdata/tables/QuestTables.h"
#include "net/api/PacketObject.h"
#include "ui/event/arena/ArenaMenu.h"
#include "ui/event/defence_raid/DefenceRaidQuestMenu.h"
#include "ui/framework/icons/IconHolderSystem.h"
#include "ui/framework/overlays/CommonHudManager.h"
#include "ui/framework/overlays/Dialog.h"
#include "ui/framework/overlays/NowLoading.h"
#include "ui/framework/overlays/TipsMenu.h"
#include "ui/home/HomeRootResources.h"
#include "ui/home/QuestLaunch.h"
#include "ui/home/UserDataWait.h"
#include "ui/multi/SuddenMultiQuestMenu.h"
#include "ui/quest/QuestRefusal.h"
#include "ui/quest/confirmation/QuestConfirmationMenu.h"
#include "userdata/UserDataUser.h"
#include "userdata/boxes/UserDataSharedPlayer.h"
#include "userdata/persist/PersistSetting.h"

namespace home_quest
{
void ShowNotice(const std::string& message, const std::string& title, Dialog::Callback onOk = {})
{
    CommonHudManager::Instance()->Dialog()->RequestStart(message, "OK", "", false, std::move(onOk), {}, title);
}

/// Tells the server that the quest was lost, where its category keeps count of that.
void ReportLoss(const quest_launch::ResumeRecord& record)
{
    const Ref<UserDataSystem> user = UserDataSystem::Instance();
    switch (record.QuestCategory)
    {
    case QUEST_CATEGORY::DUNGEON_OLD: user->RequestEventquestLoseQuest(record.QuestId); break;
    case QUEST_CATEGORY::DUNGEON: user->RequestDungeonLoseQuest(record.QuestId); break;
    case QUEST_CATEGORY::RAID: user->RequestRaidLoseQuest(record.QuestId); break;
    case QUEST_CATEGORY::RANKING: user->RequestRankingLoseQuest(record.QuestId); break;
    default: break;
    }
}

bool HasFixedParty(const quest_launch::ResumeRecord& record)
{
    if (record.QuestCategory != QUEST_CATEGORY::EVENT && record.QuestCategory != QUEST_CATEGORY::DUNGEON_OLD)
        return false;
    const auto quest = MasterDataSystem::Instance()->QuestEventQuestData().GetData(record.QuestId);
    return quest && quest->is_fixed_party;
}
} // namespace home_quest

void HomeRootManager::UpdateQuestMenu()
{
    if (const auto confirmation = _HomeResources->QuestConfirmationMenu(); confirmation->IsDecided())
    {
        quest_launch::Start(confirmation->Order());
        Raise("StartQuest");
        confirmation->ClearDecided();
        CommonHudManager::Instance()->ConnectionWaiting()->RequestStart();
    }
    // A decision is taken once: a start that the server refuses is not sent again by itself.
    if (_HomeResources->IsArenaMenuExist())
        if (const Ref<ArenaMenu> arena = _HomeResources->ArenaMenu(); arena->IsDecided())
        {
            quest_launch::Start(ArenaOrder{arena->WorldId, arena->QuestId, arena->VsPlayerId, arena->PartyNumber(),
                                           arena->SelectedOpponentPartyId()});
            Raise("StartQuest");
            arena->ClearDecided();
            CommonHudManager::Instance()->ConnectionWaiting()->RequestStart();
        }
}

void HomeRootManager::UpdateCheckQuest()
{
    const Ref<BattleContext> battle = BattleContext::Instance();
    const Ref<PacketObject> start = battle ? quest_launch::StartRequestOf(*battle) : nullptr;
    if (!start || start->IsProcessError)
    {
        Raise("IsQuestInvalid");
    }
    else if (start->IsFailed)
    {
        start->Send();
    }
    else if (start->IsSuccess)
    {
        quest_launch::Confirm(*battle);
        Raise("IsQuestValid");
    }
}

void HomeRootManager::LeaveCheckQuest()
{
    CommonHudManager::Instance()->ConnectionWaiting()->RequestEnd();
    if (!FsmHome->GetBoolParameter("IsQuestInvalid"))
        return;

    // A boss fight is refused for a boss that is gone or full, and also for the player's own state, such as a full
    // equipment box or a boost item that it no longer holds: each cause has its own code and its own text, and any
    // other refusal is told as the boss's. Once the player has read why, the confirmation closes and the raid's menu
    // opens again with what the server holds now.
    const Ref<BattleContext> context = BattleContext::Instance();
    const Ref<PacketObject> start = context ? quest_launch::StartRequestOf(*context) : nullptr;
    if (BattleContext::IsCategory(QUEST_CATEGORY::DEFENCE_RAID_BOSS))
    {
        const QuestRefusal refusal =
            QuestRefusal::OfBossStart(start.Get(), context ? quest_launch::BoostItemNames(*context) : "");
        home_quest::ShowNotice(refusal.Message, refusal.Title, [resources = _HomeResources] {
            resources->QuestConfirmationMenu()->RequestEnd();
            if (resources->IsDefenceRaidQuestMenuExist())
                resources->DefenceRaidQuestMenu()->Restart();
        });
    }
    else
        home_quest::ShowNotice("クエストに出発できませんでした", "エラー");
    if (const Ref<BattleContext> battle = BattleContext::Instance())
        battle->GetNode()->Destroy();
    FsmHome->SetParameter("StartQuest", false);
    FsmHome->SetParameter("StartMultiQuest", false);
}

void HomeRootManager::EnterWaitQuestPrepare()
{
    // The screen has faded out for the battle; the battle's icons load under the sign.
    loading_sign::Raise();
    _IsBattleIconLoadBegun = false;
    if (const Ref<SuddenMultiQuestMenu> sudden = CommonHudManager::Instance()->SuddenMultiQuestMenu();
        sudden && sudden->IsBusy())
        sudden->RequestEnd();
}

void HomeRootManager::UpdateWaitQuestPrepare()
{
    // The first of the icons can hold a frame long, which would leave the bare cover on screen: they begin to load
    // once the sign has been drawn.
    if (!_IsBattleIconLoadBegun)
    {
        if (!loading_sign::IsUp())
            return;
        _IsBattleIconLoadBegun = true;
        if (PersistSetting::IsLowGraphics())
            IconHolderSystem::Instance()->UnloadHomeIcon();
        IconHolderSystem::Instance()->LoadBattleIcon();
    }
    const Ref<SuddenMultiQuestMenu> sudden = CommonHudManager::Instance()->SuddenMultiQuestMenu();
    if (IconHolderSystem::Instance()->IsBattleIconLoaded() && !VfxSystem::Instance()->IsLoading() &&
        !(sudden && sudden->IsBusy()))
        Raise("IsQuestPrepareEnd");
}

void HomeRootManager::EnterStartQuest()
{
    Log::Info("CallTips : QUEST_BEFORE");
    AudioSystem::Instance()->ClearSingleBanks();
    LoadBattle(TIPS_TYPE::QUEST_BEFORE);
}

void HomeRootManager::EnterStartQuestMulti()
{
    Log::Info("CallTips : MULTI_BEFORE");
    LoadBattle(TIPS_TYPE::MULTI_BEFORE);
}

void HomeRootManager::LoadBattle(TIPS_TYPE tips)
{
    // The hint needs its picture loaded before it shows, and the switch to the battle takes long frames: the sign
    // covers them at once.
    loading_sign::Raise();
    CommonHudManager::Instance()->Tips()->RequestStart(tips);
    SubEffectSystem::Instance()->StopTouchDragEffect();
    engine::Application::PreventSleep = true;
    AssetBundleSystem::Instance()->UnloadAll();
    engine::Scenes::Load("battle");
}

void HomeRootManager::_OnLoginBonusClose()
{
    if (PersistBattleResumeData::IsOver())
    {
        PersistBattleResumeData::ResumeData.Delete();
        return;
    }
    const Ref<HomeRootManager> self = this;
    CommonHudManager::Instance()->Dialog()->RequestStart(
        "中断されたクエストがあります。\n途中から再開しますか？ "
        "\n\n<size=28><color=#BE141BFF>※再開しない場合はリタイアと同様に、\n獲得したアイテムやゴールドは失われます。</"
        "color></size> ",
        true, [self] { self->_OnRestartQuestOk(); }, [self] { self->_OnRestartQuestCancel(); }, "中断されたクエスト");
}

void HomeRootManager::_OnRestartQuestOk()
{
    StartTask(_RestartQuest(), "_RestartQuest");
}

void HomeRootManager::_OnRestartQuestCancel()
{
    const quest_launch::ResumeRecord* record = PersistBattleResumeData::GetResumeData();
    if (!record)
        return;
    home_quest::ReportLoss(*record);
    PersistBattleResumeData::ResumeData.Delete();
    Raise("IsQuestInvalid");
}

engine::Task HomeRootManager::_RestartQuest()
{
    if (!PersistBattleResumeData::GetResumeData())
        co_return;
    const quest_launch::ResumeRecord record = *PersistBattleResumeData::GetResumeData();
    const Ref<UserDataSystem> user = UserDataSystem::Instance();
    const Ref<ConnectionWaiting> spinner = CommonHudManager::Instance()->ConnectionWaiting();
    spinner->RequestStart();
    co_await Answered(user->RequestUpdateFriendListFollow(true));

    for (const auto& slot : record.CharData)
    {
        if (!slot || slot->PlayerId == user->GetUserData()->player->id)
            continue;
        co_await Answered(user->RequestPlayerSearch(slot->ShortId));
        const Shared<UserDataSharedPlayer> lender = user->GetSharedPlayer(slot->ShortId);
        if (lender && lender->HelperCharacter && lender->HelperCharacter->character_id == slot->CharacterId)
            continue;
        home_quest::ShowNotice("助っ人のデータが取得できなかったため、復帰できませんでした", "復帰失敗");
        _OnRestartQuestCancel();
        spinner->RequestEnd();
        co_return;
    }

    const bool isFixedParty = home_quest::HasFixedParty(record);
    if (isFixedParty)
        co_await Answered(user->RequestUpdateFixedPartyList(record.QuestId));
    spinner->RequestEnd();
    if (!quest_launch::Resume(record, isFixedParty))
    {
        home_quest::ShowNotice("中断データが読み込めなかったため、復帰できませんでした", "復帰失敗");
        _OnRestartQuestCancel();
        co_return;
    }
    Raise("StartQuest");
    Raise("IsQuestValid");
}
