/*
 * Checks the JSON shape of a table file, then hands its field objects to the typed ReadRows, which
 * replaces the stored rows only once the whole file has been read.
 */
#include "masterdata/MasterDataBase.h"

void IMasterDataBase::SetSource(std::string name, std::string path)
{
    _Name = std::move(name);
    _Path = std::move(path);
}

void IMasterDataBase::WarnNotFound(int id) const
{
    Log::Warning("MasterData {0}[{1}] is not found.", _Name, id);
}

bool IMasterDataBase::ExtractData(std::string_view text, std::string& error)
{
    const auto fail = [&](const std::string& reason) {
        error = engine::Format("{}: {} {}.", _Name, _Path, reason);
        return false;
    };

    const std::optional<engine::Json> file = engine::Json::Parse(text);
    if (!file || !file->IsArray())
        return fail("is not a JSON array");

    // These point into `file`, so it has to stay alive until ReadRows returns.
    std::vector<const engine::Json*> records;
    for (const engine::Json& entry : file->Items())
    {
        const engine::Json* fields = entry.Find("fields");
        // Only accepted rows are counted, so after two good rows the message says row 3.
        if (!fields || !fields->IsObject())
            return fail(engine::Format("has no \"fields\" in row {}", records.size() + 1));
        records.push_back(fields);
    }

    int duplicateKey = 0;
    return ReadRows(records, duplicateKey) || fail(engine::Format("has the key {} twice", duplicateKey));
}
