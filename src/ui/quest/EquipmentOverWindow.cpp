/*
 * Either button plays the decide sound and closes the window before its callback runs; a button
 * without a callback just closes it.
 */
#include "ui/quest/EquipmentOverWindow.h"

#include "ui/quest/QuestScreens.h"

REFLECT(EquipmentOverWindow, HudManagerBase, METHODS(OnHome, OnSmith));

void EquipmentOverWindow::SetCallback(std::function<void()> onHome, std::function<void()> onSmith)
{
    _OnHome = std::move(onHome);
    _OnSmith = std::move(onSmith);
}

void EquipmentOverWindow::Leave(const std::function<void()>& then)
{
    quest_screens::PlayDecide();
    RequestEnd();
    if (then)
        then();
}
