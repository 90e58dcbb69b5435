/*
 * Reads and writes zip archives in memory through libzip. Open moves the bytes into the new object
 * before libzip sees them, because the archive reads from that buffer for as long as it is open.
 * Read then unpacks single entries on demand, while Build makes an archive whose bytes depend only
 * on its entries.
 */
#include "engine/assets/Bundle.h"

#include <stdexcept>

#include <zip.h>

namespace engine
{
namespace bundle
{

// An entry of exactly 268,435,456 bytes is still accepted.
constexpr zip_uint64_t MaxEntryBytes = 256 << 20;
constexpr zip_uint32_t FastestCompression = 1;
/// 1980-01-01, the first day that the format can name.
constexpr zip_uint16_t FixedDosDate = 1 << 5 | 1;

// Copies out what zip_close has written, so it must run after that call.
std::string ReadSource(zip_source_t* source)
{
    zip_stat_t status;
    zip_source_stat(source, &status);
    std::string bytes(status.size, '\0');
    zip_source_open(source);
    zip_source_read(source, bytes.data(), bytes.size());
    zip_source_close(source);
    return bytes;
}

} // namespace bundle

std::shared_ptr<Bundle> Bundle::Open(std::string bytes, std::string& error)
{
    std::shared_ptr<Bundle> opened(new Bundle(std::move(bytes)));
    zip_error_t zipError;
    zip_error_init(&zipError);
    // The 0 tells libzip that it does not own the buffer; _Bytes must therefore neither change nor
    // move while the archive is open.
    zip_source_t* source = zip_source_buffer_create(opened->_Bytes.data(), opened->_Bytes.size(), 0, &zipError);
    opened->_Archive = zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &zipError);
    // An opened archive owns the source, but after a failed open it is still ours to free.
    if (!opened->_Archive)
        zip_source_free(source);
    const zip_int64_t count = opened->_Archive ? zip_get_num_entries(opened->_Archive, 0) : 0;
    if (count <= 0)
        error = opened->_Archive ? "Empty bundle" : zip_error_strerror(&zipError);
    // The message text belongs to zipError, so it is copied into the result before this.
    zip_error_fini(&zipError);

    for (zip_int64_t index = 0; index < count; ++index)
    {
        if (const char* path = zip_get_name(opened->_Archive, index, 0))
            opened->_Paths.emplace_back(path);
    }
    return count > 0 ? opened : nullptr;
}

std::string Bundle::Build(const std::map<std::string, std::string_view>& entries)
{
    const std::unique_ptr<zip_source_t, decltype(&zip_source_free)> output(
        zip_source_buffer_create(nullptr, 0, 0, nullptr), zip_source_free);
    zip_t* archive = zip_open_from_source(output.get(), ZIP_TRUNCATE, nullptr);
    // zip_close gives up the archive's reference to the output; this extra one keeps the written
    // bytes readable afterwards.
    zip_source_keep(output.get());
    bool isComplete = true;
    for (const auto& [path, bytes] : entries)
    {
        // The bytes are not copied and are read only in zip_close, so the caller's views must last
        // until then.
        zip_source_t* source = zip_source_buffer(archive, bytes.data(), bytes.size(), 0);
        const zip_int64_t index = zip_file_add(archive, path.c_str(), source, ZIP_FL_ENC_UTF_8);
        isComplete = isComplete && index >= 0;
        zip_set_file_compression(archive, index, ZIP_CM_DEFLATE, bundle::FastestCompression);
        // Without a fixed date each entry would carry the current time, and equal entries would
        // give different bytes.
        zip_file_set_dostime(archive, index, 0, bundle::FixedDosDate, 0);
    }
    if (zip_close(archive) != 0 || !isComplete)
        throw std::runtime_error("cannot build the bundle of " + entries.begin()->first);
    return bundle::ReadSource(output.get());
}

Bundle::~Bundle()
{
    // Closes without writing. It runs before _Bytes is destroyed, which the archive still refers
    // to.
    if (_Archive)
        zip_discard(_Archive);
}

std::optional<std::string> Bundle::Read(const std::string& path) const
{
    // The size comes from the archive's own directory, so it is limited before memory of that size
    // is allocated.
    zip_stat_t status;
    if (zip_stat(_Archive, path.c_str(), 0, &status) != 0 || status.size > bundle::MaxEntryBytes)
        return std::nullopt;
    zip_file_t* file = zip_fopen_index(_Archive, status.index, 0);
    if (!file)
        return std::nullopt;

    // The checksum is tested by the read that finds the end.
    std::string bytes(status.size, '\0');
    // The second read must return 0: a positive count means more data than stated, and -1 a failed
    // checksum.
    char beyondEnd = 0;
    const bool isIntact = zip_fread(file, bytes.data(), bytes.size()) == static_cast<zip_int64_t>(bytes.size()) &&
                          zip_fread(file, &beyondEnd, 1) == 0;
    zip_fclose(file);
    return isIntact ? std::optional(std::move(bytes)) : std::nullopt;
}

} // namespace engine
