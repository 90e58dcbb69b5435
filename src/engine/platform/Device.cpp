/*
 * Answers questions about the machine from uname, /proc, sysconf, glibc's heap statistics and SDL,
 * asking afresh at each call. HasDesktop decides whether the clipboard and links go to the real
 * desktop or stay within the process. The globals below hold what the process keeps for itself:
 * the substitute clipboard, the last accepted link and the count of vibrations.
 */
#include "engine/platform/Device.h"

#include "engine/platform/Files.h"
#include "engine/platform/Strings.h"

#include <cstdlib>
#include <fstream>
#include <malloc.h>

#include <SDL.h>
#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <sys/utsname.h>
#include <unistd.h>

namespace engine
{
namespace device
{

std::string clipboardWithoutWindow;
std::string lastOpenedUrl;
int vibrations = 0;

// SDL names no driver until its video part is initialised; that counts as no desktop, and the null
// must not reach string_view.
bool HasDesktop()
{
    const char* driver = SDL_GetCurrentVideoDriver();
    return driver && std::string_view(driver) != "offscreen";
}

utsname SystemName()
{
    utsname name{};
    ::uname(&name);
    return name;
}

/// The value of the first line of /proc/cpuinfo that starts with the key, or empty.
std::string CpuInfo(std::string_view key)
{
    std::ifstream file("/proc/cpuinfo");
    for (std::string line; std::getline(file, line);)
    {
        const size_t colon = line.find(':');
        // The key is matched as a prefix. On a machine with several cores the first one listed
        // answers for all.
        if (line.starts_with(key) && colon != line.npos)
            return Trim(line.substr(colon + 1));
    }
    return {};
}

/// Pages of /proc/self/statm: the whole size at 0, the resident part at 1.
int64_t StatmBytes(int column)
{
    // The file counts in pages: 1,000 pages of 4,096 bytes make 4,096,000 bytes. If it cannot be
    // read, both counts stay 0.
    std::ifstream file("/proc/self/statm");
    int64_t pages[2] = {};
    file >> pages[0] >> pages[1];
    return pages[column] * ::sysconf(_SC_PAGESIZE);
}

} // namespace device

std::string Device::Model()
{
    return std::string("PC ") + device::SystemName().machine;
}

std::string Device::Manufacturer()
{
    return "generic";
}

std::string Device::OperatingSystem()
{
    const utsname name = device::SystemName();
    return std::string(name.sysname) + " " + name.release;
}

std::string Device::Locale()
{
    const char* language = std::getenv("LANG");
    // "ja_JP.UTF-8" gives "ja_JP". "C.UTF-8" gives "C", which has no underscore and so falls back
    // to "ja_JP", as an unset LANG does.
    const std::string locale = Split(language ? language : "", '.').front();
    return Contains(locale, "_") ? locale : "ja_JP";
}

std::string Device::NetworkAddress()
{
    ifaddrs* interfaces = nullptr;
    if (::getifaddrs(&interfaces) != 0)
        return {};
    char text[INET_ADDRSTRLEN] = {};
    // Stops at the first address written to text; if none is found, the zeroed buffer gives an
    // empty string.
    for (const ifaddrs* each = interfaces; each && !text[0]; each = each->ifa_next)
    {
        // An interface without an address has a null ifa_addr, so that is tested before the
        // family.
        if (each->ifa_addr && each->ifa_addr->sa_family == AF_INET && !(each->ifa_flags & IFF_LOOPBACK))
            ::inet_ntop(AF_INET, &reinterpret_cast<const sockaddr_in*>(each->ifa_addr)->sin_addr, text, sizeof text);
    }
    ::freeifaddrs(interfaces);
    return text;
}

int Device::MemoryMegabytes()
{
    return SDL_GetSystemRAM();
}

int64_t Device::FreeMemoryBytes()
{
    return ::sysconf(_SC_AVPHYS_PAGES) * ::sysconf(_SC_PAGESIZE);
}

std::string Device::HostName()
{
    return device::SystemName().nodename;
}

std::string Device::ProcessorName()
{
    const std::string name = device::CpuInfo("model name");
    // Where /proc/cpuinfo has no such line, the architecture's name stands in.
    return name.empty() ? device::SystemName().machine : name;
}

int Device::ProcessorMhz()
{
    // atof turns "2400.000" into 2400 and an empty text into 0.
    return static_cast<int>(std::atof(device::CpuInfo("cpu MHz").c_str()));
}

int64_t Device::ProcessResidentBytes()
{
    return device::StatmBytes(1);
}

int64_t Device::ProcessVirtualBytes()
{
    return device::StatmBytes(0);
}

int64_t Device::HeapReservedBytes()
{
    const struct mallinfo2 info = ::mallinfo2();
    // arena covers the heap proper and hblkhd the large blocks mapped on their own. Those are in
    // use as a whole, so HeapUsedBytes adds them too.
    return static_cast<int64_t>(info.arena + info.hblkhd);
}

int64_t Device::HeapUsedBytes()
{
    const struct mallinfo2 info = ::mallinfo2();
    return static_cast<int64_t>(info.uordblks + info.hblkhd);
}

void Device::TrimHeap()
{
    ::malloc_trim(0);
}

int64_t Device::FreeStorageBytes()
{
    std::error_code error;
    // The folder must exist before its disk can be asked for space. The next call overwrites this
    // error, so a failure here shows only if the query fails as well.
    std::filesystem::create_directories(ProfileFolder(), error);
    const std::filesystem::space_info space = std::filesystem::space(ProfileFolder(), error);
    return error ? 0 : static_cast<int64_t>(space.available);
}

std::string Device::Clipboard()
{
    if (!device::HasDesktop())
        return device::clipboardWithoutWindow;
    // SDL allocates this buffer, so it is copied and then returned through SDL_free.
    char* owned = SDL_GetClipboardText();
    std::string text = owned;
    SDL_free(owned);
    return text;
}

void Device::SetClipboard(const std::string& text)
{
    if (device::HasDesktop())
        SDL_SetClipboardText(text.c_str());
    else
        device::clipboardWithoutWindow = text;
}

bool Device::OpenUrl(const std::string& url)
{
    const std::string lower = ToLower(url);
    if (!lower.starts_with("http://") && !lower.starts_with("https://") && !lower.starts_with("mailto:"))
        return false;
    // Recorded before opening, so it is kept even when the desktop fails to open it.
    device::lastOpenedUrl = url;
    return !device::HasDesktop() || SDL_OpenURL(url.c_str()) == 0;
}

std::string Device::LastOpenedUrl()
{
    return device::lastOpenedUrl;
}

void Device::Vibrate()
{
    ++device::vibrations;
}

int Device::Vibrations()
{
    return device::vibrations;
}

} // namespace engine
