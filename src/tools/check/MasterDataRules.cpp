// The master tables must load and use only fields that their rows have.

#include "engine/assets/Assets.h"
#include "engine/platform/Strings.h"
#include "masterdata/AllTables.h"
#include "masterdata/MasterDataTables.h"
#include "tools/check/ContentCheck.h"

namespace master_data_rules
{

/// A table's file, and a row of it as a plain record, which has every field that a row may have.
struct Table
{
    std::string Path;
    engine::Json BlankRow;
};

using TablesByName = std::map<std::string, Table>;

template <class Row>
void AddTable(TablesByName& tables, const MasterDataBase<Row>& source)
{
    constexpr std::string_view Prefix = "MasterData";
    Table& table = tables[source.Name().substr(Prefix.size())];
    table.Path = source.Path();
    table.BlankRow = engine::ToJson(Row());
}

TablesByName Describe(const MasterDataTables& master)
{
    TablesByName tables;
#define MASTER_TABLE(slot, Class, path, key, tableAccessor, listAccessor) AddTable(tables, master.tableAccessor());
#include "masterdata/MasterDataTableList.inc"
    return tables;
}

/// The loader skips fields that it does not know, which would hide a misspelt one: it is told with the nearest field.
void CheckFieldNames(check::ContentCheck& content, const Table& table)
{
    const engine::Json file = *engine::Json::Parse(*content.TextOf(table.Path));
    const std::vector<std::string_view> known(table.BlankRow.Keys().begin(), table.BlankRow.Keys().end());
    for (size_t row = 0; row < file.Size(); ++row)
    {
        for (const std::string& name : file.Items()[row].Find("fields")->Keys())
        {
            if (name == "id" || table.BlankRow.Find(name))
                continue;
            const std::string near = engine::NearestName(name, known);
            content.ReportRow(table.Path, row,
                              engine::Format("its rows have no field \"{}\"{}", name,
                                             near.empty() ? "" : engine::Format(": is it \"{}\"?", near)));
        }
    }
}

void CheckMasterData(check::ContentCheck& content)
{
    MasterDataTables master;
    std::string error;
    if (!master.LoadTables([&](const std::string& path) { return content.TextOf(path); }, error))
    {
        content.Report("master_data", error);
        return;
    }

    // What each row names (another table's row, a material) is held by the table's declaration in the content, which
    // the packer checks.
    for (const auto& [name, table] : Describe(master))
        CheckFieldNames(content, table);
}

const check::ContentRule masterDataHoldsTogether(CheckMasterData);

} // namespace master_data_rules
