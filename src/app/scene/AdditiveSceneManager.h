#pragma once

#include "app/scene/CommonFsmManager.h"

/// A scene that a flow loads on top of its own. Its root is tagged "AdditiveSceneRoot".
class IAdditiveScene
{
public:
    virtual ~IAdditiveScene() = default;
    virtual void OnLoaded() {}
    /// The scene has done its work and may be destroyed.
    virtual bool IsDisposable() const = 0;
    virtual Ref<engine::Node> GetRootObject() const = 0;
};

/// Loads, adopts and disposes of additive scenes as the states of the flow on its node ask.
class AdditiveSceneManager : public CommonFsmManager
{
public:
    Ref<engine::Node> AdditiveSceneRoot;
    /// The components that implement IAdditiveScene, in the order adopted.
    std::vector<Ref<engine::Component>> AdditiveScenes;
    std::vector<Shared<engine::SceneLoad>> LoadingScenes;
    Ref<SorvaneLibrary::Fsm> Fsm;

    void OnUpdateState(Ref<SorvaneLibrary::Fsm> fsm) override;
    void OnLeaveState(Ref<SorvaneLibrary::Fsm> fsm) override;

    /// Not called yet: a battle that is added to the open scenes rather than replacing them would load through this.
    static void LoadLevelBattle(int stageId);
    /// Not called yet: a multiplayer battle that is added to the open scenes would load through this.
    static void LoadLevelBattleMulti();

protected:
    void OnCreated() override;
    void OnFrame() override;
    void Request(const Shared<engine::Asset>& data) override;

private:
    void LoadLevel(const Shared<engine::Asset>& data);
    void CheckEndLevel(const Shared<engine::Asset>& data);
    void UnloadLevel(const Shared<engine::Asset>& data);
    void AdoptLoadedRoots();
};
