#include "battle/stage/acts/StageActBase.h"
#include "battle/stage/acts/StageOverlays.h"
#include "net/multi/MultiManager.h"
#include "net/multi/sync/BattleMessages.h"

#include <algorithm>
#include <utility>

/// Holds a multiplayer battle until every connected device has come this far.
class StageActBarrier : public StageActBase
{
public:
    void Init() override;
    void Move() override;

protected:
    virtual MultiMessage& Channel() const = 0;
    virtual void FillMessage() const = 0;
    /// Every connected device has come this far.
    virtual void Opened() { EndAction(); }

    std::vector<uint32_t> _HeardFrom;

private:
    void ReceiveOne();
    bool checkStart() const;
};

/// The barrier before a stage, with a blinking notice when it takes long.
class StageActStageSync : public StageActBarrier
{
public:
    void Init() override;
    void Move() override;
    void Final() override;

private:
    static constexpr float QuietSeconds = 5;
    static constexpr float ShownSeconds = 1.5f;
    static constexpr float BlankSeconds = 0.5f;

    MultiMessage& Channel() const override { return *MultiManager::Instance()->MsgStageSync; }
    void FillMessage() const override
    {
        MultiManager::Instance()->MsgStageSync->StageIndex = Stage().CurrentStageIndex;
    }
    void Opened() override;
    void load_wait();
    std::vector<int> NoteWhoMissed();

    float _UntilNextText = 0;
    int _TextsShown = 0;
    bool _IsOpen = false;
};

/// The barrier before a turn.
class StageActBattleSync : public StageActBarrier
{
    MultiMessage& Channel() const override { return *MultiManager::Instance()->MsgBattleSync; }
    void FillMessage() const override { MultiManager::Instance()->MsgBattleSync->CurrentTurn = Turns().CurrentTurn; }
};

REFLECT(StageActStageSync, StageActBase);
REFLECT(StageActBattleSync, StageActBase);

void StageActBarrier::Init()
{
    StageActBase::Init();
    _HeardFrom.clear();
    if (!Game().IsMulti)
        return;
    FillMessage();
    Channel().send();
}

void StageActBarrier::Move()
{
    if (Game().IsMulti)
        ReceiveOne();
    if (!Game().IsMulti || checkStart())
        Opened();
}

void StageActBarrier::ReceiveOne()
{
    MultiMessage& channel = Channel();
    if (channel.getReceiveDataNum() == 0)
        return;
    const uint32_t sender = channel.getReceiveDataFirst()->getUserId();
    if (std::ranges::find(_HeardFrom, sender) == _HeardFrom.end())
        _HeardFrom.push_back(sender);
    channel.SetIsReceive(false);
    channel.deleteReceiveData(0);
}

bool StageActBarrier::checkStart() const
{
    // A lost connection never blocks the battle.
    MultiManager& multi = *MultiManager::Instance();
    return !multi.isConnect() || multi.CheckSyncList(_HeardFrom);
}

void StageActStageSync::Init()
{
    StageActBarrier::Init();
    _UntilNextText = QuietSeconds;
    _TextsShown = 0;
    _IsOpen = false;
}

void StageActStageSync::Move()
{
    if (_IsOpen)
        return;
    load_wait();
    StageActBarrier::Move();
}

void StageActStageSync::Opened()
{
    _IsOpen = true;
    if (std::exchange(_TextsShown, 0) > 0)
        StageOverlays::HideNotice();
    const std::vector<int> missed = NoteWhoMissed();
    // From the notice on, the field shows no hero of those who never came: the others play them, as they would play
    // those of a player who left, and the heroes read as theirs.
    if (!missed.empty())
        MultiManager::Instance()->changePlayUser();
    Stage().MissedMembers.Tell(missed);
    EndAction();
}

// A member who is gone before the first stage's barrier opens never fought: the others are told so from here on, while
// the battle is still being readied and until its arena has been in sight for a while, rather than as a lost
// connection once the opening is over. The battle goes on readying meanwhile.
std::vector<int> StageActStageSync::NoteWhoMissed()
{
    std::vector<int> numbers;
    MultiManager& multi = *MultiManager::Instance();
    if (!Game().IsMulti || Stage().CurrentStageIndex != 0)
        return numbers;
    for (BattleContext::PartyMemberInfo& member : Context().PartyMember)
    {
        // Only a member known to have left counts: a device cut off itself hears nobody, yet the others may be
        // playing.
        const Shared<MultiUserInfo> user = multi.getUserInfo(member.ShortId);
        if (!user || user->isMyself || user->isConnect ||
            std::ranges::find(_HeardFrom, user->userId) != _HeardFrom.end())
            continue;
        member.HasMissedBattle = true;
        if (const int number = multi.GetPartyOrder(user->userId) + 1;
            std::ranges::find(numbers, number) == numbers.end())
            numbers.push_back(number);
    }
    return numbers;
}

void StageActStageSync::load_wait()
{
    _UntilNextText -= GameMain::DeltaTimeSec();
    if (_UntilNextText >= 0)
        return;
    const bool isBlank = _TextsShown++ % 2 == 1;
    StageOverlays::ShowNotice(isBlank ? "<size=36></size>" : "<size=36>他プレイヤーの通信を待っています...</size>");
    _UntilNextText = isBlank ? BlankSeconds : ShownSeconds;
}

void StageActStageSync::Final()
{
    StageActBase::Final();
    if (_TextsShown > 0)
        StageOverlays::HideNotice();
}
