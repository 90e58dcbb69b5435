#pragma once

#include "core/Core.h"

#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine
{
class HttpRequest;
}

enum class PacketMethodType
{
    NONE,
    POST,
    GET,
};

// How a request class behaves; the flags combine with |.
namespace packet
{
inline constexpr unsigned None = 0;
// Waits for the access token and sends it with the application and content versions.
inline constexpr unsigned Auth = 1 << 0;
// Sends an id that stays the same on every re-send, so that the server acts only once.
inline constexpr unsigned Transaction = 1 << 1;
// A refusal is the owner's business and does not count as a failed connection.
inline constexpr unsigned ProcessError = 1 << 2;
// No failure counts at all.
inline constexpr unsigned IgnoreFail = 1 << 3;
inline constexpr unsigned RawResponse = 1 << 4;
inline constexpr unsigned AutoDestroy = 1 << 5;
inline constexpr unsigned Get = 1 << 6;
// Longer time-outs.
inline constexpr unsigned Slow = 1 << 7;
inline constexpr unsigned VerySlow = 1 << 8;

inline constexpr unsigned AccountLink = ProcessError | IgnoreFail | Slow;
inline constexpr unsigned DebugCommand = Auth | VerySlow | RawResponse | IgnoreFail;
} // namespace packet

// How a request stands. This is also its saved form, which lets an interrupted battle resume from its start answer.
struct PacketState
{
    // Set by the owner when it is done with the request; the packet system then destroys it.
    bool IsUsed = false;
    bool IsSuccess = false;
    bool IsFailed = false;
    bool IsSent = false;
    // The failure was a refusal by the server, not a lost connection.
    bool IsProcessError = false;
    std::string TransactionId;
    std::string ApiPath;
    float TimeSpent = 0;
    std::string ResultJson;
    std::string ErrorCode;
    std::string ErrorReason;
};

// One call to the game server. Its owner gets it from PacketSystem::CreatePacket, fills SendData, calls Send and polls
// IsDone; then it either sends it again or sets IsUsed. A request never retries by itself.
class PacketObject : public engine::Component, public PacketState
{
public:
    std::string SendJson;

    PacketObject();
    ~PacketObject() override;

    void Setup(const std::string& urlBase, int port);
    // Starts the call, or starts it again, a little later each time.
    void Send() { SendBody(ComposeBody()); }
    // The same with a body of its own, such as one saved from an earlier call, which the server can then recognise.
    void SendBody(std::string body);
    // What Send would send now.
    std::string ComposeBody() const { return _ParseToJson(); }
    bool IsDone() const { return IsFailed || IsSuccess; }

    std::string JsonSave() const;
    // Restores the saved form, but not the records: follow it with ReParseFromJson. False when the text is no JSON.
    bool JsonLoad(const std::string& json);
    void ReParseFromJson();

    virtual const char* ApiName() const = 0;
    // A port of the request's own; 0 takes the packet system's.
    virtual int Port() const { return 0; }
    // Lets a request class rehearse failure: every answer counts as one.
    virtual bool ForceFail() const { return false; }
    PacketMethodType MethodType() const { return Has(packet::Get) ? PacketMethodType::GET : PacketMethodType::POST; }
    bool HandleProcessError() const { return Has(packet::ProcessError); }
    bool AutoDestroy() const { return Has(packet::AutoDestroy); }
    bool NeedAuthHeader() const { return Has(packet::Auth); }
    bool UseTransaction() const { return Has(packet::Transaction); }
    bool RawResponse() const { return Has(packet::RawResponse); }
    bool IgnoreFail() const { return Has(packet::IgnoreFail); }
    float ExpandTimeoutTime() const;

protected:
    virtual unsigned Flags() const = 0;
    virtual std::string _ParseToJson() const = 0;
    // Makes a new receive record from the answer; false when the answer does not fit it.
    virtual bool _ParseFromJson(const engine::Json& json) = 0;
    // Drops the receive record of an answer that was not taken.
    virtual void _ForgetReceived() = 0;
    // Fills a record from an answer. Members that the record lacks are skipped, as a newer server may send them, but a
    // value of a kind that the record cannot hold comes from no game server, and makes it false.
    static bool ReadReply(const engine::Json& json, const engine::TypeInfo& type, void* record);
    // Whether the answer holds every member named, for the members without which a request's answer is none: a name
    // such as "presents[].id" asks the member of each element of a list.
    static bool HasMembers(const engine::Json& json, std::initializer_list<std::string_view> places);
    static bool HasMembers(const engine::Json& json, const std::vector<std::string>& places);

    void OnDestroyed() override;

private:
    bool Has(unsigned flag) const { return (Flags() & flag) != 0; }
    engine::Task _Run();
    engine::Task _AccessTokenValidate();
    engine::Task WaitForBackOff();
    void _RunHttpRequest();
    // False, with ErrorCode set, when the answer is a failure.
    bool ReadAnswer();
    void ReadErrorEnvelope(const engine::Json& envelope);
    void ReportFailure();

    std::unique_ptr<engine::HttpRequest> _HttpRequest;
    std::string _UrlBase;
    float _Timer = 0;
    float _SendWaitTime = 0;
    float _SendWaitTimeOffset = 0;
};
