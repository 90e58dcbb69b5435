#pragma once

#include "debug/DebugMenuPanelBase.h"

#include <vector>

namespace engine
{
class Asset;
}

/// The "Info" panel: the frame rate, this process's memory, the screen, device, build, clock and folders, and buttons
/// that write inventories of what is loaded to the log, free what nothing uses, tidy the cache folder and quit.
class SystemInfoViewer : public DebugMenuPanelBase
{
public:
    std::string Fps;
    std::string AllocatedMemory;
    std::string ReservedMemory;
    std::string HeapSize;
    std::string HeapUsed;
    std::string Resolution;
    std::string Dpi;
    std::string EngineVersion;
    std::string OS;
    std::string UserAgent;
    std::string DeviceName;
    std::string DeviceModel;
    std::string Manufacturer;
    std::string Processor;
    std::string ProcessorFreq;
    std::string SystemMemory;
    std::string GraphicsVersion;
    std::string GraphicsDevice;
    std::string GraphicsMemory;
    std::string AppVersion;
    std::string DlcVersion;
    int Textures = 0;
    int UnusedTextures = 0;
    std::string LargestTexture = "-----";
    DebugAction UpdateTextureUsage;
    int Materials = 0;
    DebugAction UpdateMaterialUsage;
    int Meshes = 0;
    DebugAction UpdateMeshUsage;
    int Objects = 0;
    DebugAction UpdateObjectUsage;
    DebugAction UpdateSpriteUsage;
    DebugAction UpdateBehaviourUsage;
    DebugAction UnloadUnusedAssets;
    std::string DateTime;
    std::string DateTimeja_JP;
    std::string DataPath;
    std::string PersistentPath;
    std::string StreamingPath;
    std::string CachePath;
    DebugAction LogCacheFiles;
    DebugAction DeleteCacheFiles;
    DebugAction QuitNow;

    /// Counts one frame of that many unscaled seconds into the rate, which changes once a whole second is measured.
    void MeasureFrame(float unscaledSeconds);

    void _UpdateTextureUsage();
    void _UpdateMaterialUsage();
    void _UpdateMeshUsage();
    void _UpdateObjectUsage();
    void _UpdateSpriteUsage();
    void _UpdateBehaviourUsage();
    void _UnloadUnusedAssets();
    void _LogCacheFiles();
    void _DeleteCacheFiles();

protected:
    void OnCreated() override;
    void OnFrame() override;

private:
    /// One loaded thing of an inventory: its kind's name and its own name. The engine marks no object as hidden or
    /// pinned, so every line is a plain one.
    struct Entry
    {
        std::string TypeName;
        std::string Name;
    };
    static void _LogInventory(std::vector<Entry> entries);
    template <class T>
    static std::vector<Entry> _LoadedAssets();

    float LastDeltaTime = 0.0f;
    float FrameCount = 0.0f;
    float TimeAmount = 0.0f;
};
