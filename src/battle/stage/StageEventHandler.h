#pragma once

#include "core/Core.h"

#include <cstring>
#include <functional>
#include <string>
#include <vector>

class UnitBase;

/// A method of an object, written `{this, &Class::Method}`; two are equal when both parts are.
class OnStageEventHandlerDelegate
{
public:
    template <class Owner, class Class>
    OnStageEventHandlerDelegate(Owner* owner, void (Class::*method)())
        : _Owner(owner), _Method(sizeof method, '\0'), _Call([owner, method] { (owner->*method)(); })
    {
        std::memcpy(_Method.data(), &method, sizeof method);
    }

    /// Does nothing once the owner is gone.
    void operator()() const;
    bool operator==(const OnStageEventHandlerDelegate& other) const;

private:
    Ref<engine::Object> _Owner;
    std::string _Method;
    std::function<void()> _Call;
};

/// One registration for a stage event.
struct OnStageEventHandler
{
    OnStageEventHandlerDelegate Delegate;
    int Priority = 0; ///< Lower runs earlier.
    Ref<UnitBase> SrcUnit;
    bool DeleteReq = false;
    bool IsExecuted = false;
};

/// The handlers of one point in the stage's flow, which a stage act runs one at a time.
class StageEventHandler
{
public:
    using List = std::vector<Shared<OnStageEventHandler>>;

    List HandlerList;

    void Add(const OnStageEventHandlerDelegate& delegate, int priority, Ref<UnitBase> srcUnit);
    /// Only marks the registrations; they leave at the next ResetHandler.
    void Remove(const OnStageEventHandlerDelegate& delegate);
    void ResetHandler();
    /// The handlers that have neither run nor been removed, in running order.
    List Pending() const;
    /// The handlers in their present order; their priorities take effect from the next pass on.
    List TakeThenSort();

private:
    static void OnExecuteStageEventSort(List& handlers);
};
