/*
 * Shows facts about the device, the build and the running process, and offers commands that write
 * their findings to the log. OnCreated fills in the values that are read once and binds the
 * buttons, while OnFrame rebuilds the changing lines and has MeasureFrame average the frame rate.
 * The usage commands gather loaded assets or live scene nodes, put a count into a field and log a
 * sorted list. The cache commands both take their files from TopLevelFiles, so listing and
 * deleting follow the same rule.
 */
#include "debug/panels/SystemInfoViewer.h"

#include "app/GameDateTimeSystem.h"
#include "app/LowDevicesChecker.h"
#include "app/bridge/DeviceKit.h"
#include "core/GameVersion.h"
#include "engine/assets/Assets.h"
#include "engine/assets/PackedContent.h"
#include "engine/math/Scalar.h"
#include "engine/object/ClassInfo.h"
#include "engine/object/Log.h"
#include "engine/platform/DateTime.h"
#include "engine/platform/Device.h"
#include "engine/platform/Files.h"
#include "engine/platform/Screen.h"
#include "engine/platform/TextFormat.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Texture.h"
#include "engine/render/Window.h"
#include "engine/scene/Time.h"
#include "engine/scene/World.h"
#include "engine/ui/Sprite.h"
#include "net/api/NewAuthSystem.h"

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <fmt/format.h>

REFLECT(SystemInfoViewer, DebugMenuPanelBase,
        FIELDS(Fps, AllocatedMemory, ReservedMemory, HeapSize, HeapUsed, Resolution, Dpi, EngineVersion, OS, UserAgent,
               DeviceName, DeviceModel, Manufacturer, Processor, ProcessorFreq, SystemMemory, GraphicsVersion,
               GraphicsDevice, GraphicsMemory, AppVersion, DlcVersion, Textures, UnusedTextures, LargestTexture,
               UpdateTextureUsage, Materials, UpdateMaterialUsage, Meshes, UpdateMeshUsage, Objects, UpdateObjectUsage,
               UpdateSpriteUsage, UpdateBehaviourUsage, UnloadUnusedAssets, DateTime, DateTimeja_JP, DataPath,
               PersistentPath, StreamingPath, CachePath, LogCacheFiles, DeleteCacheFiles, QuitNow));

namespace system_info_viewer
{
constexpr float MeasuringPeriod = 1.0f;
constexpr const char* EngineLabel = "Engine : ";
/// The engine under the game is built with it, so it carries the game's version.
constexpr const char* EngineName = "Vantorin engine ";

std::string Grouped(int64_t number)
{
    // The pattern separates thousands and keeps at least one digit: 1234567 becomes 1,234,567 and
    // 0 stays 0 instead of an empty text.
    return engine::FormatNumber(number, "#,0");
}

/// The device's clock in its own time zone.
engine::DateTime LocalNow()
{
    const engine::DateTime utc = engine::WallClock::UtcNow();
    const std::time_t seconds = utc.ToUnixSeconds();
    std::tm local{};
    ::localtime_r(&seconds, &local);
    // tm_gmtoff is the offset east of UTC in seconds, including daylight saving at that moment:
    // 32400 for Japan moves the time on by nine hours. The result is meant for display, as its
    // value is no longer a UTC time.
    return utc + engine::TimeSpan::FromSeconds(static_cast<double>(local.tm_gmtoff));
}

/// Every scene object of the live trees, parents before their children.
void EachNode(const Ref<engine::Node>& node, const std::function<void(const Ref<engine::Node>&)>& visit)
{
    visit(node);
    for (const Ref<engine::Node>& child : node->Children())
        EachNode(child, visit);
}

// Collects the nodes into a list first, so that callers loop over references of their own and not
// over the tree.
std::vector<Ref<engine::Node>> LiveNodes()
{
    std::vector<Ref<engine::Node>> nodes;
    for (const Ref<engine::Node>& root : engine::World::Get().Roots)
        EachNode(root, [&](const Ref<engine::Node>& node) { nodes.push_back(node); });
    return nodes;
}

/// The regular files directly inside the folder, in name order; none when it does not exist.
std::vector<std::filesystem::path> TopLevelFiles(const std::filesystem::path& folder)
{
    std::vector<std::filesystem::path> files;
    std::error_code error;
    // With the error code overload, a missing or unreadable folder gives an iterator that is
    // already at its end, so the loop is skipped and the list stays empty instead of an exception
    // being thrown.
    for (const auto& entry : std::filesystem::directory_iterator(folder, error))
    {
        if (entry.is_regular_file(error))
            files.push_back(entry.path());
    }
    // A directory is read in no particular order; sorting makes the log come out the same way each
    // time.
    std::ranges::sort(files);
    return files;
}
} // namespace system_info_viewer

