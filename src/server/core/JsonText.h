#pragma once

#include "core/Core.h"

namespace server
{

template <class T>
std::string ToText(const T& record)
{
    return engine::ToJsonText(record);
}

// For what the server wrote itself. Throws when the text is no JSON.
template <class T>
T FromText(const std::string& text)
{
    T record;
    engine::FromJson(engine::Json::Parse(text).value(), record);
    return record;
}

// False when the text is no JSON, or has a value of the wrong type or a key that the record lacks. A null is of the
// wrong type too, unless the field may be absent (an optional or a shared record): a list sent as null is no empty
// list.
template <class T>
bool ReadStrictly(const std::string& text, T& record)
{
    const auto json = engine::Json::Parse(text);
    bool isSound = json && (json->IsObject() || json->IsArray());
    engine::JsonReader reader;
    reader.OnProblem = [&](const engine::JsonProblem&) { isSound = false; };
    reader.IsNullOnlyForAbsent = true;
    if (isSound)
        reader.Read(*json, engine::TypeOf<T>(), &record);
    return isSound;
}

} // namespace server
