#pragma once

#include "masterdata/MasterRows.h"

#include <map>
#include <string>
#include <string_view>

/// A master table of any row type, as the registry holds it.
class IMasterDataBase
{
public:
    virtual ~IMasterDataBase() = default;

    /// The table's class name, for messages.
    const std::string& Name() const { return _Name; }
    /// The asset path of the table's file.
    const std::string& Path() const { return _Path; }

    /// Replaces the rows by those of a table file: a JSON array of {"fields": {...}, "pk": n}.
    /// On failure the rows stay as they were, and `error` names the table and the reason.
    bool ExtractData(std::string_view text, std::string& error);

    virtual bool Contains(int id) const = 0;

protected:
    void SetSource(std::string name, std::string path);
    void WarnNotFound(int id) const;

private:
    /// Takes the "fields" objects of a file. Answers false, with the key, if two of them share one.
    virtual bool ReadRows(const std::vector<const engine::Json*>& records, int& duplicateKey) = 0;

    std::string _Name;
    std::string _Path;
};

/// A static table: its rows in file order and by key.
template <class Row>
class MasterDataBase : public IMasterDataBase
{
public:
    using DataFormat = Row;

    /// The rows in file order, which decides every "first match".
    MasterRows<Row> LDatas;
    std::map<int, Shared<Row>> DDatas;

    void Describe(std::string name, std::string path, int Row::* key)
    {
        SetSource(std::move(name), std::move(path));
        _Key = key;
    }

    /// The row with this key, or none (with a warning unless `noWarning`).
    Shared<Row> GetData(int id, bool noWarning = false) const
    {
        if (const auto found = DDatas.find(id); found != DDatas.end())
            return found->second;
        if (!noWarning)
            WarnNotFound(id);
        return nullptr;
    }

    bool Contains(int id) const override { return DDatas.contains(id); }

private:
    bool ReadRows(const std::vector<const engine::Json*>& records, int& duplicateKey) override
    {
        MasterRows<Row> list;
        std::map<int, Shared<Row>> byKey;
        list.reserve(records.size());
        for (const engine::Json* record : records)
        {
            auto row = New<Row>();
            engine::FromJson(*record, *row);
            const int key = (*row).*_Key;
            if (!byKey.emplace(key, row).second)
            {
                duplicateKey = key;
                return false;
            }
            list.push_back(std::move(row));
        }
        LDatas = std::move(list);
        DDatas = std::move(byKey);
        return true;
    }

    int Row::* _Key = nullptr;
};
