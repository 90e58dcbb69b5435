/*
 * Starts a crash reporter at creation, then keeps its user id and screenshot permission current
 * from the frame step; Disable stops both.
 */
#include "app/bridge/CrashReportComponent.h"

#include "app/kits/LocalCrashReporter.h"
#include "engine/platform/Device.h"
#include "net/api/UserDataSystem.h"
#include "userdata/UserDataUser.h"

REFLECT(CrashReportComponent, engine::Component, FIELDS(Disable, ScreenshotUpdateSpan));

void CrashReportComponent::OnCreated()
{
    if (Disable)
        return;
    _Behaviour = GetComponent<LocalCrashReporter>();
    _Behaviour->Initialize();
    Log::Info("The crash reporter is initialised.");
}

void CrashReportComponent::OnFrame()
{
    if (Disable)
        return;
    FollowPlayer();
    if (ScreenshotUpdateSpan != 0.0f)
        FollowNetwork();
}

void CrashReportComponent::FollowPlayer()
{
    // The copy is made when validity changes, so the id is written once as the user data becomes
    // valid and emptied once as it becomes invalid.
    const Ref<UserDataSystem> userData = UserDataSystem::Instance();
    if (!userData || userData->IsUserDataValid() == _IsUserIdSet)
        return;
    _IsUserIdSet = userData->IsUserDataValid();
    _Behaviour->UserId = _IsUserIdSet ? userData->GetUserData()->player->id : std::string();
}

void CrashReportComponent::FollowNetwork()
{
    // The timer starts at 0, so the first frame with time elapsed looks at once; with a span of 5
    // the next look follows about 5 seconds later.
    _ScreenshotUpdateTimer -= engine::Time::Delta();
    if (_ScreenshotUpdateTimer >= 0.0f)
        return;
    _ScreenshotUpdateTimer = ScreenshotUpdateSpan;
    _Behaviour->AreScreenshotsAllowed = !engine::Device::NetworkAddress().empty();
}
