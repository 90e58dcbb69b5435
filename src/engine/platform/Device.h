#pragma once

#include <cstdint>
#include <string>

namespace engine
{

/// Facts about the machine, and the few services of its desktop that the game uses.
class Device
{
public:
    static std::string Model();
    static std::string Manufacturer();
    static std::string OperatingSystem();
    /// Such as "ja_JP".
    static std::string Locale();
    /// The IPv4 address on a local network; empty without one.
    static std::string NetworkAddress();
    static int MemoryMegabytes();
    static int64_t FreeMemoryBytes();
    /// On the disk that holds the profile.
    static int64_t FreeStorageBytes();
    /// The name that the machine's owner gave it.
    static std::string HostName();
    /// The processor's model name and its clock in MHz, 0 where the system does not tell.
    static std::string ProcessorName();
    static int ProcessorMhz();

    /// This process's own memory: what it holds in RAM, its whole address space, and what its heap holds from the
    /// system and has handed out.
    static int64_t ProcessResidentBytes();
    static int64_t ProcessVirtualBytes();
    static int64_t HeapReservedBytes();
    static int64_t HeapUsedBytes();
    /// Hands the heap's free memory back to the system.
    static void TrimHeap();

    static std::string Clipboard();
    static void SetClipboard(const std::string& text);

    /// Hands an http, https or mailto address to the desktop; any other is refused. Without a window nothing opens.
    static bool OpenUrl(const std::string& url);
    /// The last address that OpenUrl accepted, so that a run without a window can tell what it would have shown.
    static std::string LastOpenedUrl();

    /// Buzzes the device once. A desktop has no motor to buzz, so it only counts the requests, and a run can tell how
    /// often the game asked.
    static void Vibrate();
    static int Vibrations();
};

/// What the game asks of the main loop.
struct Application
{
    static constexpr int Unlimited = -1;

    /// Frames per second. Without a window it sets the length of a virtual frame.
    static inline int TargetFrameRate = Unlimited;
    /// Display refreshes per frame; 0 leaves the pace to TargetFrameRate.
    static inline int VSyncCount = 1;
    static inline bool PreventSleep = false;
    /// Ends the main loop after this frame.
    static inline bool IsQuitRequested = false;
};

} // namespace engine
