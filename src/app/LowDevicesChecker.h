#pragma once

#include <string>

/// Tells whether the device is a low-end one, for which the game chooses lighter settings.
class LowDevicesChecker
{
public:
    static bool IsLowDevices();
    static bool IsLowDevice(const std::string& model, int screenPixels, int memoryMegabytes);
    static bool IsLowResolutionInHome() { return IsLowDevices(); }
    static std::string GetManufacturer();
};
