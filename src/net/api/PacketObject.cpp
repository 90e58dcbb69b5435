#include "net/api/PacketObject.h"

#include "engine/net/HttpRequest.h"
#include "engine/platform/Digest.h"
#include "engine/platform/Strings.h"
#include "engine/platform/TextFormat.h"
#include "net/api/ConnectionPrompts.h"
#include "net/api/NewAuthSystem.h"
#include "net/api/PacketSystem.h"
#include "net/api/records/CommonRecords.h"

REFLECT(PacketState, void,
        FIELDS(IsUsed, IsSuccess, IsFailed, IsSent, IsProcessError, TransactionId, ApiPath, TimeSpent, ResultJson,
               ErrorCode, ErrorReason));
REFLECT(PacketObject, engine::Component);

namespace packet_object
{

constexpr float BaseTimeout = 10;
constexpr float SlowExtraTimeout = 7;
constexpr float VerySlowExtraTimeout = 60;
constexpr const char* RunTask = "_Run";
constexpr const char* NoDataAnswer = "[\"OK\"]";
constexpr const char* UnauthorizedEnvelope =
    "{\"is_error\":true,\"code\":\"401\",\"attention\":\"This Json is created by client\"}";

api::ErrorEnvelope EnvelopeOf(const engine::Json& answer)
{
    api::ErrorEnvelope envelope;
    engine::FromJson(answer, envelope);
    return envelope;
}

// The status number of an HTTP error, or the whole text of any other.
std::string CodeOfTransportError(const std::string& error)
{
    std::string digits = error;
    std::erase_if(digits, [](char letter) { return letter < '0' || letter > '9'; });
    const auto status = engine::ParseInt(digits);
    return status ? std::to_string(*status) : error;
}

} // namespace packet_object

PacketObject::PacketObject() = default;
PacketObject::~PacketObject() = default;

void PacketObject::OnDestroyed()
{
    _HttpRequest.reset();
}

void PacketObject::Setup(const std::string& urlBase, int port)
{
    const int usedPort = Port() != 0 ? Port() : port;
    _UrlBase = engine::ReplaceAll(urlBase, "<port>", usedPort != 0 ? engine::Format(":{}", usedPort) : "") + "/";
}

float PacketObject::ExpandTimeoutTime() const
{
    if (Has(packet::VerySlow))
        return packet_object::VerySlowExtraTimeout;
    return Has(packet::Slow) ? packet_object::SlowExtraTimeout : 0;
}

void PacketObject::SendBody(std::string body)
{
    TimeSpent = 0;
    SendJson = std::move(body);

    std::string_view path = ApiName();
    while (path.starts_with('/'))
        path.remove_prefix(1);
    ApiPath = _UrlBase + std::string(path);
    if (MethodType() == PacketMethodType::GET)
        ApiPath += "?json=" + engine::EscapeUrl(SendJson);

    IsSuccess = false;
    IsFailed = false;
    IsSent = true;
    IsProcessError = false;
    StopTask(packet_object::RunTask);
    StartTask(_Run(), packet_object::RunTask);
}

std::string PacketObject::JsonSave() const
{
    return engine::ToJson<PacketState>(*this).Dump();
}

bool PacketObject::JsonLoad(const std::string& json)
{
    const auto saved = engine::Json::Parse(json);
    if (saved)
        engine::FromJson<PacketState>(*saved, *this);
    return saved.has_value();
}

void PacketObject::ReParseFromJson()
{
    const auto answer = engine::Json::Parse(ResultJson);
    const bool isReadable = answer || ResultJson.empty() || RawResponse();
    // Only a saved success has a record, and a saved answer that no longer fits it is none: the owner sees the request
    // as never made.
    if (!_ParseFromJson(answer && !RawResponse() ? *answer : engine::Json()) || !isReadable || !IsSuccess)
    {
        _ForgetReceived();
        IsSuccess = false;
    }
}

engine::Task PacketObject::_Run()
{
    co_await _AccessTokenValidate();
    co_await WaitForBackOff();
    _RunHttpRequest();

    while (!_HttpRequest->IsDone() && _Timer > 0)
    {
        TimeSpent += engine::Time::UnscaledDelta();
        _Timer -= engine::Time::UnscaledDelta();
        co_await engine::NextFrame();
    }

    IsSuccess = ReadAnswer();
    _HttpRequest.reset();
    if (IsSuccess)
        PacketSystem::Instance()->PacketSuccess();
    else
        ReportFailure();
    if (AutoDestroy())
        IsUsed = true;
}

