#pragma once

#include "core/fsm/Fsm.h"

/// Lets a flow fade the screen, ask questions and stop sound through its states' data, and tells it how that went.
class CommonFsmManager : public engine::Component
{
public:
    virtual void OnEnterState(Ref<SorvaneLibrary::Fsm> fsm);
    virtual void OnUpdateState(Ref<SorvaneLibrary::Fsm> fsm);
    virtual void OnLeaveState(Ref<SorvaneLibrary::Fsm>) {}

protected:
    /// Connects the handlers to the flow on its own node, if there is one.
    void OnCreated() override;
    /// Carries out one data object of the state being entered.
    virtual void Request(const Shared<engine::Asset>& data);

private:
    static void AudioStop(const Shared<engine::Asset>& data);
};
