/*
 * Splits comma-separated text into rows of unquoted cells and writes those cells into the fields
 * of records. Both constructors go through Parse, which registers the built-in importers, cuts the
 * text into rows and takes the column names from the first one. GetData then passes each later row
 * that is not blank to a Fill overload, which pairs cells with column names by position. For a
 * reflected record, the type of the field selects the importer that converts the cell; a map takes
 * the texts as they are. Rows own their strings, so the source text need not outlive the
 * constructor.
 */
#include "core/CsvParser.h"

#include <strings.h>

#include <charconv>

namespace csv_parser
{
constexpr std::string_view Blanks = " \t\r\n";
constexpr std::string_view LineBreaks = "\r\n";

// Text made up only of the given characters comes out empty: the prefix removal is capped at the
// size, and a failed search from the end gives npos, which plus 1 wraps to a length of 0.
std::string_view Trim(std::string_view text, std::string_view characters)
{
    text.remove_prefix(std::min(text.find_first_not_of(characters), text.size()));
    return text.substr(0, text.find_last_not_of(characters) + 1);
}

// Cuts the first line off `text` and returns it with its line feed, so that a quoted cell running
// over several lines keeps its breaks when the pieces are joined. A last line without a line feed
// is taken whole.
std::string_view TakeLine(std::string_view& text)
{
    const std::string_view line = text.substr(0, std::min(text.find('\n'), text.size() - 1) + 1);
    text.remove_prefix(line.size());
    return line;
}

/// Where the first cell ends: at the comma after its closing quote if it is well quoted, else at the first comma.
size_t EndOfCell(std::string_view record)
{
    size_t at = record.find_first_not_of(Blanks);
    // A doubled quote inside a cell looks like a closing quote followed at once by an opening one,
    // so the loop goes on to the next closing quote. For "a""b", the quote at 2 is followed by
    // another at 3, and the one at 5 by the comma at 6, which is the end.
    while (at < record.size() && record[at] == '"')
    {
        const size_t closing = record.find('"', at + 1);
        if (closing == std::string_view::npos)
            break;
        at = closing + 1;
        // Blanks may stand between the closing quote and the comma. The search finds something
        // because the record ends in a comma.
        const size_t next = record.find_first_not_of(Blanks, at);
        if (record[next] == ',')
            return next;
    }
    // Reached when the cell is not quoted or its quotes do not close right before a comma; quotes
    // then have no special meaning and the first comma ends the cell.
    return record.find(',');
}

std::string Unquote(std::string_view cell)
{
    // The size check keeps a lone quote, which both starts and ends the cell, from being taken for
    // a quoted pair.
    if (cell.size() < 2 || !cell.starts_with('"') || !cell.ends_with('"'))
        return std::string(cell);
    std::string text;
    // Walks between the outer quotes and steps over the second of two adjacent quotes, so "a""b"
    // gives a"b.
    for (size_t i = 1; i + 1 < cell.size(); i += cell.substr(i, 2) == "\"\"" ? 2 : 1)
        text += cell[i];
    return text;
}

/// `record` ends in a comma.
CsvParser::Row SplitCells(std::string_view record)
{
    CsvParser::Row row;
    while (!record.empty())
    {
        const size_t end = EndOfCell(record);
        row.push_back(Unquote(Trim(record.substr(0, end), Blanks)));
        // Drops the cell with its comma. The comma added to the end of the record closes the last
        // cell too, so "a,b," gives two cells and "a,," gives a and an empty one.
        record.remove_prefix(end + 1);
    }
    return row;
}

bool Is(const std::string& cell, const char* word)
{
    return strcasecmp(cell.c_str(), word) == 0;
}

bool IsNull(const std::string& cell)
{
    return cell.empty() || Is(cell, "NULL");
}

// An empty or NULL cell gives zero. Otherwise the number has to fill the whole cell and fit the
// type: "12" is read, while "12x", "+12" and an int beyond its range give none.
template <class T>
std::optional<T> ToNumber(const std::string& cell)
{
    T value{};
    const char* end = cell.data() + cell.size();
    const auto parsed = std::from_chars(cell.data(), end, value);
    return IsNull(cell) || (parsed.ec == std::errc() && parsed.ptr == end) ? std::optional(value) : std::nullopt;
}

// Accepts TRUE and FALSE in any case, then falls back to whole numbers: 0 or an empty cell is
// false, 2 is true, and "yes" gives none.
std::optional<bool> ToBool(const std::string& cell)
{
    if (Is(cell, "TRUE") || Is(cell, "FALSE"))
        return Is(cell, "TRUE");
    const std::optional<int> number = ToNumber<int>(cell);
    return number ? std::optional(*number != 0) : std::nullopt;
}

std::optional<std::string> ToString(const std::string& cell)
{
    return IsNull(cell) ? "" : cell;
}

/// The list with the item appended; none when the item does not fit.
template <class Item, class Value>
std::optional<std::vector<Item>> Append(std::vector<Item> list, const std::optional<Value>& item)
{
    if (!item)
        return std::nullopt;
    list.push_back(static_cast<Item>(*item));
    return list;
}
} // namespace csv_parser

CsvParser::CsvParser(const engine::TextAsset& asset)
{
    Parse(asset.Text);
}

CsvParser::CsvParser(const std::string& path)
{
    const Shared<engine::TextAsset> asset = engine::Assets::Load<engine::TextAsset>(path);
    // Parse only views the text, and the temporary string made here lives until the call returns.
    Parse(asset ? asset->Text : "");
}

std::optional<int> CsvParser::_StringToInt(const std::string& cell, int /*current*/)
{
    return csv_parser::ToNumber<int>(cell);
}

std::optional<float> CsvParser::_StringToFloat(const std::string& cell, float /*current*/)
{
    return csv_parser::ToNumber<float>(cell);
}

