#include "app/overlay/AndroidBackButton.h"

#include "app/SceneNames.h"
#include "core/bundles/AssetBundleSystem.h"
#include "core/touch/TouchSystem.h"
#include "engine/platform/Device.h"
#include "engine/ui/Ui.h"
#include "engine/ui/Widgets.h"
#include "ui/framework/overlays/CommonHudManager.h"
#include "ui/framework/overlays/Dialog.h"
#include "ui/framework/overlays/Fader.h"

REFLECT_ENUM(AndroidBackButton::ActionType, NONE, TRANSITION_TO_TITLE, QUIT_APPLICATION);
REFLECT(AndroidBackButton, engine::Component, FIELDS(Action));

void AndroidBackButton::OnFrame()
{
    if (!engine::Input::IsBackKeyUp())
        return;
    const Ref<TouchSystem> touches = TouchSystem::Instance();
    if (touches->touchCountGame() == 0 && touches->touchCountUi() == 0)
        _ExecuteSelfLeftClick();
}

bool AndroidBackButton::IsUncovered() const
{
    const Vec3 position = GetNode()->Position();
    return _GetFirstRaycast(engine::Ui::Raycast({position.x, position.y})) == GetNode();
}

void AndroidBackButton::_ExecuteSelfLeftClick()
{
    const Vec3 position = GetNode()->Position();
    _ExecuteLeftClick(position.x, position.y);
}

void AndroidBackButton::_ExecuteLeftClick(float screenPointX, float screenPointY)
{
    if (_GetFirstRaycast(engine::Ui::Raycast({screenPointX, screenPointY})) != GetNode())
        return;
    if (engine::Ui::FindPressTarget(GetNode()) == GetNode())
        engine::Ui::Click(GetNode());
    else if (!CommonHudManager::Instance()->Dialog()->IsBusy())
        AskForAction();
}

Ref<engine::Node> AndroidBackButton::_GetFirstRaycast(const std::vector<Ref<engine::Node>>& results)
{
    return results.empty() ? nullptr : results.front();
}

void AndroidBackButton::AskForAction()
{
    const Ref<Dialog> dialog = CommonHudManager::Instance()->Dialog();
    const auto quit = [] { engine::Application::IsQuitRequested = true; };
    const auto returnToTitle = [self = Ref<AndroidBackButton>(this)] {
        if (self)
            self->StartTask(self->_TransitionToSequence());
    };
    if (Action == ActionType::QUIT_APPLICATION)
        dialog->RequestStart("ゲームを終了しますか？", true, quit, nullptr, "終了確認");
    else if (Action == ActionType::TRANSITION_TO_TITLE)
        dialog->RequestStart("タイトルに戻りますか？", true, returnToTitle, nullptr, "終了確認");
}

engine::Task AndroidBackButton::_TransitionToSequence()
{
    const Ref<Fader> fader = CommonHudManager::Instance()->Fader();
    fader->RequestStart();
    co_await engine::Until([fader] { return fader->IsFadeOuted(); });
    AssetBundleSystem::Instance()->UnloadAll();
    engine::Scenes::Load(scene_names::Relaunch);
}
