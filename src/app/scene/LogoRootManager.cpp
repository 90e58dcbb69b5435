/*
 * Brings the services to a fresh state in the scene's first frame, then starts the login and the
 * logos together. The launch scene loads when the logos end, whether or not the login has
 * finished.
 */
#include "app/scene/LogoRootManager.h"

#include "app/SceneNames.h"
#include "app/scene/LogoManager.h"
#include "core/audio/AudioSystem.h"
#include "core/bundles/AssetBundleSystem.h"
#include "masterdata/MasterDataSystem.h"
#include "net/api/NewAuthSystem.h"
#include "net/api/PacketSystem.h"
#include "net/api/UserDataSystem.h"
#include "ui/framework/icons/IconHolderSystem.h"
#include "ui/framework/overlays/CommonHudManager.h"

REFLECT(LogoRootManager, engine::Component, FIELDS(Logo));

void LogoRootManager::OnFirstFrame()
{
    PacketSystem::Instance()->Initialize();
    NewAuthSystem::Instance()->Initialize();
    UserDataSystem::Instance()->Initialize();
    AudioSystem::Instance()->Initialize();
    // Bundles and icons from an earlier run are released here, since the game can come back to
    // this scene.
    AssetBundleSystem::Instance()->UnLockAll();
    AssetBundleSystem::Instance()->UnloadAll();
    AssetBundleSystem::Instance()->Initialize();
    IconHolderSystem::Instance()->UnloadAllIcon();
    CommonHudManager::Instance()->Initialize();
    MasterDataSystem::Instance()->Initialize();
    // Login starts only after all the services above have been initialized.
    NewAuthSystem::Instance()->StartAuth();
    Logo->RequestStart(_OnLogoEnd);
}

void LogoRootManager::LoadLaunch()
{
    engine::Scenes::Load(scene_names::Launch);
}
