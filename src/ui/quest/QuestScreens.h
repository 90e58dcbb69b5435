#pragma once

#include "core/Core.h"
#include "net/api/UserDataSystem.h"

class Dialog;
class MasterDataSystem;
class UserDataUser;

/// What the quest screens have in common.
namespace quest_screens
{
Ref<UserDataSystem> Users();
UserDataUser& User();
MasterDataSystem& Master();
Ref<Dialog> SharedDialog();

void PlaySound(const std::string& bank);
inline void PlayDecide()
{
    PlaySound("system_decide_01");
}
inline void PlayCancel()
{
    PlaySound("system_cancel_01");
}
void StopMusic(std::initializer_list<const char*> banks);

void ShowSpinner(bool isShown);
void BlockButtons(bool isBlocked);
/// Shows the spinner until a request that was just queued, and whatever it goes on to ask, is answered.
engine::Task Fetch(UserDataSystem::Outcome request);
/// Holds the loading sign up over a covered screen for as long as it lives.
class LoadingSign
{
public:
    LoadingSign();
    ~LoadingSign();
    LoadingSign(const LoadingSign&) = delete;
    LoadingSign& operator=(const LoadingSign&) = delete;
};
/// Fades out and goes back to the title.
engine::Task Relaunch();

void DestroyChildren(const Ref<engine::Node>& parent);
} // namespace quest_screens
