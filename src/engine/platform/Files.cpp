/*
 * Reads and replaces whole files and keeps the folder for the player's data. Both writers go
 * through Replace, which fills a temporary file beside the target and then renames it over the
 * target. The profile folder is one value for the whole process, taken from the environment at its
 * first use unless SetProfileFolder assigns another.
 */
#include "engine/platform/Files.h"

#include <cerrno>
#include <cstdlib>
#include <fstream>

#include <fcntl.h>
#include <unistd.h>

namespace engine
{
namespace files
{

std::filesystem::path DefaultProfileFolder()
{
    // A variable that is set but empty counts as unset.
    if (const char* data = std::getenv("XDG_DATA_HOME"); data && *data)
        return std::filesystem::path(data) / "vantorin";
    const char* home = std::getenv("HOME");
    return std::filesystem::path(home ? home : ".") / ".local/share/vantorin";
}

std::filesystem::path& Profile()
{
    static std::filesystem::path folder = DefaultProfileFolder();
    return folder;
}

bool WriteAll(int file, std::string_view bytes)
{
    // One write may take fewer bytes than offered, so the rest is offered again. A call
    // interrupted by a signal removes nothing and is repeated.
    while (!bytes.empty())
    {
        const ssize_t written = ::write(file, bytes.data(), bytes.size());
        if (written < 0 && errno != EINTR)
            return false;
        bytes.remove_prefix(written < 0 ? 0 : written);
    }
    return true;
}

bool Replace(const std::filesystem::path& path, std::string_view bytes, mode_t mode, bool sync)
{
    std::error_code error;
    // An error is not looked at here: without the folder, the open below fails and reports it.
    std::filesystem::create_directories(path.parent_path(), error);

    // A left-over temporary file would keep its old permissions.
    const std::string temporary = path.string() + ".tmp";
    ::unlink(temporary.c_str());
    const int file = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
    if (file < 0)
        return false;

    // The sync has to come before the rename, or a power cut could leave the new name on
    // incomplete contents.
    const bool written = WriteAll(file, bytes) && (!sync || ::fsync(file) == 0);
    // Closing happens even after a failed write, so that the descriptor is released, and a failed
    // close also keeps the old file in place.
    const bool closed = ::close(file) == 0;
    if (written && closed && ::rename(temporary.c_str(), path.c_str()) == 0)
        return true;
    ::unlink(temporary.c_str());
    return false;
}

} // namespace files

std::optional<std::string> ReadFile(const std::filesystem::path& path)
{
    std::error_code error;
    const uintmax_t size = std::filesystem::file_size(path, error);
    if (error)
        return std::nullopt;
    std::string bytes(size, '\0');
    std::ifstream stream(path, std::ios::binary);
    // A file that has become shorter since its size was taken fails here instead of returning
    // padded bytes.
    if (!stream.read(bytes.data(), static_cast<std::streamsize>(size)))
        return std::nullopt;
    return bytes;
}

bool WriteFileAtomic(const std::filesystem::path& path, std::string_view bytes, FileAccess access)
{
    return files::Replace(path, bytes, access == FileAccess::OwnerOnly ? 0600 : 0644, true);
}

bool WriteFileUnsynced(const std::filesystem::path& path, std::string_view bytes)
{
    return files::Replace(path, bytes, 0644, false);
}

std::filesystem::path ProfileFolder()
{
    return files::Profile();
}

void SetProfileFolder(const std::filesystem::path& folder)
{
    // Made absolute, so that a later change of the working directory does not move the profile.
    files::Profile() = std::filesystem::absolute(folder);
}

std::filesystem::path ProgramFolder()
{
    return std::filesystem::read_symlink("/proc/self/exe").parent_path();
}

} // namespace engine
