#pragma once

#include "core/Core.h"

/// The base of the rows of a `Table`.
class TableData : public engine::Object
{
};

/// A designers' table: a data asset that holds rows in authored order. Each table lists `List` in its own `REFLECT`.
template <class T>
class Table : public engine::Asset
{
public:
    std::vector<Shared<T>> List;

    std::vector<Shared<T>>& GetList() { return List; }
    const std::vector<Shared<T>>& GetList() const { return List; }
    void SetList(std::vector<Shared<T>> list) { List = std::move(list); }
    const Shared<T>& GetData(int index) const { return List.at(index); }
};
