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
bool IsLoadingScreenUp();
/// Puts the loading sign up over the panel that hides the arena while the next stage is made ready behind it.
void ShowLoadingScreen();
/// Takes the loading sign away, once the arena is there to be uncovered.
void CloseLoadingScreen();

void ShowNotice(const std::string& text);
void HideNotice();
bool IsNoticeBusy();
/// A dialog that can only be acknowledged.
void ShowDialog(const std::string& title, const std::string& message, std::function<void()> onClosed = {});
bool IsDialogBusy();
void PlayConversation(int id, std::function<void()> onStart, std::function<void()> onEnd);
} // namespace StageOverlays
