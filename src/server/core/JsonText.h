#pragma once

#include "core/Core.h"
#include "server/core/Refusal.h"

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

// The most values that a client's text may hold, each array and object counted besides what it holds. A value costs
// its tree about a hundred bytes however short its text (`Json`), so that 256 KiB of small numbers would hold some
// 20 MB of a worker while they are read. The largest body that the game sends, a character's whole board of 255
// spheres opened at once, holds some 260; six parties of four some 100, a quest's report or a page of presents fewer.
inline constexpr size_t MostSentValues = 4096;

// False when the value has one of the wrong type or a key that the record lacks. A null is of the wrong type too,
// unless the field may be absent (an optional or a shared record): a list sent as null is no empty list.
template <class T>
bool ReadStrictly(const engine::Json& json, T& record)
{
    bool isSound = json.IsObject() || json.IsArray();
    engine::JsonReader reader;
    reader.OnProblem = [&](const engine::JsonProblem&) { isSound = false; };
    reader.IsNullOnlyForAbsent = true;
    if (isSound)
        reader.Read(json, engine::TypeOf<T>(), &record);
    return isSound;
}

// As above, and false when the text is no JSON.
template <class T>
bool ReadStrictly(const std::string& text, T& record)
{
    const auto json = engine::Json::Parse(text);
    return json && ReadStrictly(*json, record);
}

// A client's text, none when it is no JSON; one of more values than `MostSentValues` is refused as such.
inline std::optional<engine::Json> ParseSent(const std::string& text)
{
    std::string error;
    auto json = engine::Json::Parse(text, &error, MostSentValues);
    Require(json || error != engine::Json::TooManyValues, code::BadRequest,
            "The body holds more values than any request needs.");
    return json;
}

// A record that a client sent, read strictly within `MostSentValues`.
template <class T>
bool ReadSent(const std::string& text, T& record)
{
    const auto json = ParseSent(text);
    return json && ReadStrictly(*json, record);
}

} // namespace server