engine::Task PacketObject::_AccessTokenValidate()
{
    while (NeedAuthHeader() && !NewAuthSystem::Instance()->IsTokenValid())
        co_await engine::NextFrame();
}

engine::Task PacketObject::WaitForBackOff()
{
    while (PacketSystem::Instance()->IsFailPause())
    {
        // Once the player has chosen to retry, there is no reason to keep them waiting.
        _SendWaitTime = 0;
        _SendWaitTimeOffset = 0;
        co_await engine::NextFrame();
    }
    while (_SendWaitTime > 0)
    {
        _SendWaitTime -= engine::Time::UnscaledDelta();
        co_await engine::NextFrame();
    }
    _SendWaitTimeOffset += PacketSystem::Instance()->WaitPerFail;
    _SendWaitTime = _SendWaitTimeOffset;
}

void PacketObject::_RunHttpRequest()
{
    engine::HttpHeaders headers = {
        {"X-velmar-Device-Platform", "android"},
        {"Content-Type", "application/json; charset=UTF-8"},
    };
    if (ConnectionPrompts::UserAgent)
        headers.emplace(headers.begin(), "User-Agent", ConnectionPrompts::UserAgent());
    if (NeedAuthHeader())
    {
        const auto auth = NewAuthSystem::Instance();
        headers.emplace_back("Authorization", "velmar " + auth->AccessToken);
        headers.emplace_back("X-velmar-Application-Version", auth->ApplicationVersion);
        headers.emplace_back("X-velmar-Dlc-Version", auth->DlcVersion);
        if (UseTransaction())
        {
            if (TransactionId.empty())
                TransactionId = engine::NewGuid();
            headers.emplace_back("X-VELMAR-TRANSACTION", TransactionId);
        }
    }

    std::optional<std::string> body;
    if (MethodType() == PacketMethodType::POST)
        body = SendJson;
    _Timer = packet_object::BaseTimeout + ExpandTimeoutTime();
    PacketSystem::Instance()->CountSent(ApiName());
    _HttpRequest = std::make_unique<engine::HttpRequest>(ApiPath, std::move(body), headers);
}

bool PacketObject::ReadAnswer()
{
    using namespace packet_object;

    if (ForceFail() || !_HttpRequest->IsDone())
    {
        ErrorCode = ForceFail() ? "ForceFail" : "TimeOut";
        return false;
    }

    const std::string& body = _HttpRequest->Body();
    const auto answer = engine::Json::Parse(body);
    if (answer && EnvelopeOf(*answer).is_error)
    {
        const bool isUnauthorized = engine::Contains(_HttpRequest->ResponseHeader("STATUS"), "401");
        ResultJson = isUnauthorized ? UnauthorizedEnvelope : body;
        ReadErrorEnvelope(*engine::Json::Parse(ResultJson));
        return false;
    }
    if (const std::string error = _HttpRequest->Error(); !error.empty())
    {
        ErrorCode = CodeOfTransportError(error);
        return false;
    }
    if (!answer && !RawResponse())
    {
        // Something other than the game server has answered, such as the login page of a public network.
        ErrorCode = "Unknown";
        return false;
    }

    ResultJson = body == NoDataAnswer ? "" : body;
    if (!_ParseFromJson(ResultJson.empty() || RawResponse() ? engine::Json() : *answer))
    {
        _ForgetReceived();
        ErrorCode = "Unknown";
        return false;
    }
    return true;
}

