#pragma once

#include <functional>
#include <string>

/// The shared overlays, as far as the stage flow uses them.
namespace StageOverlays
{
void FadeIn(float seconds);
void FadeOut();
bool IsFadedOut();
void Flash();
void CloseTips();

void ShowNotice(const std::string& text);
void HideNotice();
bool IsNoticeBusy();
/// A dialog that can only be acknowledged.
void ShowDialog(const std::string& title, const std::string& message, std::function<void()> onClosed = {});
bool IsDialogBusy();
void PlayConversation(int id, std::function<void()> onStart, std::function<void()> onEnd);
} // namespace StageOverlays