std::optional<bool> CsvParser::_StringToBool(const std::string& cell, bool /*current*/)
{
    return csv_parser::ToBool(cell);
}

std::optional<std::string> CsvParser::_StringToString(const std::string& cell, std::string /*current*/)
{
    return csv_parser::ToString(cell);
}

// A list field gathers the cells of all the columns that bear its name.
std::optional<std::vector<int>> CsvParser::_StringToIntList(const std::string& cell, std::vector<int> current)
{
    // An empty cell still adds an element, here a 0, so the list keeps one entry for each of its
    // columns that the row reaches. Two columns of the same name with cells 3 and 5 give the list
    // 3, 5.
    return csv_parser::Append(std::move(current), _StringToInt(cell, 0));
}

std::optional<std::vector<float>> CsvParser::_StringToFloatList(const std::string& cell, std::vector<float> current)
{
    return csv_parser::Append(std::move(current), _StringToFloat(cell, 0));
}

std::optional<std::vector<uint8_t>> CsvParser::_StringToBoolList(const std::string& cell, std::vector<uint8_t> current)
{
    return csv_parser::Append(std::move(current), _StringToBool(cell, false));
}

std::optional<std::vector<std::string>> CsvParser::_StringToStringList(const std::string& cell,
                                                                       std::vector<std::string> current)
{
    return csv_parser::Append(std::move(current), _StringToString(cell, {}));
}

// The importers are keyed by field type, so a later RegisterImporter call for one of these types
// replaces the entry made here. That has to happen before GetData, which does the converting.
void CsvParser::Parse(std::string_view text)
{
    RegisterImporter<int>(&_StringToInt);
    RegisterImporter<float>(&_StringToFloat);
    RegisterImporter<bool>(&_StringToBool);
    RegisterImporter<std::string>(&_StringToString);
    RegisterImporter<std::vector<int>>(&_StringToIntList);
    RegisterImporter<std::vector<float>>(&_StringToFloatList);
    RegisterImporter<std::vector<uint8_t>>(&_StringToBoolList);
    RegisterImporter<std::vector<std::string>>(&_StringToStringList);

    _CsvTextList = CsvToArrayList(text);
    // Names end at the first empty header cell, and Fill stops there too: with the header
    // "ID,Name,,Note", the third and fourth columns are not read.
    if (!_CsvTextList.empty())
        _CsvFieldName.assign(_CsvTextList[0].begin(), std::ranges::find(_CsvTextList[0], ""));
}

std::vector<CsvParser::Row> CsvParser::CsvToArrayList(std::string_view text)
{
    using namespace csv_parser;
    std::vector<Row> rows;
    for (std::string_view rest = Trim(text, LineBreaks); !rest.empty();)
    {
        std::string record(TakeLine(rest));
        // Lines starting with # are skipped only until the first row is stored; after that such a
        // line is data. The check comes before the quotes are counted, so an odd quote in a
        // skipped line does not pull in the next one.
        if (rows.empty() && record.starts_with('#'))
            continue;
        // An odd number of quotes means that a quoted cell is still open at the line break, so the
        // next line belongs to the same record. Doubled quotes add two and leave the parity
        // unchanged.
        while (CountString(record, "\"") % 2 == 1)
        {
            if (rest.empty())
            {
                Log::Error("CSV解析エラー : {}", text);
                // The unfinished record is dropped, and the rows read before it are still
                // returned.
                return rows;
            }
            record += TakeLine(rest);
        }
        rows.push_back(SplitCells(std::string(Trim(record, LineBreaks)) + ","));
    }
    return rows;
}

int CsvParser::CountString(std::string_view input, std::string_view find)
{
    int count = 0;
    // Moves on by one character, not by the length of `find`: "aa" is counted twice in "aaa", at 0
    // and at 1.
    for (size_t at = input.find(find); at != std::string_view::npos; at = input.find(find, at + 1))
        ++count;
    return count;
}

// Unquoted blanks were trimmed while splitting, so a row of only commas and spaces counts as
// blank, as does an empty line. A cell that says NULL does not.
bool CsvParser::IsBlank(const Row& row)
{
    return std::ranges::all_of(row, &std::string::empty);
}

// A field without a column, or beyond the end of a short row, keeps the value the record was
// created with, whereas an empty cell in a number column overwrites it with zero.
bool CsvParser::Fill(const engine::ClassInfo& info, void* record, const Row& row) const
{
    for (size_t column = 0; column < row.size() && column < _CsvFieldName.size(); ++column)
    {
        const engine::FieldInfo* field = info.FindField(_CsvFieldName[column]);
        // A column that matches no field is ignored, so a table may carry columns that the record
        // does not have.
        if (!field)
            continue;
        const auto importer = _ImporterFunctions.find(field->Type);
        // A field whose type has no importer fails the row just as an unreadable cell does.
        // Earlier columns are already written by then, but GetData discards all the records on
        // failure.
        if (importer == _ImporterFunctions.end() || !importer->second(row[column], field->In(record)))
        {
            Log::Warning("\"{}\" cannot be read into {}.{}", row[column], info.Name, field->Name);
            return false;
        }
    }
    return true;
}

bool CsvParser::Fill(std::map<std::string, std::string>& cells, const Row& row) const
{
    for (size_t column = 0; column < row.size() && column < _CsvFieldName.size(); ++column)
    {
        // emplace does not overwrite, so a repeated column name is detected here, unlike in a
        // reflected record, where repeated names build up a list. No importer runs, so NULL stays
        // as text.
        if (!cells.emplace(_CsvFieldName[column], row[column]).second)
        {
            Log::Warning("Two columns are named \"{}\"", _CsvFieldName[column]);
            return false;
        }
    }
    return true;
}
