#include "app/kits/DesktopDeviceKit.h"

#include "app/kits/KitStorage.h"
#include "app/kits/NativeText.h"
#include "core/GameVersion.h"
#include "engine/object/Log.h"
#include "engine/platform/Device.h"
#include "engine/platform/Files.h"
#include "engine/platform/Strings.h"

namespace desktop_device_kit
{

constexpr const char* BundleIdentifier = "jp.velmar.vantorin";
/// What a device reports when it may not be tracked.
constexpr const char* NoAdvertisingId = "00000000-0000-0000-0000-000000000000";
constexpr const char* KeyStore = "keys";
constexpr size_t KeyLength = 36;

engine::Json lentKeys;

const char* LendKey(const char* name)
{
    const std::string& key = lentKeys[name].AsString();
    return key.size() == KeyLength ? key.c_str() : nullptr;
}

} // namespace desktop_device_kit

void devicekit_setAutoSleep(int32_t active)
{
    engine::Application::PreventSleep = active == 0;
}
char* devicekit_getBundleIdentifier()
{
    return native_text::Give(desktop_device_kit::BundleIdentifier);
}
char* devicekit_getBundleVersion()
{
    return native_text::Give(GameVersion);
}
int32_t devicekit_openUrl(const char* url)
{
    return url && engine::Device::OpenUrl(url);
}

int32_t devicekit_openStore(const char* appId)
{
    engine::Log::Info("There is no application store to show {} in.", appId);
    return false;
}

int32_t devicekit_launchMailer(const char* mailto, const char* subject, const char* body)
{
    using engine::EscapeUrl;
    return engine::Device::OpenUrl(engine::Format("mailto:{}?subject={}&body={}",
                                                  engine::ReplaceAll(EscapeUrl(mailto), "%40", "@"), EscapeUrl(subject),
                                                  EscapeUrl(body)));
}

char* devicekit_getClientId()
{
    return native_text::Give(kit_storage::InstallationId("client"));
}
char* devicekit_getIdfa()
{
    return AdSupport_getAdvertisingIdentifier();
}
void devicekit_setClipboard(const char* text)
{
    engine::Device::SetClipboard(text ? text : "");
}
void devicekit_getClipboard(void** handle)
{
    *handle = native_text::Give(engine::Device::Clipboard());
}

void devicekit_get_rawdata_from_string(void* handle, const char** data, int32_t* size)
{
    *data = static_cast<const char*>(handle);
    *size = static_cast<int32_t>(std::strlen(*data));
}

void devicekit_purge_string(void** handle)
{
    std::free(*handle);
    *handle = nullptr;
}

void devicekit_getAuthKeys(const char** secretKey, const char** deviceId, const char* suffix)
{
    using namespace desktop_device_kit;
    lentKeys = kit_storage::Read(KeyStore)[suffix];
    *secretKey = LendKey("secretKey");
    *deviceId = LendKey("deviceId");
}

void devicekit_setAuthKeys(const char* secretKey, const char* deviceId, const char* suffix)
{
    using desktop_device_kit::KeyStore;
    kit_storage::Write(KeyStore, kit_storage::Read(KeyStore).Set(
                                     suffix, engine::Json().Set("secretKey", secretKey).Set("deviceId", deviceId)));
}

void devicekit_delAuthKeys(const char* suffix)
{
    using desktop_device_kit::KeyStore;
    kit_storage::Write(KeyStore, kit_storage::Read(KeyStore).Set(suffix, nullptr));
}

void devicekit_setHardkeyListener(const char* nodeName)
{
    engine::Log::Info("{} hears the back key through the keyboard; a desktop has no other.", nodeName);
}

char* devicekit_documentPath()
{
    return native_text::Give(engine::ProfileFolder());
}
char* devicekit_applicationDataPath()
{
    return native_text::Give(engine::ProfileFolder());
}
char* devicekit_cachePath()
{
    return native_text::Give(engine::ProfileFolder() / "cache");
}

char* devicekit_getUserAgent()
{
    return native_text::Give(engine::Format("Vantorin/{} ({}; {})", GameVersion, engine::Device::OperatingSystem(),
                                            engine::Device::Model()));
}

char* devicekit_getSystemProxyURL()
{
    const char* proxy = std::getenv("http_proxy");
    return proxy ? native_text::Give(proxy) : nullptr;
}

char* devicekit_getLanguageLocale()
{
    return native_text::Give(engine::Device::Locale());
}
uint64_t devicekit_getAvailableMemoryBytes()
{
    return engine::Device::FreeMemoryBytes();
}
uint64_t devicekit_getAvailableStorageBytes()
{
    return engine::Device::FreeStorageBytes();
}

int32_t AdSupport_isAdvertisingTrackingEnabled()
{
    return false;
}
char* AdSupport_getAdvertisingIdentifier()
{
    return native_text::Give(desktop_device_kit::NoAdvertisingId);
}
char* AdSupport_getIdentifierForVender()
{
    return native_text::Give(kit_storage::InstallationId("vendor"));
}