void SystemInfoViewer::OnCreated()
{
    using namespace system_info_viewer;
    DebugMenuPanelBase::OnCreated();
    SetName("Info");
    SetWindowSize({0.5f, 0.5f});
    SetAttribute("OS", {.Header = "Device"});
    SetAttribute("AppVersion", {.Header = "Build"});
    SetAttribute("DlcVersion", {.Header = "AssetBundle"});
    SetAttribute("Textures", {.Header = "Debug"});
    SetAttribute("DateTime", {.Header = "Time"});
    SetAttribute("DataPath", {.Header = "Path"});
    SetAttribute("QuitNow", {.Header = "Other"});

    // The values from here to the paths are read once, when the panel is created. Anything that
    // can change during a run belongs in OnFrame.
    EngineVersion = std::string(EngineLabel) + EngineName + GameVersion;
    OS = "OS : " + engine::Device::OperatingSystem();
    UserAgent = "UserAgent : " + DeviceKit::Sys::GetUserAgent();
    DeviceName = "Name : " + engine::Device::HostName();
    DeviceModel = "Model : " + engine::Device::Model();
    Manufacturer = "Manufacturer: " + LowDevicesChecker::GetManufacturer();
    Processor = "Processor : " + engine::Device::ProcessorName();
    ProcessorFreq = fmt::format("ProcessorFreq : {}MHz", engine::Device::ProcessorMhz());
    SystemMemory = "SystemMemory : " + Grouped(engine::Device::MemoryMegabytes()) + " MB";
    // A run without a window has no drawing context to ask.
    const engine::Window* window = engine::Window::Current();
    GraphicsVersion = "Graphics : " + (window ? window->GraphicsVersion() : std::string("none"));
    GraphicsDevice = "GraphicsDevice : " + (window ? window->GraphicsDevice() : std::string("none"));
    // The driver shares the system's memory and reports no size of its own.
    GraphicsMemory = "GraphicsMemory : " + Grouped(0) + " MB";
    DataPath = engine::ProgramFolder().string();
    PersistentPath = engine::ProfileFolder().string();
    StreamingPath = engine::PackedContentFolder().string();
    CachePath = DeviceKit::Path::cachePath();

    // The member pointer is copied into the inner lambda, since bind's own parameter does not last
    // until the button is pressed.
    const auto bind = [this](DebugAction& action, void (SystemInfoViewer::*handler)()) {
        action.Invoke = [this, handler] { (this->*handler)(); };
    };
    bind(UpdateTextureUsage, &SystemInfoViewer::_UpdateTextureUsage);
    bind(UpdateMaterialUsage, &SystemInfoViewer::_UpdateMaterialUsage);
    bind(UpdateMeshUsage, &SystemInfoViewer::_UpdateMeshUsage);
    bind(UpdateObjectUsage, &SystemInfoViewer::_UpdateObjectUsage);
    bind(UpdateSpriteUsage, &SystemInfoViewer::_UpdateSpriteUsage);
    bind(UpdateBehaviourUsage, &SystemInfoViewer::_UpdateBehaviourUsage);
    bind(UnloadUnusedAssets, &SystemInfoViewer::_UnloadUnusedAssets);
    bind(LogCacheFiles, &SystemInfoViewer::_LogCacheFiles);
    bind(DeleteCacheFiles, &SystemInfoViewer::_DeleteCacheFiles);
    // Only raises a flag, so the press itself finishes normally and does not end the program from
    // inside the handler.
    QuitNow.Invoke = [] { engine::Application::IsQuitRequested = true; };
}

