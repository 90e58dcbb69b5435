/*
 * Passes the title's outcome to the launch flow as parameters and watches for the flow's two end
 * states, each of which loads a different scene. The setters only inform the flow; the scene
 * changes when the flow reaches an end state.
 */
#include "app/scene/LaunchRootManager.h"

#include "app/SceneNames.h"
#include "net/api/NewAuthSystem.h"

REFLECT(LaunchRootManager, engine::Component);

void LaunchRootManager::OnCreated()
{
    Fsm = GetComponent<SorvaneLibrary::Fsm>();
    Fsm->AddListenerOnUpdateState(this, &LaunchRootManager::OnUpdateState);
}

void LaunchRootManager::SetInitializeSuccess()
{
    Fsm->SetParameter("IsInitializeSucceeded", true);
}

void LaunchRootManager::SetInitializeSuccessSM()
{
    SetInitializeSuccess();
    Fsm->SetParameter("IsSuddenMulti", true);
}

void LaunchRootManager::SetUserValid()
{
    Fsm->SetParameter("IsUserValid", true);
}

void LaunchRootManager::LoadPrologue(bool skip)
{
    engine::Scenes::Load(skip ? scene_names::PrologueSkip : scene_names::Prologue);
}

void LaunchRootManager::LoadSuddenMulti()
{
    engine::Scenes::Load(scene_names::AssetWaitBeforeSuddenMulti);
}

void LaunchRootManager::OnUpdateState(Ref<SorvaneLibrary::Fsm> fsm)
{
    const Ref<NewAuthSystem> login = NewAuthSystem::Instance();
    const std::string state = fsm->CurrentState().Name;
    // The prologue is skipped only for a player who has signed up and cleared the tutorial;
    // failing either, it plays.
    if (state == "IsTitleFlowEnd")
        LoadPrologue(!login->NeedSignUp() && login->IsTutorialCleared());
    else if (state == "IsTitleFlowEndSM")
        LoadSuddenMulti();
}