namespace packet_object
{

// A number named `id` or `..._id` names the row of a master table that the game looks up by it, and taken at its
// default it would name row 0, which no table has. An id given as text names something held or another player, or a
// picture or sound, and may be empty for none; the requests that cannot do without one name it themselves.
bool IsIdentifier(const engine::FieldInfo& field)
{
    return field.Type->Is == engine::TypeInfo::Kind::Integer && (field.Name == "id" || field.Name.ends_with("_id"));
}

bool NeedsRecord(const engine::ClassInfo& info);

// Whether an answer cannot be without the field: an id, or a record that holds one however deep. A list may be empty,
// and an optional or shared record may be absent, so neither needs to be there.
bool IsNeeded(const engine::FieldInfo& field)
{
    return IsIdentifier(field) ||
           (field.Type->Is == engine::TypeInfo::Kind::Record && NeedsRecord(engine::RequireClass(*field.Type->Class)));
}

bool NeedsRecord(const engine::ClassInfo& info)
{
    return std::ranges::any_of(info.WrittenFields, [&info](size_t index) { return IsNeeded(info.Fields[index]); });
}

// Whether the value, as the reader takes it into that type, has every id that the game would look up: none left out,
// and no record that holds one given as null. What has the wrong kind the reader itself refuses.
bool HasIdentifiers(const engine::Json& json, const engine::TypeInfo& type)
{
    using Kind = engine::TypeInfo::Kind;
    switch (type.Is)
    {
    case Kind::List:
        return !json.IsArray() || std::ranges::all_of(json.Items(), [&type](const engine::Json& item) {
            return HasIdentifiers(item, *type.Element);
        });
    case Kind::Map:
        return !json.IsObject() || std::ranges::all_of(json.Items(), [&type](const engine::Json& item) {
            return HasIdentifiers(item, *type.Element);
        });
    case Kind::Optional: return json.IsNull() || HasIdentifiers(json, *type.Element);
    case Kind::Record:
    case Kind::Shared: {
        if (!json.IsObject())
            return !(json.IsNull() && type.Is == Kind::Record && NeedsRecord(engine::RequireClass(*type.Class)));
        const engine::ClassInfo* info = &engine::RequireClass(*type.Class);
        if (const engine::Json* named = json.Find("$class"); named && named->IsString())
        {
            if (const engine::ClassInfo* derived = engine::FindClass(named->AsString()); derived && derived->IsA(*info))
                info = derived;
        }
        return std::ranges::all_of(info->WrittenFields, [&](size_t index) {
            const engine::FieldInfo& field = info->Fields[index];
            const engine::Json* member = json.Find(field.Name);
            return member ? HasIdentifiers(*member, *field.Type) : !IsNeeded(field);
        });
    }
    default: return true;
    }
}

} // namespace packet_object

bool PacketObject::ReadReply(const engine::Json& json, const engine::TypeInfo& type, void* record)
{
    bool fits = true;
    engine::JsonReader reader;
    reader.OnProblem = [&fits](const engine::JsonProblem& problem) {
        fits = fits && problem.Kind == engine::JsonProblemKind::UnknownField;
    };
    reader.Read(json, type, record);
    // An answer given as a whole as null (one that carries no data) is the record at its defaults.
    return fits && (json.IsNull() || packet_object::HasIdentifiers(json, type));
}

namespace packet_object
{

bool HasMember(const engine::Json& value, std::string_view place)
{
    const size_t end = place.find('.');
    std::string_view step = place.substr(0, end);
    const std::string_view rest = end == std::string_view::npos ? std::string_view() : place.substr(end + 1);
    const bool isEach = step.ends_with("[]");
    if (isEach)
        step.remove_suffix(2);
    const engine::Json* member = value.Find(step);
    if (!member)
        return false;
    if (!isEach)
        return rest.empty() || HasMember(*member, rest);
    return std::ranges::all_of(member->Items(),
                               [rest](const engine::Json& item) { return rest.empty() || HasMember(item, rest); });
}

} // namespace packet_object

bool PacketObject::HasMembers(const engine::Json& json, std::initializer_list<std::string_view> places)
{
    return std::ranges::all_of(places,
                               [&json](std::string_view place) { return packet_object::HasMember(json, place); });
}

bool PacketObject::HasMembers(const engine::Json& json, const std::vector<std::string>& places)
{
    return std::ranges::all_of(places,
                               [&json](const std::string& place) { return packet_object::HasMember(json, place); });
}

void PacketObject::ReadErrorEnvelope(const engine::Json& envelope)
{
    const api::ErrorEnvelope error = packet_object::EnvelopeOf(envelope);
    ErrorCode = error.code;
    ErrorReason = engine::ReplaceAll(error.reason, "MaintenanceError  message:", "");
    IsProcessError = true;
}

void PacketObject::ReportFailure()
{
    IsFailed = true;
    const bool isRefusal = IsProcessError;
    const auto system = PacketSystem::Instance();

    // The codes that stop all play are the packet system's business, so the owner sees them as a lost connection.
    IsProcessError = false;
    if (ErrorCode == "DLC001")
        system->PacketSystemProcessFailDlc001();
    else if (ErrorCode == "DLC002")
        system->PacketSystemProcessFailDlc002();
    else if (ErrorCode == "MNT999")
        system->PacketSystemProcessFailMnt999(ErrorReason);
    else if (ErrorCode == "401" && NeedAuthHeader())
        system->PacketSystemProcessFail401(ErrorReason);
    else
    {
        IsProcessError = isRefusal;
        if ((isRefusal && HandleProcessError()) || IgnoreFail())
            system->PacketSuccess();
        else
            system->PacketFail();
    }
    Log::Warning("Packet {} is failed. Code : {}", ApiName(), ErrorCode);
}
