/*
 * Switches the buttons, prompts and particles laid over the gacha's draw. Init brings each
 * controller to its hidden state. The two particle controllers show their node half a second after
 * being asked, in a task started under a fixed name, and their remove methods use that name to
 * stop it.
 */
#include "ui/gacha/demo/GachaInDemoControllers.h"

REFLECT(GachaInDemoButtonController, engine::Component, FIELDS(SkipNextButton, SkipAllButton, DoorTapButton));
REFLECT(GachaInDemoMessageController, engine::Component, FIELDS(PleaseFlick, DoorTap));
REFLECT(GachaBgController, engine::Component, FIELDS(_ParticleGodRay));
REFLECT(GachaBurnOutController, engine::Component, FIELDS(_ParticleBurnOut));

namespace gacha_in_demo_controllers
{
// Start and stop must use the same name, or a removal would miss the waiting task.
constexpr const char* GodRayTask = "AddGodRayAsync";
constexpr const char* BurnOutTask = "AddBurnOutAsync";
} // namespace gacha_in_demo_controllers

void GachaInDemoButtonController::Init()
{
    SetActiveSkipNextButton(false);
    SetActiveSkipAllButton(false);
    CancelDoorTapButton();
}

void GachaInDemoMessageController::Init()
{
    CancelPleaseFlick();
    CancelPleaseDoorTap();
}

void GachaBgController::AddGodRay()
{
    StartTask(AddGodRayAsync(), gacha_in_demo_controllers::GodRayTask);
}

void GachaBgController::RemoveGodRay()
{
    // Both steps are needed: a removal 0.2 s after the add finds the node still hidden, and
    // without the stop the task would show it 0.3 s later.
    StopTask(gacha_in_demo_controllers::GodRayTask);
    _ParticleGodRay->SetActive(false);
}

engine::Task GachaBgController::AddGodRayAsync()
{
    co_await engine::Seconds(DelaySeconds);
    _ParticleGodRay->SetActive(true);
}

void GachaBurnOutController::AddBurnOut()
{
    StartTask(AddBurnOutAsync(), gacha_in_demo_controllers::BurnOutTask);
}

void GachaBurnOutController::RemoveBurnOut()
{
    StopTask(gacha_in_demo_controllers::BurnOutTask);
    _ParticleBurnOut->SetActive(false);
}

engine::Task GachaBurnOutController::AddBurnOutAsync()
{
    co_await engine::Seconds(DelaySeconds);
    _ParticleBurnOut->SetActive(true);
}