void SystemInfoViewer::OnFrame()
{
    using namespace system_info_viewer;
    Resolution = fmt::format("Resolution : {} x {}", engine::Screen::Width, engine::Screen::Height);
    Dpi = fmt::format("Dpi : {}", engine::Screen::Dpi);
    DateTime = "DateTime : " + LocalNow().ToString();
    DateTimeja_JP = "DateTime ja_JP : " + GameDateTimeSystem::Now().ToString();
    // Unscaled time keeps the measured rate independent of any slowing or speeding of game time.
    MeasureFrame(engine::Time::UnscaledDelta());
    AllocatedMemory = "Allocated : " + Grouped(engine::Device::ProcessResidentBytes()) + " B";
    ReservedMemory = "Reserved : " + Grouped(engine::Device::ProcessVirtualBytes()) + " B";
    HeapSize = "HeapSize : " + Grouped(engine::Device::HeapReservedBytes()) + " B";
    HeapUsed = "HeapUsed : " + Grouped(engine::Device::HeapUsedBytes()) + " B";
    // The auth system may not exist yet. The application version then falls back to the one built
    // in, while the DLC version has no such substitute and stays blank.
    const Ref<NewAuthSystem> auth = NewAuthSystem::Instance();
    AppVersion = "AppVersion : " + (auth ? auth->ApplicationVersion : std::string(GameVersion));
    DlcVersion = "DlcVersion : " + (auth ? auth->DlcVersion : std::string());
}

// Averages over periods of at least a second instead of showing each frame's own rate, which would
// flicker too fast to read. Four frames of 0.25 s bring TimeAmount to 1.0, so LastDeltaTime
// becomes 1.0 / 4 = 0.25 and the line shows 4 FPS and 250 ms. The figures then hold until the next
// period is full.
void SystemInfoViewer::MeasureFrame(float unscaledSeconds)
{
    TimeAmount += unscaledSeconds;
    FrameCount += 1.0f;
    if (TimeAmount >= system_info_viewer::MeasuringPeriod)
    {
        LastDeltaTime = TimeAmount / FrameCount;
        // Both sums restart together; keeping either would mix two periods in the next average.
        TimeAmount = 0.0f;
        FrameCount = 0.0f;
    }
    // Until a whole second has been measured there is no interval to divide by, and the rate shows 0.
    const int framesPerSecond = LastDeltaTime > 0.0f ? engine::ToInt<int>(1.0f / LastDeltaTime) : 0;
    Fps = fmt::format("FPS : {} ({} ms)", framesPerSecond, LastDeltaTime * 1000.0f);
}

template <class T>
std::vector<SystemInfoViewer::Entry> SystemInfoViewer::_LoadedAssets()
{
    std::vector<Entry> entries;
    engine::Assets::EachLoaded([&](const Shared<engine::Asset>& asset) {
        // The cast also accepts classes derived from T, and the entry records the asset's actual
        // class, so one list can hold several type names.
        if (dynamic_cast<const T*>(asset.Get()))
            entries.push_back({engine::ClassOf(*asset).Name, asset->Name});
    });
    return entries;
}

// Takes the list by value because it sorts it. The stable sort leaves entries of the same name in
// the order in which they were gathered.
void SystemInfoViewer::_LogInventory(std::vector<Entry> entries)
{
    std::ranges::stable_sort(entries, {}, &Entry::Name);
    for (const Entry& entry : entries)
    {
        engine::Log::Info("{}:{}", entry.TypeName, entry.Name);
    }
}

