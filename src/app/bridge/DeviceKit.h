#pragma once

#include "core/Core.h"

#include <optional>

/// The game's access to the device library.
namespace DeviceKit
{

using OptionalText = std::optional<std::string>;

class IHardkeyListener
{
public:
    virtual ~IHardkeyListener() = default;
    virtual void OnBackKey() = 0;
};

/// Passes the back key on to the one listener of the process.
class HardkeyHandler : public engine::Component
{
public:
    static inline Shared<IHardkeyListener> Listener;

    /// Without a node it makes one that survives scene loads.
    static void Init(Ref<engine::Node> serviceNode = nullptr);
    void Hardkey_OnBackKey(const std::string& msg);

protected:
    void OnFrame() override;
};

struct App
{
    struct Hardkey
    {
        static void Init(Ref<engine::Node> serviceNode = nullptr) { HardkeyHandler::Init(serviceNode); }
        static void SetListener(Shared<IHardkeyListener> listener) { HardkeyHandler::Listener = std::move(listener); }
    };

    static void SetAutoSleep(bool active);
    static std::string GetBundleIdentifier();
    static std::string GetBundleVersion();
    /// Only http, https and mailto addresses open.
    static bool OpenUrl(const std::string& url);
    static bool OpenStore(const std::string& appId = GetBundleIdentifier());
    static bool LaunchMailer(const std::string& mailto, const std::string& subject, const std::string& body);
    static std::string GetClientId();
    static std::string GetIdfa();
    static void SetClipboard(const std::string& text);
    /// None when the clipboard is empty.
    static OptionalText GetClipboard();
    static void GetAuthKeys(OptionalText& secretKey, OptionalText& deviceId, const std::string& suffix);
    static void SetAuthKeys(const std::string& secretKey, const std::string& deviceId, const std::string& suffix);
    static void DeleteAuthKeys(const std::string& suffix);
};

struct Path
{
    static std::string documentPath();
    static std::string applicationDataPath();
    static std::string cachePath();
};

struct Sys
{
    static std::string GetUserAgent();
    static OptionalText GetSystemProxyURL();
    static std::string GetLanguageLocale();
    static uint64_t GetAvailableMemoryBytes();
    /// The path makes no difference.
    static uint64_t GetAvailableStorageBytes(const std::string& localPath = {});
};

struct MarshalSupport
{
    /// Reads and releases a string handle of the library's.
    static OptionalText ToString(void* handle);
};

} // namespace DeviceKit

namespace orsk::Device
{

/// The same services as an object.
class DeviceManager : public DeviceKit::App, public DeviceKit::Sys
{
};

} // namespace orsk::Device
