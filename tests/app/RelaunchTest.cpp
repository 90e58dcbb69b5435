/*
 * Loads scenes in the running game and watches the texts on screen, to check that saved volumes
 * survive a relaunch and that a failed load of master data ends at the title.
 */
#include "app/SceneNames.h"
#include "core/audio/AudioSystem.h"
#include "core/bundles/AssetBundleSystem.h"
#include "masterdata/MasterDataSystem.h"
#include "support/GameTest.h"
#include "userdata/persist/PersistSetting.h"

namespace relaunch_test
{
using RelaunchTest = support::GameTest;

TEST_F(RelaunchTest, TheSavedVolumesAreReadBackAndApplied)
{
    PersistSetting::Setting& setting = PersistSetting::setting.Data();
    setting.BgmVolume = 0.25f;
    setting.SeVolume = 0.5f;
    setting.VoiceVolume = 0.75f;
    ASSERT_TRUE(PersistSetting::setting.Flush());
    // Destroys the record that `setting` refers to, so the reference must not be used after this.
    // The volumes can now come from the file alone.
    SaveFileBase::ForgetAll();

    engine::Scenes::Load(scene_names::Relaunch);
    // The old title may still be showing, and without this wait the next one could pass before the
    // relaunch has happened.
    ASSERT_TRUE(Await([] { return !Sees("Version"); }));
    ASSERT_TRUE(Await([] { return Sees("Version"); }));
    EXPECT_NEAR(AudioSystem::Instance()->BgmVolume(), 0.25f, 1e-3f);
    EXPECT_NEAR(AudioSystem::Instance()->SeVolume(), 0.5f, 1e-3f);
    EXPECT_NEAR(AudioSystem::Instance()->VoiceVolume(), 0.75f, 1e-3f);
}

TEST_F(RelaunchTest, UnreadableMasterDataLeadsBackToTheTitle)
{
    const support::ExpectedLog failure("The master data cannot be loaded"), missing("not found");
    MasterDataSystem::Instance()->Initialize();
    AssetBundleSystem::Instance()->Initialize(); // Without a manifest no table can be fetched.
    engine::Scenes::Load(scene_names::TutorialInitialize);

    ASSERT_TRUE(Await([] { return Sees("データの読み込みに失敗しました"); }));
    EXPECT_FALSE(MasterDataSystem::Instance()->IsReady());
    ASSERT_TRUE(Press("OK"));
    EXPECT_TRUE(Await([] { return Sees("Version"); }));
}
} // namespace relaunch_test
