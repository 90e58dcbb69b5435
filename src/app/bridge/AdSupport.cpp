/*
 * Wraps the advertising-id library's C functions in C++ types and logs their three answers once,
 * on the component's first frame.
 */
#include "app/bridge/AdSupport.h"

#include "app/kits/DesktopDeviceKit.h"
#include "app/kits/NativeText.h"

REFLECT(AdSupportKitComponent, engine::Component);

bool orsk::AdSupport::isAdvertisingTrackingEnabled()
{
    // The library answers with a number; anything but zero counts as enabled.
    return AdSupport_isAdvertisingTrackingEnabled() != 0;
}
std::optional<std::string> orsk::AdSupport::getAdvertisingIdentifier()
{
    return native_text::Take(AdSupport_getAdvertisingIdentifier());
}
std::optional<std::string> orsk::AdSupport::getIdentifierForVender()
{
    return native_text::Take(AdSupport_getIdentifierForVender());
}

void AdSupportKitComponent::OnFirstFrame()
{
    Log::Info("isAdvertisingTrackingEnabled {}", orsk::AdSupport::isAdvertisingTrackingEnabled());
    // An absent identifier is logged as empty text.
    Log::Info("getAdvertisingIdentifier {}", orsk::AdSupport::getAdvertisingIdentifier().value_or(""));
    Log::Info("IDFV: {}", orsk::AdSupport::getIdentifierForVender().value_or(""));
}
