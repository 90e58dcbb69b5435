/*
 * Brings a battle into line with changes in who is connected, then announces them. Init gathers
 * the changes and adjusts the users at once, while Move runs one step per call and shows the
 * results one after another on shared overlays. Changes of other devices come first, then this
 * device's own loss if there were none, then the check whether an invitation battle must end. Each
 * path finishes in Settle, which updates the turns and ends the act. A solo battle starts directly
 * at that last step.
 */
#include "battle/stage/acts/StageActBase.h"
#include "battle/stage/acts/StageOverlays.h"
#include "net/multi/MultiManager.h"

#include <algorithm>

/// Deals with devices that have joined or left: hands their characters on and tells the player.
class StageActDispDisconnect : public StageActBase
{
public:
    void Init() override;
    void Move() override;
    void Final() override;

private:
    enum class RNO
    {
        INIT,
        WAIT_MYSELF,
        SHOW_OTHER,
        WAIT_OTHER,
        HIDE_OTHER,
        CHECK_IKINARI_MULTI,
        WAIT_IKINARI_MULTI,
        END,
        DONE
    };

    static constexpr float NoticeSeconds = 2;

    static MultiManager& Multi() { return *MultiManager::Instance(); }
    static bool IsInvitation() { return Multi().GetCreateType() == CREATE_TYPE::IKINARI_MULTI; }
    static void PlayOnAlone();
    static bool HasMissedBattle(uint32_t userId);
    RNO Step();
    RNO ShowOwnLoss() const;
    RNO ShowOthersChange();
    RNO NextChange();
    RNO CheckInvitation() const;
    void Settle();

    RNO Rno = RNO::INIT;
    float timer = 0;
    // Changes still to be announced; the front entry is the one on screen until NextChange removes
    // it.
    std::vector<ConnectInfo> list;
    // Found in Init but acted on in Settle, after the notices are over.
    bool disconnectMaster = false;
};

REFLECT(StageActDispDisconnect, StageActBase);

void StageActDispDisconnect::Init()
{
    StageActBase::Init();
    list.clear();
    disconnectMaster = false;
    Rno = Game().IsMulti ? RNO::INIT : RNO::END;
    if (!Game().IsMulti)
        return;

    // Goes before the calls below, so they run with this device as host and master and with nobody
    // else marked as connected.
    if (!Multi().IsConnect())
        PlayOnAlone();
    disconnectMaster = Game().checkDisconnectMasterUserId();
    Multi().getConnectList(list);
    // Those who never reached the battle were named when it started; a device that they left alone has nothing to
    // say about its own connection either.
    const auto named =
        std::erase_if(list, [](const ConnectInfo& change) { return !change.flag && HasMissedBattle(change.userId); });
    // With two changes of which one was named, the list still holds one entry, so clearing the
    // message is left to NextChange after that entry has been shown.
    if (named > 0 && list.empty() && Multi().getDispMemberCount() == 1)
        Multi().ClearDisconnectDispMes();
    Multi().changePlayUser();
}

bool StageActDispDisconnect::HasMissedBattle(uint32_t userId)
{
    // A change carries a userId while party members are matched by ShortId, so the user record
    // links the two. An unknown user counts as not having missed the battle, and its change is
    // still announced.
    const Shared<MultiUserInfo> user = Multi().getUserInfo(userId);
    return user && std::ranges::any_of(Context().PartyMember, [&user](const BattleContext::PartyMemberInfo& member) {
               return member.ShortId == user->shortId && member.HasMissedBattle;
           });
}

void StageActDispDisconnect::PlayOnAlone()
{
    Game().IsMaster = true;
    Multi().setHost(true);
    for (const Shared<MultiUserInfo>& user : Multi().getUserInfo())
    {
        user->isConnect = user->isMyself;
        user->isDisp = user->isMyself;
    }
}

void StageActDispDisconnect::Move()
{
    // A step that returns the current Rno is simply asked again on the next call, which is how all
    // the waiting here works.
    Rno = Step();
}

StageActDispDisconnect::RNO StageActDispDisconnect::Step()
{
    switch (Rno)
    {
    case RNO::INIT:
        // The notice of members who never reached the battle stands on the same overlay: it goes first.
        if (Stage().MissedMembers.IsBusy())
            return Rno;
        if (!list.empty())
            return RNO::SHOW_OTHER;
        return Multi().IsDisConnectDispMes() ? ShowOwnLoss() : RNO::CHECK_IKINARI_MULTI;
    case RNO::WAIT_MYSELF: return StageOverlays::IsDialogBusy() ? Rno : RNO::CHECK_IKINARI_MULTI;
    case RNO::SHOW_OTHER: return ShowOthersChange();
    case RNO::WAIT_OTHER:
        // The notice stays while the timer is at or above zero: from 2 with steps of 0.5, the
        // fourth call reaches 0 and still waits, and the fifth hides it.
        timer -= DeltaTimeSec;
        if (timer >= 0)
            return Rno;
        StageOverlays::HideNotice();
        return RNO::HIDE_OTHER;
    // Waits for the overlay to finish closing, so the next notice does not start on top of the old
    // one.
    case RNO::HIDE_OTHER: return StageOverlays::IsNoticeBusy() ? Rno : NextChange();
    case RNO::CHECK_IKINARI_MULTI: return CheckInvitation();
    case RNO::WAIT_IKINARI_MULTI:
        if (StageOverlays::IsDialogBusy())
            return Rno;
        SetFlowFlag("IsIkinariMultiEnd", true);
        return RNO::END;
    case RNO::END: Settle(); break;
    case RNO::DONE: break;
    }
    return RNO::DONE;
}

