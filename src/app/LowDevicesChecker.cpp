/*
 * Sorts devices by two independent tests: an exact model name in a fixed list, or a large screen
 * paired with little memory. IsLowDevices feeds the figures of the running device into
 * IsLowDevice, which depends on nothing but its arguments and so can be tried with any device's
 * figures.
 */
#include "app/LowDevicesChecker.h"

#include "engine/platform/Device.h"
#include "engine/platform/Screen.h"

#include <algorithm>
#include <string_view>

namespace low_devices_checker
{

// That is 1,382,400 pixels in all, compared with the screen's area and not its sides: 1920 x 1080
// (2,073,600) counts as large, 1280 x 720 (921,600) does not.
constexpr int LargeScreenPixels = 1280 * 1080;
/// A smaller figure is a misreport.
constexpr int MinMemoryMegabytes = 100;
// Inclusive, so 2048 still counts as little memory and 2049 does not.
constexpr int MaxMemoryMegabytes = 2048;

// clang-format off
constexpr std::string_view LowDevice[] = {
    "LGE Nexus 5", "Sony SOL26", "ASUS_Z00AD", "ASUS ZenFone 2", "ASUS ZenFone 2E", "Zenfone5", "Z00D", "ASUS_Z01BDA",
    "ASUS_Z01BD", "ASUS_Z01BDC", "ASUS_Z01BS", "FUJITSU F-01H", "FUJITSU F-02G", "FUJITSU F-03G", "F-01F", "F-01J",
    "F-02F", "F-02H", "F-03F", "F-03H", "F-04F", "F-05F", "F-09E", "HTC HTL23", "HTC Butterfly 2", "HTC_B810x",
    "HTC Desire 10 pro", "HTC_D10i", "HTC 2PYA3", "HTC 0PFH2", "HTC Desire EYE", "HTC_M910x", "HTC 0PFH11",
    "HTC 0PK71", "HTC M9pt", "HTC One M9PLUS", "HTC_M9pw", "HTC 2PRG100", "HTC One S9", "HTC_S9u", "HTC HTV31",
    "HUAWEI d-01H", "HUAWEI BLL-L21", "HUAWEI BLL-L22", "HUAWEI KII-L03", "HUAWEI KII-L05", "HUAWEI KII-L21",
    "HUAWEI KII-L22", "HUAWEI KII-L23", "HUAWEI KII-L33", "403HW", "CNPC Security Pad S1", "HUAWEI MediaPad M1 8.0",
    "MediaPad M1 8.0", "MediaPad M1 8.0 (LTE)", "MediaPad M1 8.0 (WIFI)", "S8-303L", "S8-303LT", "S8-306L",
    "FDR-A01L", "FDR-A01w", "FDR-A03L", "BGO-DL09", "BGO-L03", "JDN-AL00", "JDN-L01", "JDN-W09", "7D-501u",
    "MediaPad X1", "MediaPad X1 7.0", "X1 7.0", "PLK-AL10", "PLK-CL00", "PLK-L01", "PLK-TL00", "PLK-TL01H",
    "PLK-UL00", "ATH-AL00", "605HW", "606HW", "FDR-A05L", "HUAWEI MT7-CL00", "HUAWEI MT7-J1", "HUAWEI MT7-L09",
    "HUAWEI MT7-TL00", "HUAWEI MT7-TL10", "HUAWEI MT7-UL00", "HUAWEI NXT-AL10", "HUAWEI NXT-CL00", "HUAWEI NXT-DL00",
    "HUAWEI NXT-L09", "HUAWEI NXT-L29", "HUAWEI NXT-TL00", "HUAWEI NXT-TL00B", "HUAWEI CRR-CL00", "HUAWEI CRR-CL20",
    "HUAWEI CRR-L09", "HUAWEI CRR-TL00", "HUAWEI CRR-UL00", "HUAWEI CRR-UL20", "HUAWEI GRA-CL00", "HUAWEI GRA-CL10",
    "HUAWEI GRA-L09", "HUAWEI GRA-TL00", "HUAWEI GRA-UL00", "HUAWEI GRA-UL10", "503HW", "ALE-L02", "ALE-L21",
    "ALE-L23", "Autana LTE", "HUAWEI ALE-CL00", "HUAWEI ALE-L04", "KYOCERA KYT31", "KYOCERA KYV32", "KYOCERA KYV36",
    "KYOCERA KYV37", "KYY24", "KYV35", "KYY23", "KYV34", "KYV38", "KYV31", "KYV37", "LGE DM-01G", "LGE DM-02H",
    "LGE LGT32", "LGE LGV31", "LGV33", "LGK500J", "LGE Nexus 5X", "motorola Nexus 6", "Nexus 6P", "SC-01G",
    "samsung SC-02F", "samsung SC-02G", "samsung SC-03G", "samsung SC-04F", "samsung SCT21", "SCV32", "SCL23",
    "SHARP 403SH", "402SH", "SH-02J", "SH-04G", "SHT22", "SH-06F", "SHL24", "SH-02F", "SHL25", "SHV31", "SHV32",
    "SHV33", "SHV38", "SH-M01", "SH-M02", "SH-M02-EVA20", "SH-RM02", "SHV35", "SHV37", "SHARP 503SH", "SHARP DM-01H",
    "DM-01J", "SH-02G", "SH-05F", "304SH", "603SH", "SH-01G", "SH-01H", "SH-04H", "Sony 401SO", "SO-01G",
    "Sony SO-02G", "Sony SO-03F", "SO-03H", "Sony SO-04F", "Sony SO-04G", "Sony SO-05F", "Sony SOL25", "JCI VA-10J",
    "ZTE MO-01J", "AXON 7 mini", "Blade V6", "BLADE V7", "BLADE V8", "ZTE BLADE V7 LITE", "ZTE BLADE V7 PLUS",
    "ZTE Blade V580", "ZTE Blade V6 Plus", "ZTE Blade V770",
};
// clang-format on

} // namespace low_devices_checker

bool LowDevicesChecker::IsLowDevices()
{
    // The product is the same whichever way the device is turned.
    return IsLowDevice(engine::Device::Model(), engine::Screen::Width * engine::Screen::Height,
                       engine::Device::MemoryMegabytes());
}

bool LowDevicesChecker::IsLowDevice(const std::string& model, int screenPixels, int memoryMegabytes)
{
    using namespace low_devices_checker;
    // The name must match a whole entry, case included: "HUAWEI KII-L21" is found, "KII-L21" alone
    // is not, which is why some models are listed both with and without their maker. A listed
    // model is low whatever its screen and memory. For an unlisted one at 1920 x 1080, 2048 MB
    // gives true, 3072 MB gives false, and 50 MB gives false too, because a misreport must not
    // decide. At 1280 x 720 even 1024 MB gives false.
    return std::ranges::count(LowDevice, model) > 0 ||
           (screenPixels >= LargeScreenPixels && memoryMegabytes >= MinMemoryMegabytes &&
            memoryMegabytes <= MaxMemoryMegabytes);
}

std::string LowDevicesChecker::GetManufacturer()
{
    const std::string manufacturer = engine::Device::Manufacturer();
    // Callers get a non-empty text even when the device reports no maker.
    return manufacturer.empty() ? "Unknown" : manufacturer;
}
