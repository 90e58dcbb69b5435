/*
 * Constructing the struct mounts the packed content and fills both table sets through one shared
 * reader, or throws with the error text.
 */
#pragma once

#include "engine/assets/Assets.h"
#include "engine/assets/PackedContent.h"
#include "masterdata/MasterDataTables.h"
#include "server/tables/ServerTables.h"

#include <optional>
#include <stdexcept>
#include <string>

/// The packed master and server tables, read in this process as the server reads them.
struct PackedServerTables
{
    PackedServerTables()
    {
        engine::MountPackedContent(engine::PackedContentFolder(), {.Server = true});
        // A null asset becomes nullopt, leaving the loaders to handle the missing path.
        const auto read = [](const std::string& path) -> std::optional<std::string> {
            const auto table = engine::Assets::Load<engine::TextAsset>(path);
            return table ? std::optional(table->Text) : std::nullopt;
        };
        std::string error;
        // A failed master load short-circuits, so the server tables are then not attempted.
        if (!Master.LoadTables(read, error) || !Tables.Load(read, error))
            throw std::runtime_error(error);
    }

    MasterDataTables Master;
    server::ServerTables Tables;
};
