#pragma once

#include "battle/framework/ObjectPool.h"
#include "battle/framework/UnitBase.h"
#include "battle/framework/act/ActionBase.h"

/// The checks of act requests, which are the same for every family of acts.
namespace ActionRequest
{
/// The class of this name; logs and returns null when there is none.
const engine::ClassInfo* Resolve(const std::string& actionName);
bool IsStop(const engine::ClassInfo& type);
/// Whether `type` strictly derives from `actBase`; logs when it does not.
bool CheckDerivation(const engine::ClassInfo& type, const engine::ClassInfo& actBase);
} // namespace ActionRequest

/// Runs one act at a time for a unit. A request takes effect in the next Move, and only the latest one counts.
template <class ACTION_TYPE, class PARAM_TYPE>
class ActionManagerBase : public engine::Component
{
public:
    Shared<ACTION_TYPE> CurrentAction;
    Ref<UnitBase> Unit;
    Shared<ObjectPool<ACTION_TYPE>> ActionPool; ///< Without one, every switch creates a new act.

    // The pending request.
    const engine::ClassInfo* RequestedActionType = nullptr;
    Shared<PARAM_TYPE> ActParam;
    Ref<SorvaneLibrary::Fsm> Fsm;

    void SetAction(const engine::ClassInfo& type, Shared<PARAM_TYPE> param, Ref<SorvaneLibrary::Fsm> fsm)
    {
        if (ActionRequest::IsStop(type))
        {
            RequestedActionType = &type;
        }
        else if (ActionRequest::CheckDerivation(type, engine::ClassOf<ACTION_TYPE>()))
        {
            RequestedActionType = &type;
            ActParam = param;
            Fsm = fsm;
        }
    }

    void SetAction(const std::string& actionName, Shared<PARAM_TYPE> param, Ref<SorvaneLibrary::Fsm> fsm)
    {
        if (const engine::ClassInfo* type = ActionRequest::Resolve(actionName))
        {
            SetAction(*type, param, fsm);
        }
    }

    template <class T>
    void SetAction(Shared<PARAM_TYPE> param = nullptr, Ref<SorvaneLibrary::Fsm> fsm = nullptr)
    {
        SetAction(engine::ClassOf<T>(), param, fsm);
    }

    /// The machine whose state runs the act that this manager runs from its next step on: a pending request's, or
    /// else the current act's. None for an act that no state started.
    Ref<SorvaneLibrary::Fsm> ActFsm() const
    {
        if (RequestedActionType)
        {
            return Fsm;
        }
        return CurrentAction ? CurrentAction->Fsm : nullptr;
    }

    void Move()
    {
        if (RequestedActionType)
        {
            Switch();
        }
        if (const Shared<ACTION_TYPE> act = CurrentAction)
        {
            CopyFrameTime(*act);
            act->Move();
        }
    }

    void MoveSecond()
    {
        if (const Shared<ACTION_TYPE> act = CurrentAction)
        {
            act->MoveSecond();
        }
    }

    void MoveAfter()
    {
        if (const Shared<ACTION_TYPE> act = CurrentAction)
        {
            act->MoveAfter();
        }
    }

    void Final()
    {
        if (const Shared<ACTION_TYPE> act = CurrentAction)
        {
            act->Final();
            if (ActionPool)
            {
                ActionPool->Push(act);
            }
            CurrentAction = nullptr;
        }
    }

    bool OnPreHit(HitInfo& mine, HitInfo& other) { return CurrentAction && CurrentAction->OnPreHitDamage(mine, other); }
    bool OnAttack(HitInfo& mine, HitInfo& other) { return CurrentAction && CurrentAction->OnAttack(mine, other); }
    bool OnDamage(HitInfo& mine, HitInfo& other) { return CurrentAction && CurrentAction->OnDamage(mine, other); }
    bool OnPush(HitInfo& mine, HitInfo& other) { return CurrentAction && CurrentAction->OnPush(mine, other); }

    /// Tells the act of a wall contact; the act's answer is dropped.
    bool OnScrPush(const BgHitInfo& wall)
    {
        if (CurrentAction)
        {
            CurrentAction->OnScrPush(wall);
        }
        return false;
    }

    bool OnPostScrPush(const BgHitInfo& wall)
    {
        if (CurrentAction)
        {
            CurrentAction->OnPostScrPush(wall);
        }
        return false;
    }

private:
    void Switch()
    {
        // Taken before the old act is returned, so an act that follows itself gets a second instance.
        const Shared<ACTION_TYPE> next = TakeRequestedAct();
        Final();
        CurrentAction = next;
        if (!next)
        {
            return;
        }
        RequestedActionType = nullptr;
        next->Unit = Unit;
        next->ActParam = std::exchange(ActParam, nullptr);
        next->Fsm = std::exchange(Fsm, nullptr);
        CopyFrameTime(*next);
        next->Init();
    }

    Shared<ACTION_TYPE> TakeRequestedAct()
    {
        const engine::ClassInfo& type = *RequestedActionType;
        if (ActionRequest::IsStop(type))
        {
            return nullptr;
        }
        return ActionPool ? ActionPool->Pull(type) : ObjectPool<ACTION_TYPE>::Create(type);
    }

    void CopyFrameTime(ACTION_TYPE& act) const
    {
        act.DeltaTimeSec = Unit->DeltaTimeSec();
        act.DeltaTime60 = Unit->DeltaTime60();
    }
};
