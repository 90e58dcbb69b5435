/*
 * Wraps the C functions of the device library in C++ types. Strings go in as C pointers, and
 * results come back as owned strings, as optionals where absence matters, or as flags where
 * nonzero means success. Back-key presses take a separate path: a handler component gets them by
 * message or by polling the input, and passes both to one static listener.
 */
#include "app/bridge/DeviceKit.h"

#include "app/kits/DesktopDeviceKit.h"
#include "app/kits/NativeText.h"
#include "engine/input/Input.h"

REFLECT(DeviceKit::HardkeyHandler, engine::Component, METHODS(Hardkey_OnBackKey));

namespace DeviceKit
{
namespace device_kit
{

// Turns absent text into an empty string, for callers that need not tell the two apart.
std::string TakeText(char* text)
{
    return native_text::Take(text).value_or("");
}

OptionalText ReadKey(const char* key)
{
    // Exactly this many characters are copied and no terminator is looked for, so a key that is
    // not null must point to at least 36 readable characters.
    constexpr size_t KeyLength = 36;
    return key ? OptionalText(std::string(key, KeyLength)) : std::nullopt;
}

} // namespace device_kit

void HardkeyHandler::Init(Ref<engine::Node> serviceNode)
{
    if (!serviceNode)
    {
        serviceNode = engine::Node::Create("HardkeyHandler");
        serviceNode->KeepAcrossScenes();
    }
    // A node that already has a handler is left as it is, so repeating Init with the same node
    // neither adds a second one nor registers again.
    if (serviceNode->GetComponent<HardkeyHandler>())
        return;
    serviceNode->AddComponent<HardkeyHandler>();
    // The library is given the node's name, not a pointer, so the node has to keep this name. The
    // method name is likewise listed in REFLECT and must match it.
    devicekit_setHardkeyListener(serviceNode->Name.c_str());
}

void HardkeyHandler::Hardkey_OnBackKey(const std::string&)
{
    // The listener is optional; without one the key press is dropped.
    if (Listener)
        Listener->OnBackKey();
}

void HardkeyHandler::OnFrame()
{
    if (engine::Input::IsBackKeyHeld())
        Hardkey_OnBackKey({});
}

void App::SetAutoSleep(bool active)
{
    devicekit_setAutoSleep(active);
}
std::string App::GetBundleIdentifier()
{
    return device_kit::TakeText(devicekit_getBundleIdentifier());
}
std::string App::GetBundleVersion()
{
    return device_kit::TakeText(devicekit_getBundleVersion());
}
bool App::OpenUrl(const std::string& url)
{
    return devicekit_openUrl(url.c_str()) != 0;
}
bool App::OpenStore(const std::string& appId)
{
    return devicekit_openStore(appId.c_str()) != 0;
}

bool App::LaunchMailer(const std::string& mailto, const std::string& subject, const std::string& body)
{
    return devicekit_launchMailer(mailto.c_str(), subject.c_str(), body.c_str()) != 0;
}

std::string App::GetClientId()
{
    return device_kit::TakeText(devicekit_getClientId());
}
std::string App::GetIdfa()
{
    return device_kit::TakeText(devicekit_getIdfa());
}
void App::SetClipboard(const std::string& text)
{
    devicekit_setClipboard(text.c_str());
}

OptionalText App::GetClipboard()
{
    // The library fills in the handle, and ToString both reads and releases it, so it must not be
    // released again here.
    void* handle = nullptr;
    devicekit_getClipboard(&handle);
    return MarshalSupport::ToString(handle);
}

void App::GetAuthKeys(OptionalText& secretKey, OptionalText& deviceId, const std::string& suffix)
{
    // Both pointers start as null, so a key that the library leaves unset comes back as none
    // rather than as text.
    const char* secret = nullptr;
    const char* device = nullptr;
    devicekit_getAuthKeys(&secret, &device, suffix.c_str());
    secretKey = device_kit::ReadKey(secret);
    deviceId = device_kit::ReadKey(device);
}

void App::SetAuthKeys(const std::string& secretKey, const std::string& deviceId, const std::string& suffix)
{
    devicekit_setAuthKeys(secretKey.c_str(), deviceId.c_str(), suffix.c_str());
}

void App::DeleteAuthKeys(const std::string& suffix)
{
    devicekit_delAuthKeys(suffix.c_str());
}

std::string Path::documentPath()
{
    return device_kit::TakeText(devicekit_documentPath());
}
std::string Path::applicationDataPath()
{
    return device_kit::TakeText(devicekit_applicationDataPath());
}
std::string Path::cachePath()
{
    return device_kit::TakeText(devicekit_cachePath());
}

std::string Sys::GetUserAgent()
{
    return device_kit::TakeText(devicekit_getUserAgent());
}
OptionalText Sys::GetSystemProxyURL()
{
    // Unlike its neighbours, this keeps the optional, so a caller can tell a missing proxy from an
    // empty text.
    return native_text::Take(devicekit_getSystemProxyURL());
}
std::string Sys::GetLanguageLocale()
{
    return device_kit::TakeText(devicekit_getLanguageLocale());
}
uint64_t Sys::GetAvailableMemoryBytes()
{
    return devicekit_getAvailableMemoryBytes();
}
uint64_t Sys::GetAvailableStorageBytes(const std::string&)
{
    return devicekit_getAvailableStorageBytes();
}

// Consumes the handle: the caller must not use it afterwards, since the purge changes just this
// function's own copy of the pointer. Null gives none.
OptionalText MarshalSupport::ToString(void* handle)
{
    if (!handle)
        return std::nullopt;
    const char* data = nullptr;
    int32_t size = 0;
    devicekit_get_rawdata_from_string(handle, &data, &size);
    // The text is copied by its size before the purge, because data belongs to the handle. A size
    // of 0 or less gives none, not an empty string.
    OptionalText text = data && size > 0 ? OptionalText(std::string(data, size)) : std::nullopt;
    devicekit_purge_string(&handle);
    return text;
}

} // namespace DeviceKit
