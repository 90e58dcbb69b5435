#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace SQLite
{
class Database;
}

namespace server
{

// The server's storage. Secrets and tokens are kept only as hashes; a player is one JSON document.
class Database
{
public:
    struct StoredReply
    {
        std::string RequestHash;
        std::string Body;
    };

    // Creates the file and its tables when they are missing. Throws when it cannot be opened.
    explicit Database(const std::filesystem::path& file);
    ~Database();

    // Keeps all that the work changes or, if it throws, none of it.
    void InTransaction(const std::function<void()>& work);

    // The same secret always gives the same device, so a repeated registration makes no second one.
    std::string RegisterDevice(const std::string& secretKey);
    bool IsDeviceSecret(const std::string& deviceId, const std::string& secretKey);
    std::string IssueToken(const std::string& deviceId, int64_t now, int64_t lifetime);
    std::optional<std::string> DeviceOfToken(const std::string& token, int64_t now);

    void AddPlayer(const std::string& playerId, int64_t shortId, const std::string& deviceId, const std::string& state);
    void SavePlayer(const std::string& playerId, const std::string& state, int64_t now);
    std::optional<std::string> PlayerOfDevice(const std::string& deviceId);
    std::optional<std::string> PlayerById(const std::string& playerId);
    std::optional<std::string> PlayerByShortId(int64_t shortId);
    std::vector<std::string> RecentPlayerIds(int count);

    std::optional<StoredReply> FindReply(const std::string& deviceId, const std::string& key);
    // Replaces the reply under the same key, and forgets the device's old ones.
    void StoreReply(const std::string& deviceId, const std::string& key, const StoredReply& reply, int64_t now);

    // False when the order is known already.
    bool AddOrder(const std::string& playerId, const std::string& orderId);

private:
    std::unique_ptr<SQLite::Database> _Sql;
};

} // namespace server
