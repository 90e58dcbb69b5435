/*
 * Opens a small window that leads to the store page and reports its closing through a callback
 * held from RequestStart until OnClose.
 */
#include "ui/system/review/UserThankyouMenu.h"

#include "app/overlay/WebWindow.h"
#include "core/audio/AudioSystem.h"
#include "masterdata/MasterDataSystem.h"
#include "masterdata/tables/TextTables.h"
#include "ui/framework/overlays/CommonHudManager.h"

REFLECT(UserThankyouMenu, HudManagerBase, METHODS(OnReview, OnClose));

void UserThankyouMenu::RequestStart(std::function<void()> onClose)
{
    AudioSystem::Instance()->Play("system_cancel_01");
    _OnClose = std::move(onClose);
    _RequestStart({CanvasType::ROOT, CanvasType::TOP});
}

// The window stays open behind the web prompt, and the close callback is not touched.
void UserThankyouMenu::OnReview()
{
    AudioSystem::Instance()->Play("system_cancel_01");
    const auto link = MasterDataSystem::Instance()->GetLinkDataByLinkType(LINK_TYPE::REVIEW_SITE_ANDROID);
    if (!link)
    {
        Log::Warning("No store page is linked for a review.");
        return;
    }
    CommonHudManager::Instance()->WebWindow()->RequestStart(link->url, WebWindow::CallType::External, "レビューする",
                                                            "外部Webに移動します", "");
}

void UserThankyouMenu::OnClose()
{
    AudioSystem::Instance()->Play("system_cancel_01");
    // Emptied before the call, so a second close finds nothing to run and a callback that calls
    // RequestStart does not have its new one wiped.
    if (const auto onClose = std::exchange(_OnClose, nullptr))
        onClose();
    RequestEnd();
}
