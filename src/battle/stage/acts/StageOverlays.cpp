/*
 * Passes the stage flow's requests on to the overlays held by the one CommonHudManager and keeps
 * no state of its own. Starting an overlay and learning that it has finished are separate steps:
 * the caller polls the matching query, or hands over a callback where the function takes one.
 */
#include "battle/stage/acts/StageOverlays.h"

#include "ui/framework/overlays/CommonHudManager.h"
#include "ui/framework/overlays/Dialog.h"
#include "ui/framework/overlays/Fader.h"
#include "ui/framework/overlays/Flasher.h"
#include "ui/framework/overlays/Notification.h"
#include "ui/framework/overlays/TipsMenu.h"
#include "ui/system/conversation/ConversationMenu.h"

namespace StageOverlays
{
// Dereferenced unchecked, so the manager must exist before anything here is called.
static CommonHudManager& Overlays()
{
    return *CommonHudManager::Instance();
}

void FadeIn(float seconds)
{
    Overlays().Fader()->RequestEnd(seconds);
}

void FadeOut()
{
    Overlays().Fader()->RequestStart();
}

bool IsFadedOut()
{
    return Overlays().Fader()->IsFadeOuted();
}

void Flash()
{
    Overlays().Flasher()->RequestStart();
}

void CloseTips()
{
    // With no tips menu there is nothing to close.
    if (Overlays().Tips())
        Overlays().Tips()->RequestEnd();
}

void ShowNotice(const std::string& text)
{
    Overlays().Notification()->RequestStart(text);
}

void HideNotice()
{
    Overlays().Notification()->RequestEnd();
}

bool IsNoticeBusy()
{
    return Overlays().Notification()->IsBusy();
}

void ShowDialog(const std::string& title, const std::string& message, std::function<void()> onClosed)
{
    // The overlay takes the message first and the title last, the reverse of this function's
    // order.
    Overlays().Dialog()->RequestStart(message, false, std::move(onClosed), {}, title);
}

bool IsDialogBusy()
{
    return Overlays().Dialog()->IsBusy();
}

void PlayConversation(int id, std::function<void()> onStart, std::function<void()> onEnd)
{
    Overlays().ConversationMenu()->RequestStart(id, std::move(onStart), std::move(onEnd));
}
} // namespace StageOverlays
