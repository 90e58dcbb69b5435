/*
 * Takes the new player's name, signs them up with it and moves on to the asset-wait scene. The
 * input events keep the two buttons in step with the text. OnOK sends the request and sets
 * _IsRequested, after which OnFrame has WatchSignUp look at the login each frame. Success starts
 * the fade and sets _IsEnd; failure shows a dialog and lets the player try again.
 */
#include "app/scene/UserCreateRootManager.h"

#include "app/SceneNames.h"
#include "battle/presentation/screen/SubEffectSystem.h"
#include "battle/stage/BattleContext.h"
#include "core/audio/AudioSystem.h"
#include "engine/platform/Strings.h"
#include "engine/ui/Widgets.h"
#include "net/api/NewAuthSystem.h"
#include "ui/framework/overlays/CommonHudManager.h"
#include "ui/framework/overlays/Dialog.h"
#include "ui/framework/overlays/Fader.h"
#include "ui/system/tutorial/TutorialLogSend.h"

REFLECT(UserCreateRootManager, engine::Component, FIELDS(PlayerName, OkButton, grayoutButton),
        METHODS(OnInputChange, OnInputEnd, OnSelect, OnOK));

void UserCreateRootManager::OnCreated()
{
    TutorialLogSend::Report(*this, "60", "PlayerNameCreate_display");
    StartTask(_DelayCallBgm());
    SubEffectSystem::Instance()->StopTouchDragEffect();
    // A player with an account and a cleared tutorial has nothing to enter. The early return
    // leaves the cover as it is, and OnFrame moves on once the screen is covered.
    _IsEnd = !NewAuthSystem::Instance()->NeedSignUp() && NewAuthSystem::Instance()->IsTutorialCleared();
    if (_IsEnd)
        return;
    if (const Ref<BattleContext> battle = BattleContext::Instance())
        battle->GetNode()->Destroy();
    CommonHudManager::Instance()->Fader()->RequestEnd();
}

engine::Task UserCreateRootManager::_DelayCallBgm()
{
    co_await engine::Seconds(1.0f);
    AudioSystem::Instance()->Play("bgm_10004");
}

void UserCreateRootManager::OnInputChange(const std::string& text)
{
    // One of the two buttons is active at a time: an empty text shows the greyed one, and "A"
    // shows the one that can be pressed.
    OkButton->GetNode()->SetActive(!text.empty());
    grayoutButton->GetNode()->SetActive(text.empty());
    OnSelect();
}

void UserCreateRootManager::OnInputEnd(const std::string& text)
{
    constexpr size_t MaxNameLength = 10;
    // A name of 12 characters is cut to its first 10. The buttons are then updated from the cut
    // name, which is the one OnOK will read back.
    const std::string name = engine::utf8::Substring(text, 0, MaxNameLength);
    PlayerName->SetText(name);
    OnInputChange(name);
}

void UserCreateRootManager::OnSelect()
{
    constexpr Vec2 TextPivot{0.5f, -2.3f};
    PlayerName->GetNode()->FindChild("Text")->GetComponent<engine::UiRect>()->Pivot = TextPivot;
}

void UserCreateRootManager::OnOK()
{
    AudioSystem::Instance()->Play("system_decide_01");
    // An empty name plays the sound but sends no request.
    if (PlayerName->GetText().empty())
        return;
    NewAuthSystem::Instance()->RequestSignup(PlayerName->GetText());
    NewAuthSystem::Instance()->SetFirstLogin(true);
    _IsRequested = true;
}

void UserCreateRootManager::OnFrame()
{
    if (!_IsEnd)
    {
        if (_IsRequested)
            WatchSignUp();
    }
    else if (CommonHudManager::Instance()->Fader()->IsFadeOuted())
    {
        SubEffectSystem::Instance()->RunTouchDragEffect();
        engine::Scenes::Load(scene_names::AssetWaitAfterTutorial);
    }
}

// A login that is neither ready nor busy means that the sign-up has failed; while it is busy,
// nothing happens and the next frame looks again. Both outcomes clear _IsRequested, so the fade or
// the dialog is requested once per attempt.
void UserCreateRootManager::WatchSignUp()
{
    const Ref<CommonHudManager> hud = CommonHudManager::Instance();
    if (NewAuthSystem::Instance()->IsReady())
    {
        TutorialLogSend::Report(*this, "70", "PlayerNameOK_push");
        hud->Fader()->RequestStart();
        _IsEnd = true;
        _IsRequested = false;
    }
    else if (!NewAuthSystem::Instance()->IsBusy())
    {
        hud->Dialog()->RequestStart("ユーザー作成に失敗しました。", false, nullptr, nullptr, "作成失敗");
        _IsRequested = false;
    }
}
