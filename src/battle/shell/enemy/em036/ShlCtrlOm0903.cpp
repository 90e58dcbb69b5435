// The controller of the fire boss's bomber rocks, and its acts.
#include "battle/shell/enemy/em036/ShlCtrlOm0903.h"

#include "battle/enemy/boss/em036/Em036.h"
#include "battle/object/bomber_rock/Om0903.h"
#include "battle/presentation/camera/CameraCtrl.h"
#include "battle/shell/enemy/em036/ShlCtrlRaising.h"
#include "battle/shell/framework/ShlActBase.h"
#include "battle/stage/StageCtrl.h"
#include "core/fsm/Fsm.h"

REFLECT(ShlCtrlOm0903, ShlBase);

namespace shl_ctrl_om0903
{
constexpr int TurnEventPriority = 1;
constexpr float AppearInterval = 10; ///< Frames between two rocks coming out.
} // namespace shl_ctrl_om0903

void ShlCtrlOm0903::Init()
{
    ShlBase::Init();
    isFirst = true;
    createNum = 0;
    // The {this, method} pair registered here is given again in Final to take the entry out, so
    // the two must stay alike. With no stage, nothing is registered and the rocks are never
    // counted down.
    if (const Ref<StageCtrl> stage = StageCtrl::Instance())
        stage->EntryOnPlayerTurnEndEvent({this, &ShlCtrlOm0903::OnPlayerTurnEndEvent}, this,
                                         shl_ctrl_om0903::TurnEventPriority);
}

void ShlCtrlOm0903::Final()
{
    ShlBase::Final();
    if (const Ref<StageCtrl> stage = StageCtrl::Instance())
        stage->RemoveOnPlayerTurnEndEvent({this, &ShlCtrlOm0903::OnPlayerTurnEndEvent});
}

void ShlCtrlOm0903::OnPlayerTurnEndEvent()
{
    // The list is synced before the act is requested, because the raising act works from the rocks
    // that GetBomberRockList returns.
    if (Owner)
        Owner->SyncBomberRockList();
    // Set even without an Owner; the raising act then starts at END and finishes on its first
    // Move.
    Fsm->SetParameter("ToRaising", true);
}

void ShlCtrlOm0903::AddRock(int num)
{
    // The number replaces the earlier one instead of adding to it: asking for 3 and then 2 before
    // the act reaches CREATE makes 2 rocks, not 5.
    createNum = num;
    Fsm->SetParameter("ToAdd", true);
}

/// Counts every rock down after a player turn, with the whole arena in view, then waits until none is busy.
class ShlCtrlOm0903ActRaising : public ShlActBase
{
public:
    enum class RNO
    {
        CREATE,
        RIZE,
        MOVE,
        END,
    };

private:
    void Init() override
    {
        ShlActBase::Init();
        Rno = RNO::RIZE;
        ctrl = Shl().As<ShlCtrlOm0903>();
        if (!ctrl || !ctrl->Owner)
            Rno = RNO::END;
    }

    void Move() override
    {
        ShlActBase::Move();
        // Fetched afresh each frame, so rocks that come or go during the act are seen. If the boss
        // has gone the list is empty, AnyBusy is false and the wait ends.
        const std::vector<Ref<Om0903>> list =
            ctrl && ctrl->Owner ? ctrl->Owner->GetBomberRockList() : std::vector<Ref<Om0903>>{};
        switch (Rno)
        {
        case RNO::CREATE:
        case RNO::RIZE:
            if (!list.empty())
            {
                constexpr float Lerp = 0.2f;
                constexpr float Scale = 6.2f;
                CameraCtrl::Instance()->SetCamera("FocusStage", ctrl, {}, Lerp, Lerp, Scale);
            }
            // This also runs with no rocks, and only the camera change is skipped. Using ctrl
            // unchecked relies on Init, which sends a missing controller straight to END.
            shl_ctrl_raising::RaiseEach(list);
            ctrl->isFirst = false;
            Rno = RNO::MOVE;
            break;
        case RNO::MOVE:
            // First tested on the Move after the rocks were raised, so a step begun in RaiseEach
            // has already made them busy.
            if (!shl_ctrl_raising::AnyBusy(list))
                Rno = RNO::END;
            break;
        case RNO::END: EndAction(); break;
        }
    }

    RNO Rno = RNO::RIZE;
    Ref<ShlCtrlOm0903> ctrl;
};

/// Adds the rocks asked for, hidden, and lets them out one every ten frames.
class ShlCtrlOm0903ActAddRock : public ShlActBase
{
public:
    enum class RNO
    {
        CREATE,
        APPEAR,
        END,
    };

private:
    void Init() override
    {
        ShlActBase::Init();
        Rno = RNO::CREATE;
        ctrl = Shl().As<ShlCtrlOm0903>();
        Em = ctrl ? ctrl->Owner : nullptr;
        if (!Em)
            Rno = RNO::END;
        timer = 0;
    }

    void Move() override
    {
        ShlActBase::Move();
        switch (Rno)
        {
        case RNO::CREATE:
            timer = 0;
            // Em needs no check here, because Init goes to END without a boss and CREATE is then
            // never reached.
            Em->CreateBomberRockRandom(ctrl->createNum, static_cast<int>(Om0903::MODE::NORMAL));
            Rno = RNO::APPEAR;
            break;
        case RNO::APPEAR:
            timer += DeltaTime60;
            if (timer >= shl_ctrl_om0903::AppearInterval)
            {
                // Reset to zero, so any overshoot is dropped: with steps of 3 frames a rock comes
                // out every 12 frames, not every 10. The first one waits a full interval too.
                timer = 0;
                if (!Em->SetBomberRockAppearOneByOne())
                    Rno = RNO::END;
            }
            break;
        case RNO::END:
            // The last rocks may still be coming out, so the act stays until the boss reports none
            // busy. Without a boss it ends at once.
            if (!Em || !Em->IsBomberRockBusy())
                EndAction();
            break;
        }
    }

    RNO Rno = RNO::CREATE;
    Ref<ShlCtrlOm0903> ctrl;
    Ref<Em036> Em;
    float timer = 0;
};

REFLECT(ShlCtrlOm0903ActRaising, ShlActBase);
REFLECT(ShlCtrlOm0903ActAddRock, ShlActBase);
