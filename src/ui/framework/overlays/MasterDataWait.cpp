/*
 * Holds the calling coroutine until the master data is ready, starting the load if needed. A
 * failed load opens an error dialog that leads to the relaunch scene.
 */
#include "ui/framework/overlays/MasterDataWait.h"

#include "app/SceneNames.h"
#include "masterdata/MasterDataSystem.h"
#include "ui/framework/overlays/CommonHudManager.h"
#include "ui/framework/overlays/Dialog.h"

engine::Task AwaitMasterData()
{
    const Ref<MasterDataSystem> master = MasterDataSystem::Instance();
    if (master->IsReady())
        co_return;
    master->Load();
    co_await engine::Until([master] { return master->IsReady() || !master->LoadError().empty(); });
    if (master->IsReady())
        co_return;

    const auto relaunch = [] { engine::Scenes::Load(scene_names::Relaunch); };
    CommonHudManager::Instance()->Dialog()->RequestStart("データの読み込みに失敗しました。\nタイトルに戻ります。", "OK",
                                                         "",
                                                         /*cancelable=*/false, relaunch, relaunch, "エラー");
    // Both dialog callbacks load the relaunch scene, so the task stays suspended here and its
    // caller does not go on without data.
    co_await engine::Until([master] { return master->IsReady(); });
}
