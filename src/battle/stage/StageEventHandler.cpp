/*
 * Keeps the handlers registered for a stage event and hands them out by priority. Running and
 * removal are only flagged on shared entries, so lists already handed out see the flags too, and
 * ResetHandler then drops the removed and readies the rest.
 */
#include "battle/stage/StageEventHandler.h"

#include "battle/framework/UnitBase.h"

#include <algorithm>

void OnStageEventHandlerDelegate::operator()() const
{
    // _Call holds the owner as a raw pointer, so it may run only after this test.
    if (_Owner)
        _Call();
}

bool OnStageEventHandlerDelegate::operator==(const OnStageEventHandlerDelegate& other) const
{
    return _Owner == other._Owner && _Method == other._Method;
}

void StageEventHandler::Add(const OnStageEventHandlerDelegate& delegate, int priority, Ref<UnitBase> srcUnit)
{
    HandlerList.push_back(New<OnStageEventHandler>(OnStageEventHandler{delegate, priority, srcUnit}));
}

void StageEventHandler::Remove(const OnStageEventHandlerDelegate& delegate)
{
    for (const Shared<OnStageEventHandler>& handler : HandlerList)
    {
        if (handler->Delegate == delegate)
            handler->DeleteReq = true;
    }
}

void StageEventHandler::ResetHandler()
{
    std::erase_if(HandlerList, [](const Shared<OnStageEventHandler>& handler) { return handler->DeleteReq; });
    for (const Shared<OnStageEventHandler>& handler : HandlerList)
        handler->IsExecuted = false;
}

StageEventHandler::List StageEventHandler::Pending() const
{
    List pending = HandlerList;
    std::erase_if(pending,
                  [](const Shared<OnStageEventHandler>& handler) { return handler->IsExecuted || handler->DeleteReq; });
    OnExecuteStageEventSort(pending);
    return pending;
}

StageEventHandler::List StageEventHandler::TakeThenSort()
{
    // Copied before sorting: priorities 5, 1 are answered as 5, 1, while HandlerList becomes 1, 5.
    const List asTheyStand = HandlerList;
    OnExecuteStageEventSort(HandlerList);
    return asTheyStand;
}

void StageEventHandler::OnExecuteStageEventSort(List& handlers)
{
    // Stable, so equal priorities keep their order of registration.
    std::ranges::stable_sort(handlers, {},
                             [](const Shared<OnStageEventHandler>& handler) { return handler->Priority; });
}
