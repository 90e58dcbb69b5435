#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct zip;

namespace engine
{

/// A zip archive in memory whose entries are assets, each under its asset path.
class Bundle
{
public:
    /// Empty, with the reason in `error`, for bytes that are no intact archive.
    static std::shared_ptr<Bundle> Open(std::string bytes, std::string& error);
    /// The same entries always give the same bytes. There must be at least one.
    static std::string Build(const std::map<std::string, std::string_view>& entries);

    ~Bundle();
    Bundle(const Bundle&) = delete;
    Bundle& operator=(const Bundle&) = delete;

    const std::vector<std::string>& Paths() const { return _Paths; }
    /// Nothing for an entry that is absent or damaged.
    std::optional<std::string> Read(const std::string& path) const;

private:
    explicit Bundle(std::string bytes) : _Bytes(std::move(bytes)) {}

    std::string _Bytes;
    zip* _Archive = nullptr;
    std::vector<std::string> _Paths;
};

} // namespace engine
