/*
 * Owns one table object per entry of MasterDataTableList.inc and fills them from text that the
 * caller supplies. The same list expands into the enum, the creation order and the accessors, so a
 * table's enum value is also its index in _MasterDataArray. A shared pointer marks the current
 * set.
 */
#include "masterdata/MasterDataTables.h"

#include "masterdata/AllTables.h"

#include <stdexcept>

namespace master_data_tables
{
const std::string Folder = "master_data/data/client/json/";

MasterDataTables* CurrentTables = nullptr;

// Table can't be deduced from `key`, whose type is nested in it, so the caller has to name it.
template <class Table>
std::unique_ptr<IMasterDataBase> Create(const char* name, const char* path, int Table::DataFormat::* key)
{
    auto table = std::make_unique<Table>();
    table->Describe(name, Folder + path, key);
    return table;
}
} // namespace master_data_tables

MasterDataTables::MasterDataTables()
{
    CreateTables();
    if (!master_data_tables::CurrentTables)
        master_data_tables::CurrentTables = this;
}

MasterDataTables::~MasterDataTables()
{
    // No other living set takes over: Current throws until one is constructed, reset or loaded.
    if (master_data_tables::CurrentTables == this)
        master_data_tables::CurrentTables = nullptr;
}

MasterDataTables& MasterDataTables::Current()
{
    if (!master_data_tables::CurrentTables)
        throw std::logic_error("There are no master tables.");
    return *master_data_tables::CurrentTables;
}

void MasterDataTables::ResetTables()
{
    CreateTables();
    master_data_tables::CurrentTables = this;
}

bool MasterDataTables::LoadTables(const TextSource& source, std::string& error)
{
    master_data_tables::CurrentTables = this;
    for (const auto& table : _MasterDataArray)
    {
        const std::optional<std::string> text = source(table->Path());
        if (!text)
        {
            error = engine::Format("{}: {} is missing.", table->Name(), table->Path());
            return false;
        }
        // When this fails, the tables before it already hold their new rows, and those after it
        // keep their old ones.
        if (!table->ExtractData(*text, error))
            return false;
    }
    return true;
}

void MasterDataTables::CreateTables()
{
    // Destroys the old table objects, so a reference taken from an accessor before a reset must
    // not be used after it.
    _MasterDataArray.clear();
#define MASTER_TABLE(slot, Class, path, key, tableAccessor, listAccessor)                                              \
    _MasterDataArray.push_back(master_data_tables::Create<Class>(#Class, path, &Class##Row::key));
#include "masterdata/MasterDataTableList.inc"
}

// The cast is unchecked and relies on CreateTables having pushed the tables in the order of the
// enum.
#define MASTER_TABLE(slot, Class, path, key, tableAccessor, listAccessor)                                              \
    Class& MasterDataTables::tableAccessor() const                                                                     \
    {                                                                                                                  \
        return static_cast<Class&>(*_MasterDataArray[static_cast<size_t>(MasterDataType::slot)]);                      \
    }                                                                                                                  \
    const MasterRows<Class##Row>& MasterDataTables::listAccessor() const                                               \
    {                                                                                                                  \
        return tableAccessor().LDatas;                                                                                 \
    }
#include "masterdata/MasterDataTableList.inc"
