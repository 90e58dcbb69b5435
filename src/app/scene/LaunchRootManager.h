#pragma once

#include "core/fsm/Fsm.h"

/// The root of the launch scene: takes the title's result into the flow on its node, and leaves by the road it ends on.
class LaunchRootManager : public engine::Component
{
public:
    Ref<SorvaneLibrary::Fsm> Fsm;

    void SetInitializeSuccess();
    /// For the player who joins a multiplayer battle straight from the title.
    void SetInitializeSuccessSM();
    void SetUserValid();
    static void LoadPrologue(bool skip);
    static void LoadSuddenMulti();

    void OnUpdateState(Ref<SorvaneLibrary::Fsm> fsm);

protected:
    void OnCreated() override;
};
