#include "battle/stage/acts/StageActBase.h"
#include "battle/stage/acts/StageOverlays.h"
#include "net/multi/MultiManager.h"
#include "net/multi/sync/BattleMessages.h"

#include <algorithm>

/// Holds a multiplayer battle until every connected device has come this far.
class StageActBarrier : public StageActBase
{
public:
    void Init() override;
    void Move() override;

protected:
    virtual MultiMessage& Channel() const = 0;
    virtual void FillMessage() const = 0;

private:
    void ReceiveOne();
    bool checkStart() const;

    std::vector<uint32_t> _HeardFrom;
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
    void load_wait();

    float _UntilNextText = 0;
    int _TextsShown = 0;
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
        EndAction();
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
}

void StageActStageSync::Move()
{
    load_wait();
    StageActBarrier::Move();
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
