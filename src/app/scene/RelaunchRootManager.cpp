/*
 * Resets the game's long-lived systems in one pass on the scene's first frame, then begins a new
 * login and loads the launch scene. Nothing here waits: the login is only started, and the scene
 * change is requested in the same frame.
 */
#include "app/scene/RelaunchRootManager.h"

#include "app/SceneNames.h"
#include "core/audio/AudioSystem.h"
#include "core/bundles/AssetBundleSystem.h"
#include "masterdata/MasterDataSystem.h"
#include "net/api/NewAuthSystem.h"
#include "net/api/PacketSystem.h"
#include "net/api/UserDataSystem.h"
#include "net/multi/MultiManager.h"
#include "ui/framework/icons/IconHolderSystem.h"
#include "ui/framework/overlays/CommonHudManager.h"

REFLECT(RelaunchRootManager, engine::Component);

void RelaunchRootManager::OnFirstFrame()
{
    PacketSystem::Instance()->Initialize();
    NewAuthSystem::Instance()->Initialize();
    UserDataSystem::Instance()->Initialize();
    AudioSystem::Instance()->StopAll();
    AudioSystem::Instance()->Unload();
    AudioSystem::Instance()->Initialize();
    IconHolderSystem::Instance()->UnloadAllIcon();
    // The locks are lifted before the unload, and the bundle system is initialized again only
    // after both.
    AssetBundleSystem::Instance()->UnLockAll();
    AssetBundleSystem::Instance()->UnloadAll();
    AssetBundleSystem::Instance()->Initialize();
    CommonHudManager::Instance()->Initialize();
    MasterDataSystem::Instance()->Initialize();
    MultiManager::Instance()->FinalManager();
    NewAuthSystem::Instance()->StartAuth();
    engine::Scenes::Load(scene_names::Launch);
}
