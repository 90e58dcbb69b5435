#include "ui/battle/hud/widgets/BattleHudContinueMenu.h"
#include "ui/shop/sapphire/SapphireMenu.h"

#include "app/overlay/ConnectionWaiting.h"
#include "engine/platform/Digest.h"
#include "engine/platform/TextFormat.h"
#include "engine/ui/Text.h"
#include "masterdata/MasterDataSystem.h"
#include "masterdata/tables/DefenceRaidTables.h"
#include "masterdata/tables/DungeonTables.h"
#include "masterdata/tables/QuestTables.h"
#include "masterdata/tables/RaidTables.h"
#include "net/api/PacketSystem.h"
#include "net/api/UserDataSystem.h"
#include "net/api/requests/QuestRequests.h"
#include "net/api/requests/RaidRequests.h"
#include "net/api/requests/RankingRequests.h"
#include "net/multi/MultiManager.h"
#include "ui/battle/hud/HudSupport.h"
#include "ui/framework/menu/CanvasGroupManagerOld.h"
#include "ui/framework/overlays/CommonHudManager.h"
#include "ui/framework/overlays/Dialog.h"
#include "userdata/UserDataPlayer.h"
#include "userdata/UserDataUser.h"
#include "userdata/persist/PersistBattleResumeData.h"

REFLECT(BattleHudContinueMenu, BattleHudQuestMenu,
        FIELDS(Bg, Dialog, Price, SapphireNum, TextDialogHeader, TextNotEnough, TextConfirmParent, TextGiveUp,
               SapphireParent, PriceConfirm, SapphireNumDialog),
        METHODS(OnContinue, OnNoContinue, OnDialogOk, OnDialogCancel));
REFLECT(BattleHudContinueWaitMenu, engine::Component, FIELDS(Root));

namespace battle_hud_continue_menu
{
constexpr const char* RefusedMessage = "コンティニューできませんでした。";

int OwnedCoins()
{
    return UserDataSystem::Instance()->GetUserData()->player->TotalCoin();
}

/// A quest without a row cannot be continued.
template <class Table>
int PriceIn(const Table& table, int questId)
{
    const auto quest = table.GetData(questId);
    return quest ? quest->continuable_count : 0;
}

/// The saved battle of the quest being played; a multiplayer battle has none.
PersistBattleResumeData::BattleResumeData* SavedBattle(const BattleHudGameContext& game)
{
    return PersistBattleResumeData::CheckResumeData(game.QuestCategory, game.QuestId)
               ? PersistBattleResumeData::GetResumeData()
               : nullptr;
}

/// Writes the continue in flight into the saved battle, or that there is none once it has been refused. A game that
/// goes down in between cannot know whether the server has charged for it, so the resumed battle sends it again under
/// the same transaction id, and a server that has charged answers as it did the first time.
void KeepInSavedBattle(const BattleHudGameContext& game, const std::string& transactionId, const std::string& body)
{
    PersistBattleResumeData::BattleResumeData* saved = SavedBattle(game);
    if (!saved)
        return;
    saved->ContinueTransactionId = transactionId;
    saved->ContinueJSON = body;
    PersistBattleResumeData::ResumeData.Flush();
}

template <class Request>
Ref<Request> CreateRequest(int questId)
{
    const Ref<Request> request = PacketSystem::Instance()->CreatePacket<Request>();
    request->SendData->quest_id = questId;
    return request;
}
} // namespace battle_hud_continue_menu

void BattleHudContinueMenu::Request(const Game& game)
{
    _IsResult = false;
    _IsContinue = false;
    _Context = game;
    _Reopen();
}

void BattleHudContinueMenu::Cancel()
{
    Bg->Cancel();
    Root->PopupCancel();
    Dialog->PopupCancel();
}

bool BattleHudContinueMenu::IsBusy() const
{
    return Root->IsBusy() && Dialog->IsBusy();
}

void BattleHudContinueMenu::OnContinue()
{
    hud::Play("system_decide_01");
    if (battle_hud_continue_menu::OwnedCoins() < _SapphireCost)
        _OpenDialog(DialogType::NOT_ENOUGH, "サファイアが足りません");
    else
        _OpenDialog(DialogType::CONFIRM, "コンティニュー");
}

