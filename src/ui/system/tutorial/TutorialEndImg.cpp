/*
 * Shows the welcome picture and, once it is confirmed, either closes or moves on to the low-end
 * device notice. Both ways end in Close, which runs the stored callback.
 */
#include "ui/system/tutorial/TutorialEndImg.h"

#include "app/LowDevicesChecker.h"
#include "core/audio/AudioSystem.h"
#include "ui/system/tutorial/TutorialLogSend.h"

REFLECT(TutorialEndImg, HudManagerBase, FIELDS(Image1), METHODS(OnOK, OnLowDevicesOK));

void TutorialEndImg::RequestStart(std::function<void()> onClose)
{
    if (onClose)
        _OnClose = std::move(onClose);
    Image1->SetActive(true);
    _RequestStart({CanvasType::ROOT, CanvasType::TOP, CanvasType::BG});
}

void TutorialEndImg::OnOK()
{
    TutorialLogSend::Report(*this, "80", "WelcomeClose_push");
    AudioSystem::Instance()->Play("system_decide_01");
    Image1->SetActive(false);
    // On a low-end device the notice replaces the picture's page while ROOT and BG stay open, so
    // the callback waits until OnLowDevicesOK.
    if (LowDevicesChecker::IsLowDevices())
        _RequestStartAndEnd(CanvasType::LOW_DEVICES, CanvasType::TOP);
    else
        Close(CanvasType::TOP);
}

void TutorialEndImg::OnLowDevicesOK()
{
    AudioSystem::Instance()->Play("system_decide_01");
    Close(CanvasType::LOW_DEVICES);
}

void TutorialEndImg::Close(CanvasType page)
{
    _RequestEnd({CanvasType::ROOT, page, CanvasType::BG});
    if (_OnClose)
        _OnClose();
}