StageActDispDisconnect::RNO StageActDispDisconnect::ShowOwnLoss() const
{
    Multi().ClearDisconnectDispMes();
    const NET_ERROR error = Multi().GetError();
    // Tested before the invitation, so this reason is always told. WAIT_MYSELF leads on to
    // CheckInvitation, which can still end an invitation battle with a dialog of its own.
    if (error == NET_ERROR::OPERATION_TIMEOUT)
    {
        StageOverlays::ShowDialog("通信が切断されました",
                                  "自分のターンに2回操作がされなかったため\nマルチプレイから切断されました。");
        return RNO::WAIT_MYSELF;
    }
    // Goes straight to WAIT_IKINARI_MULTI and so skips CheckInvitation, which would otherwise tell
    // the player a second time.
    if (IsInvitation())
    {
        StageOverlays::ShowDialog("通信が切断されました", "通信が切断されたため\n友達招待を終了します。");
        return RNO::WAIT_IKINARI_MULTI;
    }
    if (error == NET_ERROR::TIMEOUT)
        StageOverlays::ShowDialog("通信がタイムアウトしました", "通信がタイムアウトしました。");
    else
        StageOverlays::ShowDialog("通信が切断されました", "通信が切断されました。");
    return RNO::WAIT_MYSELF;
}

StageActDispDisconnect::RNO StageActDispDisconnect::ShowOthersChange()
{
    const ConnectInfo& change = list.front();
    // The party order counts from 0 and the label from 1, so order 0 reads as 1P.
    StageOverlays::ShowNotice(std::to_string(Multi().GetPartyOrder(change.userId) + 1) +
                              (change.flag ? "P が接続しました" : "P が切断されました"));
    timer = NoticeSeconds;
    return RNO::WAIT_OTHER;
}

StageActDispDisconnect::RNO StageActDispDisconnect::NextChange()
{
    // Needs a list that is not empty, which holds because this step is reached only through
    // SHOW_OTHER.
    list.erase(list.begin());
    if (!list.empty())
        return RNO::SHOW_OTHER;
    // A device that was left alone has nothing to say about its own connection.
    if (Multi().getDispMemberCount() == 1)
        Multi().ClearDisconnectDispMes();
    return RNO::CHECK_IKINARI_MULTI;
}

/// A battle opened by an invitation ends when either side of it has gone.
StageActDispDisconnect::RNO StageActDispDisconnect::CheckInvitation() const
{
    const bool isInviter = Multi().IsCreateUser();
    // The inviter needs at least one other displayed member, so a count of 1 ends the battle; a
    // guest needs only the creator to be connected, whoever else remains.
    const bool hasOtherSide = isInviter ? Multi().getDispMemberCount() > 1 : Multi().IsConnectCreateUser();
    if (!IsInvitation() || hasOtherSide)
        return RNO::END;
    StageOverlays::ShowDialog("友達招待", isInviter ? "全てのプレイヤーの通信が切断されたため\n友達招待を終了します。"
                                                    : "1Pの通信が切断されたため\n友達招待を終了します。");
    return RNO::WAIT_IKINARI_MULTI;
}

void StageActDispDisconnect::Settle()
{
    if (disconnectMaster)
        Game().InitMasterUserId();
    // A solo battle leaves UserNum alone. In multiplayer the new count is in place before the
    // turns are adjusted.
    if (Game().IsMulti)
        Turns().UserNum = Multi().getDispMemberCount();
    Turns().ChangeTurnByDisconnectUser();
    EndAction();
}

void StageActDispDisconnect::Final()
{
    StageActBase::Final();
    // The act can be closed while the battle is being torn down, so both instances are checked
    // before they are used; the GameMain check must precede Game().
    if (!GameMain::Instance() || !Game().IsMulti || !MultiManager::Instance())
        return;
    // A lost connection switches the timer off, a running timer starts over, and one that was not
    // running stays as it is.
    if (!Multi().IsConnect())
        Multi().OffDisconnectTimer();
    else if (Multi().IsDisconnectTimerMove())
        Multi().RestartDisconnectTimer();
}
