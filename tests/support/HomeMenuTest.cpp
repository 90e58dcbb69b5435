#include "support/HomeMenuTest.h"

#include "core/bundles/AssetBundleSystem.h"
#include "engine/assets/PackedContent.h"
#include "net/api/UserDataSystem.h"
#include "ui/framework/icons/IconHolderSystem.h"
#include "ui/home/HomeRootResources.h"

namespace support
{
void HomeMenuTest::LoadHome(bool withDemoRoot)
{
    engine::MountPackedContent(engine::PackedContentFolder(), {});
    IconHolderSystem::Instance()->LoadHomeIcon();
    ASSERT_TRUE(Await([] { return IconHolderSystem::Instance()->IsHomeIconLoaded(); }));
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
