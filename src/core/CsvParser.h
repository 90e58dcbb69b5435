#pragma once

#include "core/Core.h"

/// Turns comma-separated text into reflected records: the first row names the fields that the columns fill.
class CsvParser
{
public:
    using Row = std::vector<std::string>;
    /// Gives a field's new value from a cell and the field's current value; none when the cell does not fit.
    template <class T>
    using ImporterFunction = std::function<std::optional<T>(const std::string& cell, T current)>;

    /// Not called yet: a table read from a text asset of a loaded bundle would come through this.
    explicit CsvParser(const engine::TextAsset& asset);
    /// A path that names no text gives a table without rows.
    explicit CsvParser(const std::string& path);

    static std::vector<Row> CsvToArrayList(std::string_view text);
    /// Overlapping occurrences count.
    static int CountString(std::string_view input, std::string_view find);

    /// Replaces the importer for fields of this type.
    template <class T>
    void RegisterImporter(ImporterFunction<T> importer)
    {
        _ImporterFunctions[&engine::TypeOf<T>()] = [importer](const std::string& cell, void* field) {
            const std::optional<T> value = importer(cell, *static_cast<T*>(field));
            if (value)
                *static_cast<T*>(field) = *value;
            return value.has_value();
        };
    }

    /// One record, or one map of texts, for each row that is not blank; none, with a warning, if a cell does not fit.
    template <class T>
    std::optional<std::vector<T>> GetData() const
    {
        std::vector<T> records;
        for (size_t row = 1; row < _CsvTextList.size(); ++row)
            if (!IsBlank(_CsvTextList[row]) && !Fill(records.emplace_back(), _CsvTextList[row]))
                return std::nullopt;
        return records;
    }

private:
    using ImporterFunctionWrapper = std::function<bool(const std::string& cell, void* field)>;

    // The built-in importers. "NULL" in any case reads as an empty cell; a list importer appends to the field's list.
    static std::optional<int> _StringToInt(const std::string& cell, int current);
    static std::optional<float> _StringToFloat(const std::string& cell, float current);
    static std::optional<bool> _StringToBool(const std::string& cell, bool current);
    static std::optional<std::string> _StringToString(const std::string& cell, std::string current);
    static std::optional<std::vector<int>> _StringToIntList(const std::string& cell, std::vector<int> current);
    static std::optional<std::vector<float>> _StringToFloatList(const std::string& cell, std::vector<float> current);
    /// The flags of a list are kept as bytes of 0 and 1.
    static std::optional<std::vector<uint8_t>> _StringToBoolList(const std::string& cell, std::vector<uint8_t> current);
    static std::optional<std::vector<std::string>> _StringToStringList(const std::string& cell,
                                                                       std::vector<std::string> current);

    void Parse(std::string_view text);
    static bool IsBlank(const Row& row);

    template <class T>
    bool Fill(T& record, const Row& row) const
    {
        return Fill(engine::ClassOf<T>(), &record, row);
    }
    bool Fill(const engine::ClassInfo& info, void* record, const Row& row) const;
    bool Fill(std::map<std::string, std::string>& cells, const Row& row) const;

    std::map<const engine::TypeInfo*, ImporterFunctionWrapper> _ImporterFunctions;
    std::vector<Row> _CsvTextList;
    Row _CsvFieldName;
};
