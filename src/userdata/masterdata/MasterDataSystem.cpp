/*
 * Loads the master data tables from asset bundles: a task requests the bundle of each table, waits
 * until the bundle system is idle, reads the texts into the tables and releases the bundles.
 * _IsLoaded is true only while such a load is under way, whereas _IsReady tells whether the tables
 * were read.
 */
#include "masterdata/MasterDataSystem.h"
#include "core/bundles/AssetBundleSystem.h"
#include "engine/assets/Assets.h"
#include "masterdata/MasterDataBase.h"

void MasterDataSystem::Initialize()
{
    _IsLoaded = false;
    _IsReady = false;
    _LoadError.clear();
    ResetTables();
}

void MasterDataSystem::Load()
{
    StartTask(_LoadSequence());
}

engine::Task MasterDataSystem::_LoadSequence()
{
    _Load();
    // Of several waiting tasks, only the first to find the bundles ready extracts them.
    co_await engine::Until([this] { return !_IsLoaded || !AssetBundleSystem::Instance()->IsLoading(); });
    if (_IsLoaded)
        _LoadEnd();
}

void MasterDataSystem::_Load()
{
    // A second Load during a running one requests nothing more and merely waits along.
    if (std::exchange(_IsLoaded, true))
        return;
    _LoadError.clear();
    for (const auto& table : AllTables())
        AssetBundleSystem::Instance()->LoadASync(table->Path());
}

void MasterDataSystem::_LoadEnd()
{
    _IsLoaded = false;
    const auto bundles = AssetBundleSystem::Instance();
    const auto readText = [&](const std::string& path) -> std::optional<std::string> {
        const auto file = bundles->GetAsset<engine::TextAsset>(path);
        return file ? std::optional(file->Text) : std::nullopt;
    };
    _IsReady = LoadTables(readText, _LoadError);
    if (!_IsReady)
        Log::Error("The master data cannot be loaded. {}", _LoadError);
    // Runs after a failed read as well, so that each requested bundle is released.
    for (const auto& table : AllTables())
        bundles->Unload(table->Path());
}

REFLECT(MasterDataSystem, engine::Component);
