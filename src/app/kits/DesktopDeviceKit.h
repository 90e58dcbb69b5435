#pragma once

#include <cstdint>

// The device and advertising-id libraries' entry points, served from the desktop. Text results are on the C heap.
extern "C"
{
    void devicekit_setAutoSleep(int32_t active);
    char* devicekit_getBundleIdentifier();
    char* devicekit_getBundleVersion();
    int32_t devicekit_openUrl(const char* url);
    int32_t devicekit_openStore(const char* appId);
    int32_t devicekit_launchMailer(const char* mailto, const char* subject, const char* body);
    char* devicekit_getClientId();
    char* devicekit_getIdfa();
    void devicekit_setClipboard(const char* text);
    void devicekit_getClipboard(void** handle);
    void devicekit_get_rawdata_from_string(void* handle, const char** data, int32_t* size);
    void devicekit_purge_string(void** handle);
    /// Each key is 36 characters that stay the kit's, or null.
    void devicekit_getAuthKeys(const char** secretKey, const char** deviceId, const char* suffix);
    void devicekit_setAuthKeys(const char* secretKey, const char* deviceId, const char* suffix);
    void devicekit_delAuthKeys(const char* suffix);
    void devicekit_setHardkeyListener(const char* nodeName);
    char* devicekit_documentPath();
    char* devicekit_applicationDataPath();
    char* devicekit_cachePath();
    char* devicekit_getUserAgent();
    char* devicekit_getSystemProxyURL();
    char* devicekit_getLanguageLocale();
    uint64_t devicekit_getAvailableMemoryBytes();
    uint64_t devicekit_getAvailableStorageBytes();

    int32_t AdSupport_isAdvertisingTrackingEnabled();
    char* AdSupport_getAdvertisingIdentifier();
    char* AdSupport_getIdentifierForVender();
}
