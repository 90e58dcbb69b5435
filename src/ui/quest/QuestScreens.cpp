/*
 * Gives the quest screens short ways to the shared systems and to the overlays of the common HUD.
 * Spinner and loading sign are tied to the life of an object, so they also go when a waiting
 * coroutine is dropped halfway.
 */
#include "ui/quest/QuestScreens.h"

#include "app/SceneNames.h"
#include "app/overlay/AllButtonMasking.h"
#include "app/overlay/ConnectionWaiting.h"
#include "core/audio/AudioSystem.h"
#include "core/bundles/AssetBundleSystem.h"
#include "engine/scene/Scenes.h"
#include "masterdata/MasterDataSystem.h"
#include "ui/framework/overlays/CommonHudManager.h"
#include "ui/framework/overlays/Dialog.h"
#include "ui/framework/overlays/Fader.h"
#include "ui/framework/overlays/NowLoading.h"
#include "ui/home/UserDataWait.h"

namespace quest_screens
{
Ref<UserDataSystem> Users()
{
    return UserDataSystem::Instance();
}

// Dereferences the player's data directly, so it may be used only once that data exists.
UserDataUser& User()
{
    return *Users()->GetUserData();
}

MasterDataSystem& Master()
{
    return *MasterDataSystem::Instance();
}

Ref<Dialog> SharedDialog()
{
    return CommonHudManager::Instance()->Dialog();
}

void PlaySound(const std::string& bank)
{
    AudioSystem::Instance()->Play(bank);
}

void StopMusic(std::initializer_list<const char*> banks)
{
    constexpr float FadeTime = 0.2f;
    // Each bank fades out over 0.2 s instead of breaking off.
    for (const char* bank : banks)
        AudioSystem::Instance()->Stop(bank, FadeTime);
}

void ShowSpinner(bool isShown)
{
    const Ref<ConnectionWaiting> spinner = CommonHudManager::Instance()->ConnectionWaiting();
    if (isShown)
        spinner->RequestStart();
    else
        spinner->RequestEnd();
}

void BlockButtons(bool isBlocked)
{
    const Ref<AllButtonMasking> mask = CommonHudManager::Instance()->AllButtonMasking();
    if (isBlocked)
        mask->RequestStart();
    else
        mask->RequestEnd();
}

engine::Task Fetch(UserDataSystem::Outcome request)
{
    // The spinner also goes when the screen that waits is left before the answer: the answer still reaches the
    // player's data.
    struct Spinner
    {
        Spinner() { ShowSpinner(true); }
        ~Spinner() { ShowSpinner(false); }
    } spinner;
    co_await Answered(request);
}

// Raise and Lower have to stay paired; this is why the class cannot be copied, as a copy would
// lower the sign a second time.
LoadingSign::LoadingSign()
{
    loading_sign::Raise();
}

LoadingSign::~LoadingSign()
{
    loading_sign::Lower();
}

engine::Task Relaunch()
{
    const Ref<Fader> fader = CommonHudManager::Instance()->Fader();
    fader->RequestStart();
    // The bundles are unloaded only when the screen is fully covered, so nobody sees the old scene
    // lose its assets.
    co_await engine::Until([fader] { return fader->IsFadeOuted(); });
    AssetBundleSystem::Instance()->UnloadAll();
    engine::Scenes::Load(scene_names::Relaunch);
}

void DestroyChildren(const Ref<engine::Node>& parent)
{
    // Walks over a copy, because destroying a child may change the parent's own list during the
    // loop.
    for (const Ref<engine::Node>& child : std::vector<Ref<engine::Node>>(parent->Children()))
    {
        // Switched off first, so that the child is out of sight even if its removal comes later.
        child->SetActive(false);
        child->Destroy();
    }
}
} // namespace quest_screens
