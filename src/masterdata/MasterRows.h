#pragma once

#include "core/Core.h"

#include <algorithm>
#include <vector>

/// Rows of a master table. They are shared with the table, and readers never change them.
template <class Row>
using MasterRows = std::vector<Shared<Row>>;

/// The first row that `matches`, or none.
template <class Row, class Test>
Shared<Row> FirstRow(const MasterRows<Row>& rows, Test matches)
{
    for (const auto& row : rows)
    {
        if (matches(*row))
            return row;
    }
    return nullptr;
}

/// The last row that `matches`, or none.
template <class Row, class Test>
Shared<Row> LastRow(const MasterRows<Row>& rows, Test matches)
{
    for (auto row = rows.rbegin(); row != rows.rend(); ++row)
    {
        if (matches(**row))
            return *row;
    }
    return nullptr;
}

/// Every row that `matches`, in table order.
template <class Row, class Test>
MasterRows<Row> RowsWhere(const MasterRows<Row>& rows, Test matches)
{
    MasterRows<Row> found;
    for (const auto& row : rows)
    {
        if (matches(*row))
            found.push_back(row);
    }
    return found;
}

/// Every row whose `id` is listed, each once, in table order.
template <class Row>
MasterRows<Row> RowsWithIds(const MasterRows<Row>& rows, const std::vector<int>& ids)
{
    return RowsWhere(rows, [&](const Row& row) { return std::ranges::find(ids, row.id) != ids.end(); });
}

/// The rows by a rising field; equal ones keep their order.
template <class Row>
MasterRows<Row> SortedBy(MasterRows<Row> rows, int Row::* field)
{
    std::ranges::stable_sort(rows, {}, [field](const Shared<Row>& row) { return (*row).*field; });
    return rows;
}
