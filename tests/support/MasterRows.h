#pragma once

#include "engine/Engine.h"
#include "masterdata/MasterDataBase.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace support
{
/// Fills a master table as its packed file would, from rows that are each the inside of a JSON object.
inline void FillMasterRows(IMasterDataBase& table, const std::vector<std::string>& rows)
{
    engine::Json file = engine::Json::Array();
    for (const std::string& row : rows)
        file.Append(*engine::Json::Parse("{\"fields\":{" + row + "}}"));
    std::string error;
    ASSERT_TRUE(table.ExtractData(file.Dump(), error)) << error;
}
} // namespace support
