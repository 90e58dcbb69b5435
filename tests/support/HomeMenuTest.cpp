/*
 * Builds the home's menu resources under a bare node, once the icons and the player's data have
 * arrived.
 */
#include "support/HomeMenuTest.h"

#include "core/bundles/AssetBundleSystem.h"
#include "net/api/UserDataSystem.h"
#include "ui/home/HomeRootResources.h"

namespace support
{
void HomeMenuTest::LoadHome(bool withDemoRoot)
{
    // A fatal assertion only leaves the function it stands in, so this wrapper is what ends
    // LoadHome when a helper has failed.
    ASSERT_NO_FATAL_FAILURE(LoadHomeIcons());
    ASSERT_NO_FATAL_FAILURE(Refresh());

    const auto root = engine::Node::Create("Home");
    resources = root->AddComponent<HomeRootResources>();
    resources->HudRoot = engine::Node::Create("Hud", root);
    if (withDemoRoot)
        resources->DemoRoot = engine::Node::Create("Demo", root);
    resources->Initialize();
    resources->Load();
    ASSERT_TRUE(Await([] { return !AssetBundleSystem::Instance()->IsLoading(); }));
}

void HomeMenuTest::Refresh()
{
    UserDataSystem::Instance()->RequestUpdateUserData();
    ASSERT_TRUE(Await([] { return !UserDataSystem::Instance()->IsUpdating(); }));
}
} // namespace support