// Gathers the textures themselves and not entries from _LoadedAssets, because sorting and logging
// need their sizes as well as their names.
void SystemInfoViewer::_UpdateTextureUsage()
{
    std::vector<Shared<engine::Texture>> textures;
    engine::Assets::EachLoaded([&](const Shared<engine::Asset>& asset) {
        if (const Shared<engine::Texture> texture = asset.As<engine::Texture>())
            textures.push_back(texture);
    });
    Textures = static_cast<int>(textures.size());
    const auto pixels = [](const Shared<engine::Texture>& texture) {
        // Widening before the multiplication keeps the product from overflowing: 65536 x 65536 is
        // 4294967296, more than 32 bits can hold.
        return static_cast<int64_t>(texture->Width) * texture->Height;
    };
    // Ascending order, so the largest textures end up in the last lines of the log.
    std::ranges::stable_sort(textures, {}, pixels);
    for (const Shared<engine::Texture>& texture : textures)
        engine::Log::Info("{} ({} x {})", texture->Name, texture->Width, texture->Height);
    // No asset of this engine is pinned against unloading: every loaded one goes once nothing refers to it.
    UnusedTextures = 0;
    // Points into the vector, which must not change from here until the name has been read. It
    // stays null when no texture is loaded, and LargestTexture then keeps its earlier text.
    const Shared<engine::Texture>* largest = nullptr;
    for (const Shared<engine::Texture>& texture : textures)
    {
        // The strict comparison keeps the first of several textures that share the largest size.
        if (!largest || pixels(texture) > pixels(*largest))
            largest = &texture;
    }
    if (largest)
        LargestTexture = (*largest)->Name;
}

void SystemInfoViewer::_UpdateMaterialUsage()
{
    std::vector<Entry> entries = _LoadedAssets<engine::Material>();
    // The count is taken before the list is moved into _LogInventory, after which its contents can
    // no longer be relied on. The other inventory commands keep the same order.
    Materials = static_cast<int>(entries.size());
    _LogInventory(std::move(entries));
}

void SystemInfoViewer::_UpdateMeshUsage()
{
    std::vector<Entry> entries = _LoadedAssets<engine::Mesh>();
    Meshes = static_cast<int>(entries.size());
    _LogInventory(std::move(entries));
}

void SystemInfoViewer::_UpdateObjectUsage()
{
    std::vector<Entry> entries;
    for (const Ref<engine::Node>& node : system_info_viewer::LiveNodes())
        entries.push_back({"Node", node->Name});
    Objects = static_cast<int>(entries.size());
    _LogInventory(std::move(entries));
}

void SystemInfoViewer::_UpdateSpriteUsage()
{
    std::vector<Entry> entries = _LoadedAssets<engine::Sprite>();
    // Objects is shared by the node, sprite and behaviour commands, so it shows the count of
    // whichever ran last.
    Objects = static_cast<int>(entries.size());
    _LogInventory(std::move(entries));
}

void SystemInfoViewer::_UpdateBehaviourUsage()
{
    // Makes one entry per component under the name of its node, so a node with three components
    // adds three to the count and three lines to the log. Sorting by that name puts them next to
    // each other.
    std::vector<Entry> entries;
    for (const Ref<engine::Node>& node : system_info_viewer::LiveNodes())
    {
        for (const engine::Component* component : node->Components())
            entries.push_back({engine::ClassOf(*component).Name, node->Name});
    }
    Objects = static_cast<int>(entries.size());
    _LogInventory(std::move(entries));
}

void SystemInfoViewer::_UnloadUnusedAssets()
{
    // Unloading comes before trimming, so that memory given up by the assets can be part of what
    // the heap trims.
    const int freed = engine::Assets::UnloadUnused();
    engine::Device::TrimHeap();
    engine::Log::Info("Unloaded {} assets that nothing referred to", freed);
}

void SystemInfoViewer::_LogCacheFiles()
{
    // Reads the folder from the CachePath field that OnCreated filled, the same text that the
    // panel shows.
    for (const std::filesystem::path& file : system_info_viewer::TopLevelFiles(CachePath))
        engine::Log::Info("{}", file.string());
}

void SystemInfoViewer::_DeleteCacheFiles()
{
    // Only the files directly in the game's own cache folder go; its subfolders are left as they are.
    for (const std::filesystem::path& file : system_info_viewer::TopLevelFiles(CachePath))
    {
        // The error code keeps a failed removal from throwing, so one file that cannot be deleted
        // is logged and the loop goes on to the next. The list was complete before the first
        // removal, so deleting does not disturb a directory walk in progress.
        std::error_code error;
        if (!std::filesystem::remove(file, error))
            engine::Log::Warning("{} could not be deleted: {}", file.string(), error.message());
    }
}