void BattleHudContinueMenu::OnNoContinue()
{
    hud::Play("system_decide_01");
    _OpenDialog(DialogType::GIVE_UP, "全滅しました");
}

void BattleHudContinueMenu::OnDialogOk()
{
    // The closing dialog can still be tapped, after the decision has been made.
    if (_Packet || _IsResult)
        return;
    hud::Play("system_decide_01");
    switch (type)
    {
    case DialogType::NOT_ENOUGH:
        Dialog->PopupCancel();
        Root->PopupCall();
        // After a purchase the continue is offered at once if the sapphires now suffice.
        CommonHudManager::Instance()->SapphireMenu()->RequestStart([self = Ref<BattleHudContinueMenu>(this)] {
            if (self && battle_hud_continue_menu::OwnedCoins() >= self->_SapphireCost)
                self->_OpenDialog(DialogType::CONFIRM, "コンティニュー");
        });
        break;
    case DialogType::CONFIRM: StartTask(_SendContinue()); break;
    case DialogType::GIVE_UP:
        LoseQuest();
        Cancel();
        break;
    }
}

void BattleHudContinueMenu::OnDialogCancel()
{
    if (_Packet || _IsResult)
        return;
    hud::Play("system_cancel_01");
    if (!SetupRoot())
        return;
    Dialog->PopupCancel();
    Root->PopupCall();
}

void BattleHudContinueMenu::OnCreated()
{
    Bg->Setup();
    Root->Setup();
    Dialog->Setup();
}

bool BattleHudContinueMenu::SetupRoot()
{
    _ReadQuest();
    if (_SapphireCost == 0)
    {
        LoseQuest();
        return false;
    }
    const bool isMulti = _Context->QuestCategory == QUEST_CATEGORY::MULTI;
    _MultiUniqueKey = isMulti ? std::to_string(static_cast<uint64_t>(MultiManager::Instance()->GetUniqueId())) : "";
    Price->SetText(std::to_string(_SapphireCost));
    _ShowFinds();
    SapphireNum->SetText(engine::FormatText("{0:#,0}", battle_hud_continue_menu::OwnedCoins()));
    return true;
}

void BattleHudContinueMenu::_ReadQuest()
{
    using battle_hud_continue_menu::PriceIn;
    const Ref<MasterDataSystem> master = MasterDataSystem::Instance();
    const int questId = _Context->QuestId;
    _IsEvent = false;
    switch (_Context->QuestCategory)
    {
    case QUEST_CATEGORY::STORY: _SapphireCost = PriceIn(master->QuestQuestData(), questId); break;
    case QUEST_CATEGORY::RAID: _SapphireCost = PriceIn(master->RaidQuestData(), questId); break;
    case QUEST_CATEGORY::RANKING: _SapphireCost = PriceIn(master->RankingQuestData(), questId); break;
    case QUEST_CATEGORY::DUNGEON: _SapphireCost = PriceIn(master->DungeonQuestData(), questId); break;
    case QUEST_CATEGORY::DEFENCE_RAID_QUEST: _SapphireCost = PriceIn(master->DefenceRaidQuestData(), questId); break;
    default: _SapphireCost = PriceIn(master->QuestEventQuestData(), questId); _IsEvent = true;
    }
}

void BattleHudContinueMenu::_OpenDialog(DialogType dialogType, const std::string& title)
{
    type = dialogType;
    TextDialogHeader->SetText(title);
    TextNotEnough->SetActive(type == DialogType::NOT_ENOUGH);
    TextConfirmParent->SetActive(type == DialogType::CONFIRM);
    TextGiveUp->SetActive(type == DialogType::GIVE_UP);
    SapphireParent->SetActive(type != DialogType::GIVE_UP);
    PriceConfirm->SetText(std::to_string(_SapphireCost));
    SapphireNumDialog->SetText(engine::FormatText("{0:#,0}", battle_hud_continue_menu::OwnedCoins()));
    Root->PopupCancel();
    Dialog->PopupCall();
}

