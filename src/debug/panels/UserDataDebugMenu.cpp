/*
 * Gives the panel its name, size and one button, whose press asks UserDataSystem to update the
 * user data without waiting for the result.
 */
#include "debug/panels/UserDataDebugMenu.h"

#include "net/api/UserDataSystem.h"

REFLECT(UserDataDebugMenu, DebugMenuPanelBase, FIELDS(UpdateDataButton));

void UserDataDebugMenu::OnCreated()
{
    DebugMenuPanelBase::OnCreated();
    SetName("UserData");
    SetWindowSize({0.5f, 0.5f});
    UpdateDataButton.Invoke = [this] { UpdateDataAction(); };
}

void UserDataDebugMenu::UpdateDataAction()
{
    UserDataSystem::Instance()->RequestUpdateUserData();
}
