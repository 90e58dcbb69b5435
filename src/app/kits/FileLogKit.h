#pragma once

#include <cstdint>

// The remote-log library's entry points. Nothing leaves the machine: records go straight to a file in the profile,
// without the device id, so there is nothing to buffer, retry or configure from afar.
extern "C"
{
    void SendLogKit_Initialize(const char* appName, const char* envName, const char* deviceID, const char* serverURL);
    void SendLogKit_AddTagSetting_1(const char* tagPattern);
    void SendLogKit_AddTagSetting_2(const char* tagPattern, int32_t bufferLimit, double interval, int32_t retryMax,
                                    int32_t logLevelThreshold);
    void SendLogKit_PostLog(const char* data, const char* tag, int32_t logLevel);
    void SendLogKit_SetDeviceID(const char* deviceID);
    void SendLogKit_SetLogLevelThreshold(const char* tagPattern, int32_t logLevel);
    void SendLogKit_LogClear();
    void SendLogKit_DownloadConfigFile(const char* url);
}