Ref<PacketObject> BattleHudContinueMenu::_CreatePacket() const
{
    using battle_hud_continue_menu::CreateRequest;
    if (_Context->QuestCategory == QUEST_CATEGORY::RAID)
        return CreateRequest<PacketObjectRaidContinue>(_Context->QuestId);
    if (_Context->QuestCategory == QUEST_CATEGORY::RANKING)
        return CreateRequest<PacketObjectRankingQuestContinue>(_Context->QuestId);
    const Ref<PacketObjectQuestContinue> request = CreateRequest<PacketObjectQuestContinue>(_Context->QuestId);
    request->SendData->is_event = _IsEvent;
    request->SendData->multi_unique_key = _MultiUniqueKey;
    return request;
}

engine::Task BattleHudContinueMenu::_SendContinue()
{
    _Packet = _CreatePacket();
    // The id is chosen now rather than on the way out, so that the saved battle holds it before anything is sent.
    _Packet->TransactionId = engine::NewGuid();
    const std::string body = _Packet->ComposeBody();
    battle_hud_continue_menu::KeepInSavedBattle(*_Context, _Packet->TransactionId, body);
    _Packet->SendBody(body);
    Cancel();
    while (Dialog->IsStartOrRun())
        co_await engine::NextFrame();
    co_await _AwaitAnswer(true);
}

bool BattleHudContinueMenu::ResendSaved(const Game& game)
{
    const PersistBattleResumeData::BattleResumeData* saved = battle_hud_continue_menu::SavedBattle(*game);
    if (!saved || saved->ContinueTransactionId.empty() || _Packet)
        return false;
    _IsResult = false;
    _IsContinue = false;
    _Context = game;
    _Packet = _CreatePacket();
    _Packet->TransactionId = saved->ContinueTransactionId;
    _Packet->SendBody(saved->ContinueJSON);
    StartTask(_AwaitAnswer(false));
    return true;
}

engine::Task BattleHudContinueMenu::_AwaitAnswer(bool isOffered)
{
    const Ref<ConnectionWaiting> spinner = CommonHudManager::Instance()->ConnectionWaiting();
    spinner->RequestStart();
    // The same request keeps its transaction id and its body, so that a repeat is charged only once. A refusal would
    // only be refused again, so the player decides anew instead.
    while (!_Packet->IsSuccess && !(_Packet->IsDone() && _Packet->IsProcessError))
    {
        if (_Packet->IsFailed)
            _Packet->SendBody(_Packet->SendJson);
        co_await engine::NextFrame();
    }
    const bool isRefused = !_Packet->IsSuccess;
    std::exchange(_Packet, nullptr)->IsUsed = true;
    // A continue given stays in the saved battle until the battle has restored the party, which then forgets it.
    if (isRefused)
        battle_hud_continue_menu::KeepInSavedBattle(*_Context, "", "");
    _IsResult = !isRefused || !isOffered;
    _IsContinue = !isRefused;

    // The currency shown next is the server's, also after a refusal.
    UserDataSystem::Instance()->RequestUpdatePlayerRealTimeInfo();
    while (UserDataSystem::Instance()->IsUpdating())
        co_await engine::NextFrame();
    spinner->RequestEnd();
    if (!isRefused)
        co_return;
    // A refused offer is made anew. A resumed battle made none, and goes on from the start of its stage without it.
    const auto reopen = [self = Ref<BattleHudContinueMenu>(this)] {
        if (self)
            self->_Reopen();
    };
    CommonHudManager::Instance()->Dialog()->RequestStart(battle_hud_continue_menu::RefusedMessage, "OK", "", false,
                                                         isOffered ? ::Dialog::Callback(reopen) : nullptr, nullptr,
                                                         "エラー");
}

void BattleHudContinueMenu::_Reopen()
{
    if (!SetupRoot())
        return;
    Root->PopupCall();
    Bg->Call();
}

void BattleHudContinueMenu::LoseQuest()
{
    _IsResult = true;
    _IsContinue = false;
    _ReportLoss();
}

void BattleHudContinueWaitMenu::Request(const Shared<BattleHudGameContext>& game)
{
    if (battle_hud_continue_menu::PriceIn(MasterDataSystem::Instance()->QuestEventQuestData(), game->QuestId) != 0)
        Root->Call();
}

void BattleHudContinueWaitMenu::Cancel()
{
    Root->Cancel();
}

bool BattleHudContinueWaitMenu::IsBusy() const
{
    return Root->IsBusy();
}

void BattleHudContinueWaitMenu::OnCreated()
{
    Root->Setup();
}
