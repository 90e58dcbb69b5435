#pragma once

#include "engine/object/Json.h"

/// What the kits remember between runs: one owner-only JSON file each, in the profile's "kits" folder.
namespace kit_storage
{

/// Null when there is no readable file.
engine::Json Read(const std::string& kit);
void Write(const std::string& kit, const engine::Json& contents);

/// Adds to the kit's log file, which starts afresh when it has grown large.
void AppendLog(const std::string& kit, const std::string& text);
void ClearLog(const std::string& kit);

/// A random id that stays the same for this profile.
std::string InstallationId(const std::string& purpose);

} // namespace kit_storage
