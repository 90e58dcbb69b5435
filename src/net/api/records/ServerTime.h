#pragma once

#include "core/Core.h"
#include "engine/platform/DateTime.h"

#include <optional>

namespace api
{

// What the server sends in place of a time that does not exist.
inline constexpr const char* NoTime = "None";

// A time text of the server. One that is empty, NoTime or no date at all gives the fallback in the name.
inline engine::DateTime TimeOrEarliest(const std::string& text)
{
    return engine::DateTime::ParseOr(text, engine::DateTime::MinValue());
}

inline engine::DateTime TimeOrLatest(const std::string& text)
{
    return engine::DateTime::ParseOr(text, engine::DateTime::MaxValue());
}

} // namespace api
