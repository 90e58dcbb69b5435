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
    /// Not called yet: a phone build that listens for the back key would call this.
    static void Init(Ref<engine::Node> serviceNode = nullptr);
    void Hardkey_OnBackKey(const std::string& msg);

protected:
    void OnFrame() override;
};

struct App
{
    struct Hardkey
    {
        /// Not called yet: a phone build that listens for the back key would call this.
        static void Init(Ref<engine::Node> serviceNode = nullptr) { HardkeyHandler::Init(serviceNode); }
        /// Not called yet: a phone build's back-key bridge would register here.
        static void SetListener(Shared<IHardkeyListener> listener) { HardkeyHandler::Listener = std::move(listener); }
    };

    /// Not called yet: a phone build that keeps the screen awake in battle would call this.
    static void SetAutoSleep(bool active);
    static std::string GetBundleIdentifier();
    /// Not called yet: the title screen's version line on a phone build would read this.
    static std::string GetBundleVersion();
    /// Only http, https and mailto addresses open.
    static bool OpenUrl(const std::string& url);
    static bool OpenStore(const std::string& appId = GetBundleIdentifier());
    /// Not called yet: a support entry that writes a mail would call this.
    static bool LaunchMailer(const std::string& mailto, const std::string& subject, const std::string& body);
    /// Not called yet: a phone build that names its device to the server would read this.
    static std::string GetClientId();
    /// Not called yet: an advertising report on an iOS build would read this.
    static std::string GetIdfa();
    /// Not called yet: a button that copies a code for the player would call this.
    static void SetClipboard(const std::string& text);
    /// None when the clipboard is empty.
    /// Not called yet: an entry field that pastes a code would read this.
    static OptionalText GetClipboard();
    /// Not called yet: a phone build that keeps its login in the platform's key store would read this.
    static void GetAuthKeys(OptionalText& secretKey, OptionalText& deviceId, const std::string& suffix);
    /// Not called yet: a phone build that keeps its login in the platform's key store would write this.
    static void SetAuthKeys(const std::string& secretKey, const std::string& deviceId, const std::string& suffix);
    /// Not called yet: a phone build that keeps its login in the platform's key store would clear this.
    static void DeleteAuthKeys(const std::string& suffix);
};

struct Path
{
    /// Not called yet: a phone build that keeps files in its documents folder would read this.
    static std::string documentPath();
    /// Not called yet: a phone build that keeps files in its data folder would read this.
    static std::string applicationDataPath();
    static std::string cachePath();
};

struct Sys
{
    static std::string GetUserAgent();
    /// Not called yet: a request layer that honours the system's proxy would read this.
    static OptionalText GetSystemProxyURL();
    /// Not called yet: a choice of language by the device's locale would read this.
    static std::string GetLanguageLocale();
    /// Not called yet: a bundle cache that trims itself on a low-memory device would read this.
    static uint64_t GetAvailableMemoryBytes();
    /// The path makes no difference.
    /// Not called yet: a download that first checks for free space would read this.
    static uint64_t GetAvailableStorageBytes(const std::string& localPath = {});
};

struct MarshalSupport
{
    /// Reads and releases a string handle of the library's.
    /// Not called yet: a native call that answers with a string handle would read it with this.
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
