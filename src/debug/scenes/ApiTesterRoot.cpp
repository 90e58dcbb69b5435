/*
 * Runs login and quest requests as tasks started from buttons, and redraws the controls every
 * frame from the login state. The running flag ties the two together: a task raises it first and
 * drops it last, and OnFrame hides the controls in between. The quest number follows the slider
 * only while the controls show, so it stays fixed during a run.
 */
#include "debug/scenes/ApiTesterRoot.h"

#include "engine/ui/Text.h"
#include "engine/ui/Widgets.h"
#include "masterdata/MasterDataSystem.h"
#include "net/api/NewAuthSystem.h"
#include "net/api/PacketSystem.h"
#include "net/api/UserDataSystem.h"
#include "net/api/requests/QuestRequests.h"

REFLECT(ApiTesterRoot, engine::Component,
        FIELDS(PrintLabel, SignButton, ClearAccountButton, ClearQuestButton, QuestLabel, QuestSlider),
        METHODS(OnSign, OnClearAccount, OnClearQuest));

namespace api_tester_root
{
/// Sends the request and waits until it has succeeded or failed; what it answered is not looked at.
template <class Packet, class Fill>
engine::Task SendAndWait(Fill fill)
{
    // The lambda in the wait holds its own reference to the request, and IsUsed is set only after
    // the request is done.
    const Ref<Packet> request = PacketSystem::Instance()->CreatePacket<Packet>();
    fill(*request->SendData);
    request->Send();
    co_await engine::Until([request] { return request->IsDone(); });
    request->IsUsed = true;
}
} // namespace api_tester_root

void ApiTesterRoot::OnFirstFrame()
{
    NewAuthSystem::Instance()->StartAuth();
    QuestSlider->MinValue = 1.0f;
    QuestSlider->MaxValue = static_cast<float>(QuestIdMax);
    // Set without notifying, since this only brings the slider in line with the stored number; the
    // range has to be set before it.
    QuestSlider->SetValueWithoutNotify(static_cast<float>(_ClearQuestId));
}

void ApiTesterRoot::OnFrame()
{
    // While a task runs nothing shows, so that no second one can be started.
    const bool isShown = !_IsRunning;
    // False while a task runs, even if the login is ready, so one flag hides both the account and
    // the quest controls.
    const bool isSignedIn = isShown && NewAuthSystem::Instance()->IsReady();
    PrintLabel->GetNode()->SetActive(isShown);
    PrintLabel->SetText(_Print.value_or(""));
    SignButton->SetActive(isShown && !isSignedIn);
    ClearAccountButton->SetActive(isSignedIn);
    ClearQuestButton->SetActive(isSignedIn);
    QuestLabel->GetNode()->SetActive(isSignedIn);
    QuestSlider->GetNode()->SetActive(isSignedIn);
    // The cast drops the fraction, so a slider at 7.9 gives quest 7. A hidden slider is not read.
    if (isSignedIn)
        _ClearQuestId = static_cast<int>(QuestSlider->Value());
    QuestLabel->SetText("Quest 1～" + std::to_string(_ClearQuestId));
}

void ApiTesterRoot::OnSign()
{
    StartTask(_Sign());
}

void ApiTesterRoot::OnClearAccount()
{
    _ClearAccount();
    _Print = "Account Cleared.";
}

void ApiTesterRoot::OnClearQuest()
{
    StartTask(_QuestClear());
}

void ApiTesterRoot::_ClearAccount()
{
    NewAuthSystem::Instance()->RequestUnregister();
}

engine::Task ApiTesterRoot::_Sign()
{
    // The flag is dropped however the login ended; OnFrame then asks IsReady again and offers
    // either the sign button or the account controls.
    _IsRunning = true;
    const Ref<MasterDataSystem> master = MasterDataSystem::Instance();
    if (!master->IsReady())
    {
        master->Load();
        co_await engine::Until([master] { return master->IsReady(); });
    }
    const Ref<NewAuthSystem> auth = NewAuthSystem::Instance();
    auth->StartAuth();
    co_await engine::While([auth] { return auth->IsBusy(); });
    // NeedSignUp is asked only once the login is no longer busy, as its answer depends on how that
    // login went.
    if (auth->NeedSignUp())
    {
        auth->RequestSignup(PlayerName);
        co_await engine::While([auth] { return auth->IsBusy(); });
    }
    _IsRunning = false;
}

engine::Task ApiTesterRoot::_QuestClear()
{
    _IsRunning = true;
    // Strictly one request at a time, each start followed by the finish of the same quest: a
    // number of 3 sends six requests, in the order start 1, finish 1, start 2 and so on.
    for (int questId = 1; questId <= _ClearQuestId; ++questId)
    {
        co_await api_tester_root::SendAndWait<PacketObjectQuestStart>([questId](api::QuestStartSend& send) {
            send.quest_id = questId;
            send.party_number = 1;
        });
        co_await api_tester_root::SendAndWait<PacketObjectQuestFinish>(
            [questId](api::QuestFinishSend& send) { send.quest_id = questId; });
    }
    // The user data is fetched once after the last quest, and the controls stay hidden until that
    // update is over.
    const Ref<UserDataSystem> user = UserDataSystem::Instance();
    user->RequestUpdateUserData();
    co_await engine::While([user] { return user->IsUpdating(); });
    _Print = "Quest 1 ～ " + std::to_string(_ClearQuestId) + " Cleared.";
    _IsRunning = false;
}
