#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine
{

enum class FileAccess
{
    Default,
    OwnerOnly,
};

/// The whole file, or nothing when it cannot be read.
std::optional<std::string> ReadFile(const std::filesystem::path& path);

/// Replaces the file so that a crash at any moment leaves the old or the new contents. Creates missing folders.
[[nodiscard]] bool WriteFileAtomic(const std::filesystem::path& path, std::string_view bytes,
                                   FileAccess access = FileAccess::Default);

/// The same without waiting for the disk, for files that can be made again: a power cut may lose the contents.
[[nodiscard]] bool WriteFileUnsynced(const std::filesystem::path& path, std::string_view bytes);

/// Where the player's saves and downloads live: by default "vantorin" in the XDG data folder.
std::filesystem::path ProfileFolder();
void SetProfileFolder(const std::filesystem::path& folder);

/// The folder of the running program.
std::filesystem::path ProgramFolder();

} // namespace engine
