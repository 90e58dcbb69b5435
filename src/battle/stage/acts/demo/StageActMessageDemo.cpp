#include "battle/collision/damage/DamageCtrl.h"
#include "battle/enemy/framework/EnemyBase.h"
#include "battle/stage/MoveLineGroups.h"
#include "battle/stage/acts/StageActBase.h"
#include "core/fsm/Fsm.h"
#include "ui/framework/overlays/NowLoading.h"

#include <optional>

/// Lets the boss speak and then plays the story's conversation, each if the stage has one for the moment.
class StageActMessageDemo : public StageActBase
{
public:
    void Move() override;

protected:
    using CALL_TYPE = CONVERSATION_DEFINE::CALL_TYPE;
    enum class BossLine
    {
        None,
        Opening,
        Life,
        Ending
    };

    void Begin(BossLine line, int bossHpPercent, std::optional<CALL_TYPE> conversation);
    virtual bool MustConversationWait() const { return false; }

private:
    enum class RNO
    {
        BOSSDEMO_MOVE,
        MESSDEMO_INIT,
        MESSDEMO_MOVE,
        END
    };

    void MessageDemoEndCallBack() override;

    RNO Rno = RNO::END;
    std::optional<CALL_TYPE> messageCallId;
    bool _WasMenuActive = false;
};

/// The words before a stage: the state's name tells whether before its border is drawn ("_1") or after.
class StageActMessageDemoOpening : public StageActMessageDemo
{
public:
    void Init() override;
};

/// The boss's words as its HP falls.
class StageActMessageDemoLife : public StageActMessageDemo
{
public:
    void Init() override;
};

/// The words after a stage has been won.
class StageActMessageDemoEnding : public StageActMessageDemo
{
public:
    void Init() override;

private:
    bool MustConversationWait() const override { return IsClearWait(); }
};

REFLECT(StageActMessageDemoOpening, StageActBase);
REFLECT(StageActMessageDemoLife, StageActBase);
REFLECT(StageActMessageDemoEnding, StageActBase);

void StageActMessageDemo::Begin(BossLine line, int bossHpPercent, std::optional<CALL_TYPE> conversation)
{
    messageCallId = conversation && GetMessageDemoCallId(*conversation) >= 1 ? conversation : std::nullopt;
    const bool speaks = line != BossLine::None &&
                        Hud().CallBossMessage(Hud().GetBossMessageSceneId(static_cast<int>(line), bossHpPercent));
    Rno = speaks ? RNO::BOSSDEMO_MOVE : RNO::MESSDEMO_INIT;
    // The boss's window takes every tap while it speaks, the pause button's too: the menu is off (and its button
    // greyed) until the boss has done, then as it was.
    if (speaks)
    {
        _WasMenuActive = Hud().MenuActive;
        Hud().SetMenuActive(false);
    }
}

void StageActMessageDemo::Move()
{
    if (Rno == RNO::BOSSDEMO_MOVE)
    {
        if (!Hud().IsBossMessageBusy())
        {
            Rno = RNO::MESSDEMO_INIT;
            Hud().SetMenuActive(_WasMenuActive);
        }
    }
    else if (Rno == RNO::MESSDEMO_INIT && !messageCallId)
    {
        Rno = RNO::END;
    }
    else if (Rno == RNO::MESSDEMO_INIT && !MustConversationWait())
    {
        Rno = RNO::MESSDEMO_MOVE;
        // A loading sign still up over the panel stays: the talk keeps it over its own cover while it loads, and takes
        // it away as the talk fades in.
        MessageDemoCall(*messageCallId);
    }
    if (Rno == RNO::END)
        EndAction();
}

void StageActMessageDemo::MessageDemoEndCallBack()
{
    StageActBase::MessageDemoEndCallBack();
    // A talk before a stage ends over the panel that still hides the arena; the sign stands over it again until the
    // wipe brings the stage into sight.
    if (Hud().IsWipeCovering())
        loading_sign::Raise();
    Rno = RNO::END;
}

void StageActMessageDemoOpening::Init()
{
    StageActBase::Init();
    if (Fsm->CurrentState().Name.ends_with("_1"))
    {
        Begin(BossLine::None, 0, CALL_TYPE::BATTLE_QUEST_START_BEFORE);
        return;
    }
    Hud().SetBossMessage();
    Begin(BossLine::Opening, 0, CALL_TYPE::BATTLE_STAGE_START_BEFORE);
}

void StageActMessageDemoLife::Init()
{
    constexpr int FullPercent = 100;
    StageActBase::Init();
    int percent = FullPercent;
    for (const Ref<UnitBase>& unit : MoveLineGroups::UnitsOn(MoveLineGroups::ENEMY))
    {
        if (const Ref<EnemyBase> enemy = unit.As<EnemyBase>(); enemy && enemy->IsBoss)
            percent = engine::ToInt(enemy->DamageCtrl->HPRatio() * FullPercent);
    }
    Begin(BossLine::Life, percent, std::nullopt);
}

void StageActMessageDemoEnding::Init()
{
    StageActBase::Init();
    Begin(BossLine::Ending, 0, CALL_TYPE::BATTLE_STAGE_WIPE_BEFORE);
}
