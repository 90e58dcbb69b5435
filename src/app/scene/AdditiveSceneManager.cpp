/*
 * Runs additive scenes from the data of flow states. Entering a state starts its loads, and
 * OnFrame waits for the whole batch before it adopts the new roots and sets
 * "IsAdditiveSceneReady". While a state is active its end checkers look for a finished scene, and
 * leaving a state with a disposer destroys the scenes that are done. LoadingScenes holds the loads
 * under way and AdditiveScenes what has been adopted.
 */
#include "app/scene/AdditiveSceneManager.h"

#include "core/fsm/FsmComponents.h"
#include "engine/platform/TextFormat.h"

#include <algorithm>

REFLECT(AdditiveSceneManager, CommonFsmManager, FIELDS(AdditiveSceneRoot));

namespace additive_scene_manager
{

// Gives null both for an empty reference and for a component that is no additive scene, so it also
// serves as the search predicate in AdoptLoadedRoots.
const IAdditiveScene* SceneOf(const Ref<engine::Component>& component)
{
    return component ? dynamic_cast<const IAdditiveScene*>(component.Get()) : nullptr;
}

} // namespace additive_scene_manager

void AdditiveSceneManager::OnCreated()
{
    CommonFsmManager::OnCreated();
    Fsm = GetComponent<SorvaneLibrary::Fsm>();
}

void AdditiveSceneManager::Request(const Shared<engine::Asset>& data)
{
    CommonFsmManager::Request(data);
    LoadLevel(data);
}

void AdditiveSceneManager::OnUpdateState(Ref<SorvaneLibrary::Fsm> fsm)
{
    for (const Shared<engine::Asset>& data : fsm->CurrentState().Datas)
        CheckEndLevel(data);
    CommonFsmManager::OnUpdateState(fsm);
}

void AdditiveSceneManager::OnLeaveState(Ref<SorvaneLibrary::Fsm> fsm)
{
    for (const Shared<engine::Asset>& data : fsm->CurrentState().Datas)
        UnloadLevel(data);
}

void AdditiveSceneManager::OnFrame()
{
    // The test for an empty list matters: all_of is true for no elements, and the flow would be
    // told "ready" in every frame.
    if (LoadingScenes.empty() || !std::ranges::all_of(LoadingScenes, [](const auto& load) { return load->IsDone; }))
        return;
    LoadingScenes.clear();
    AdoptLoadedRoots();
    Fsm->SetParameter("IsAdditiveSceneReady", true);
}

void AdditiveSceneManager::AdoptLoadedRoots()
{
    // A copy: an adopted root leaves the list, which is also why none is adopted twice.
    for (const Ref<engine::Node>& root : std::vector(engine::Scenes::Roots()))
    {
        if (root->Tag != "AdditiveSceneRoot")
            continue;
        const std::vector<Ref<engine::Component>> components = root->GetComponents<engine::Component>();
        // The first component that implements the interface stands for the scene; a tagged root
        // without one is left where it is.
        const auto found = std::ranges::find_if(components, additive_scene_manager::SceneOf);
        if (found == components.end())
            continue;
        additive_scene_manager::SceneOf(*found)->GetRootObject()->SetParent(AdditiveSceneRoot);
        AdditiveScenes.push_back(*found);
    }
}

void AdditiveSceneManager::LoadLevel(const Shared<engine::Asset>& data)
{
    if (const auto request = data.As<FsmComponentAdditiveSceneRegister>())
        LoadingScenes.push_back(engine::Scenes::LoadAdditive(request->Scene));
}

void AdditiveSceneManager::CheckEndLevel(const Shared<engine::Asset>& data)
{
    const auto checker = data.As<FsmComponentAdditiveSceneEndChecker>();
    const auto hasEnded = [&](const Ref<engine::Component>& component) {
        const IAdditiveScene* scene = additive_scene_manager::SceneOf(component);
        return scene && scene->IsDisposable() && scene->GetRootObject()->Name == checker->SceneRoot;
    };
    // The checker is null for data of other kinds, so it is tested before hasEnded may read its
    // SceneRoot.
    if (checker && std::ranges::any_of(AdditiveScenes, hasEnded))
        Fsm->SetParameter("IsAdditiveSceneDisposable", true);
}

void AdditiveSceneManager::UnloadLevel(const Shared<engine::Asset>& data)
{
    if (!data.As<FsmComponentAdditiveSceneDisposer>())
        return;
    // One disposer clears all disposable scenes, whatever their names. Scenes still at work stay
    // in the list, and entries that no longer yield a scene are dropped.
    std::erase_if(AdditiveScenes, [](const Ref<engine::Component>& component) {
        const IAdditiveScene* scene = additive_scene_manager::SceneOf(component);
        if (scene && scene->IsDisposable())
            scene->GetRootObject()->Destroy();
        return !scene || scene->IsDisposable();
    });
}

void AdditiveSceneManager::LoadLevelBattle(int stageId)
{
    // The number is padded to three digits: stage 7 loads "stage_007".
    engine::Scenes::Load(engine::FormatText("stage_{0:000}", stageId));
}

void AdditiveSceneManager::LoadLevelBattleMulti()
{
    engine::Scenes::Load("Multi");
}
