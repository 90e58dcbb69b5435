/*
 * Takes the device from its stored login to a signed-in player. Each frame StepPhase sends the
 * request of the current phase and moves to the matching waiting phase; the Watch methods then
 * poll the packets and set the next phase, which is acted on in the following frame. The usual
 * path is REGISTER, TOKEN, LOCATIONS, SIGNIN, READY, and a lost connection sends the same packet
 * again. Phases such as NEED_SIGNUP or ACCOUNT_BAN hold until the game calls in. A rename runs
 * beside the phases, once READY.
 */
#include "net/api/NewAuthSystem.h"

#include "app/GameDateTimeSystem.h"
#include "core/bundles/AssetBundleSystem.h"
#include "net/api/ConnectionPrompts.h"
#include "net/api/PacketSystem.h"
#include "net/api/requests/AccountRequests.h"
#include "userdata/persist/Persist.h"

REFLECT(NewAuthSystem, engine::Component, FIELDS(ApplicationVersion, DlcVersion));

namespace new_auth_system
{

template <class T>
bool IsFree(const Ref<T>& packet)
{
    // Send clears the result, so a packet that is being sent again is not free.
    return !packet || packet->IsDone();
}

template <class T>
void Release(Ref<T>& packet)
{
    // IsUsed hands the packet to the packet system for destruction, so it must be set before the
    // reference is dropped. An empty reference is left as it is.
    if (packet)
        packet->IsUsed = true;
    packet = nullptr;
}

template <class T>
void SendAnew(Ref<T>& packet, typename T::SendDataFormat send = {})
{
    Release(packet);
    packet = PacketSystem::Instance()->CreatePacket<T>();
    *packet->SendData = std::move(send);
    // Send composes the body at once, so SendData has to be filled before it.
    packet->Send();
}

template <class T>
bool IsAnswered(const Ref<T>& packet)
{
    return packet && packet->IsDone();
}

/// An answer that parses but lacks what the login goes on with (the device, the token, the content servers) is taken
/// as lost, and asked for again after the request's back-off: without it the next step would wait for ever.
template <class T>
void SendAgainAsLost(const Ref<T>& packet)
{
    Log::Warning("Packet {} is failed. Code : Unknown", packet->ApiName());
    packet->Send();
}

std::string VersionOf(const std::string& location)
{
    // "cdn/data/105" gives "105". Without a slash find_last_of returns npos, and npos + 1 wraps to
    // 0, so the whole text is the version.
    return location.substr(location.find_last_of('/') + 1);
}

// "banned short_id:4821, x" gives "4821". The result is empty when the label is absent or no digit
// follows it directly.
std::string ShortIdIn(const std::string& reason)
{
    constexpr std::string_view Label = "short_id:";
    const size_t label = reason.find(Label);
    if (label == std::string::npos)
        return "";
    const std::string rest = reason.substr(label + Label.size());
    return rest.substr(0, rest.find_first_not_of("0123456789"));
}

} // namespace new_auth_system

void NewAuthSystem::OnCreated()
{
    Singleton::OnCreated();
    AssetBundleSystem::CdnSource = []() -> std::optional<std::vector<std::string>> {
        // The instance is looked up on every call instead of capturing this, so the callback holds
        // no pointer to a component that may be gone.
        const Ref<NewAuthSystem> login = Instance();
        // Readiness goes by the order of PhaseType, SIGNIN up to READY, so a phase added between
        // those two counts as having the locations.
        if (!login || !login->IsDlcLocationsReady())
            return std::nullopt;
        return login->DlcLocations;
    };
}

void NewAuthSystem::Initialize()
{
    using new_auth_system::Release;
    Release(_PacketRegister);
    Release(_PacketToken);
    Release(_PacketLocations);
    Release(_PacketSignin);
    Release(_PacketSignup);
    Release(_PacketRename);
    // A token left here would let the next TOKEN phase skip its request and go on with the old
    // session.
    DropToken();
    Phase = PhaseType::NONE;
}

bool NewAuthSystem::IsBusy() const
{
    return Phase != PhaseType::NONE && !NeedUnRegister() && !NeedSignUp() && !IsReady() && !IsAccountBan() &&
           !IsSaveDamaged();
}

bool NewAuthSystem::IsRenameBusy() const
{
    // The packet is held through every re-send and released once the name is accepted or refused.
    return static_cast<bool>(_PacketRename);
}

const Persist::Auth& NewAuthSystem::AuthData() const
{
    return Persist::auth.Data();
}

bool NewAuthSystem::IsAuthRegistered() const
{
    return !AuthData().IsNeedAuthRegister();
}

void NewAuthSystem::RequestRename(const std::string& name)
{
    if (!IsReady() || !new_auth_system::IsFree(_PacketRename))
        return;
    // Cleared before sending, so that the verdict on an earlier name is not read as the answer to
    // this one.
    _IsNameRefused = false;
    new_auth_system::SendAnew(_PacketRename, {.name = name});
}

void NewAuthSystem::RequestUnregister()
{
    Persist::auth.Data().ResetAllAuthInfo();
    Persist::auth.Flush();
    Initialize();
}

void NewAuthSystem::Migrate(const std::string& deviceId)
{
    // Only the device id changes here; it is first sent with the next token request.
    Persist::auth.Data().DeviceID = deviceId;
    Persist::auth.Flush();
}

void NewAuthSystem::OnApplicationResumed()
{
    // A token asked for at 12:00:00 with 3600 seconds to live causes a relaunch on a resume after
    // 13:00:00, not at that very second.
    if (IsReady() && _AuthDatetime.AddSeconds(AccessTokenExpiresIn) < GameDateTimeSystem::Now())
        engine::Scenes::Load("relaunch");
}

void NewAuthSystem::OnFrame()
{
    StepPhase();
    if (!IsBusy())
    {
        // A rename is sent only in READY, which is not busy, so its answer is polled here.
        WatchName(_PacketRename);
        return;
    }

    WatchRegister();
    WatchToken();
    WatchLocations();
    WatchSignin();
    // Read before WatchName, which empties _PacketSignup once the answer is settled.
    const bool isAfterTutorial = _PacketSignup && _PacketSignup->SendData->is_tutorial_clear;
    if (WatchName(_PacketSignup))
    {
        if (isAfterTutorial && ConnectionPrompts::OnSignedUp)
            ConnectionPrompts::OnSignedUp();
        // Signing in again fetches the player's flags and leads to READY.
        Phase = PhaseType::SIGNIN;
    }
}

void NewAuthSystem::StepPhase()
{
    using namespace new_auth_system;
    switch (Phase)
    {
    case PhaseType::REGISTER:
        // On failure the phase is already SAVE_DAMAGED, so leave without setting another.
        if (!CheckAuthFile())
            break;
        Phase = IsAuthRegistered() ? PhaseType::TOKEN : PhaseType::REGISTER_WAIT;
        if (!IsAuthRegistered() && IsFree(_PacketRegister))
            SendRegister();
        break;
    case PhaseType::TOKEN:
        Phase = IsTokenValid() ? PhaseType::LOCATIONS : PhaseType::TOKEN_WAIT;
        if (IsAuthRegistered() && !IsTokenValid() && IsFree(_PacketToken))
            SendToken();
        break;
    case PhaseType::LOCATIONS:
        Phase = PhaseType::LOCATIONS_WAIT;
        if (HasSession() && IsFree(_PacketLocations))
            SendAnew(_PacketLocations);
        break;
    case PhaseType::SIGNIN:
        Phase = PhaseType::SIGNIN_WAIT;
        if (HasSession() && IsFree(_PacketSignin))
            SendAnew(_PacketSignin);
        break;
    default: break;
    }
}

bool NewAuthSystem::CheckAuthFile()
{
    if (Persist::auth.TryData())
        return true;
    // Nothing may write over it, in case the player can still bring it back; what the device holds now is a new
    // login that has not been registered.
    _DamagedSaveKeptAs = Persist::auth.SetAside();
    Phase = PhaseType::SAVE_DAMAGED;
    return false;
}

void NewAuthSystem::DropToken()
{
    // Requests flagged packet::Auth that start from now on wait in _AccessTokenValidate until
    // WatchToken stores a new token.
    AccessToken.clear();
    AccessTokenExpiresIn = 0;
}

void NewAuthSystem::SendRegister()
{
    DropToken();
    const auto& auth = AuthData();
    new_auth_system::SendAnew(_PacketRegister, {.udid = auth.UUID, .idfv = auth.UUID, .secret_key = auth.SecretKey});
}

void NewAuthSystem::SendToken()
{
    DropToken();
    const auto& auth = AuthData();
    new_auth_system::SendAnew(_PacketToken,
                              {.device_id = auth.DeviceID, .idfv = auth.UUID, .secret_key = auth.SecretKey});
    // Set at the first send and not moved by re-sends, so the reckoned expiry comes early rather
    // than late.
    _AuthDatetime = GameDateTimeSystem::Now();
}

void NewAuthSystem::SendSignup(const std::string& name, bool isTutorialClear)
{
    if (!HasSession() || !new_auth_system::IsFree(_PacketSignup))
        return;
    _IsNameRefused = false;
    new_auth_system::SendAnew(_PacketSignup, {.name = name, .is_tutorial_clear = isTutorialClear});
    // This makes IsBusy true, which OnFrame needs to poll the sign-up. After a refused name the
    // phase stays here with the packet released, so another name can be sent.
    Phase = PhaseType::SIGNUP_WAIT;
}

void NewAuthSystem::WatchRegister()
{
    if (!new_auth_system::IsAnswered(_PacketRegister))
        return;
    // The same packet keeps its back-off: with WaitPerFail at 2, successive sends wait 0, 2, then
    // 4 seconds, unless a fail pause resets them.
    if (_PacketRegister->IsFailed)
        return _PacketRegister->Send();
    if (_PacketRegister->ReceiveData->device_id.empty())
        return new_auth_system::SendAgainAsLost(_PacketRegister);

    Persist::auth.Data().DeviceID = _PacketRegister->ReceiveData->device_id;
    Persist::auth.Flush();
    new_auth_system::Release(_PacketRegister);
    Phase = PhaseType::TOKEN;
}

void NewAuthSystem::WatchToken()
{
    if (!new_auth_system::IsAnswered(_PacketToken))
        return;
    if (_PacketToken->IsSuccess && _PacketToken->ReceiveData->access_token.empty())
        return new_auth_system::SendAgainAsLost(_PacketToken);
    if (_PacketToken->IsSuccess)
    {
        AccessToken = _PacketToken->ReceiveData->access_token;
        AccessTokenExpiresIn = _PacketToken->ReceiveData->expires_in;
        Phase = PhaseType::LOCATIONS;
    }
    else if (_PacketToken->ErrorCode == "401")
        Phase = PhaseType::NEED_UNREGISTER;
    else
        return _PacketToken->Send();
    // Reached with a new token or a 401; other failures have returned above and keep their packet
    // for the re-send.
    new_auth_system::Release(_PacketToken);
}

void NewAuthSystem::WatchLocations()
{
    using namespace new_auth_system;
    if (!IsAnswered(_PacketLocations))
        return;
    if (_PacketLocations->IsFailed)
        return _PacketLocations->Send();
    if (_PacketLocations->ReceiveData->urls.empty())
        return SendAgainAsLost(_PacketLocations);

    // Versions are compared as text, so "99" is newer than "100".
    std::string newest;
    DlcLocations = _PacketLocations->ReceiveData->urls;
    for (const std::string& location : DlcLocations)
        newest = std::max(newest, VersionOf(location));
    // Of locations ending in 104, 105 and 105, the two with 105 stay.
    std::erase_if(DlcLocations, [&](const std::string& location) { return VersionOf(location) != newest; });

    const auto bundles = AssetBundleSystem::Instance();
    // With DownloadFromFixUrl set, DlcVersion keeps its value while DlcLocations is still
    // replaced. Requests flagged packet::Auth send DlcVersion as a header.
    if (!bundles || !bundles->DownloadFromFixUrl)
        DlcVersion = newest;
    Release(_PacketLocations);
    Phase = PhaseType::SIGNIN;
}

void NewAuthSystem::WatchSignin()
{
    if (!new_auth_system::IsAnswered(_PacketSignin))
        return;

    // A reference into the packet, valid until the Release at the end. IsProcessError tells a
    // refusal in the server's own envelope, as for a ban, from a plain HTTP status such as 403,
    // which here means that the player has yet to sign up.
    const std::string& code = _PacketSignin->ErrorCode;
    if (_PacketSignin->IsSuccess)
    {
        _IsTutorialCleared = _PacketSignin->ReceiveData->is_tutorial_clear;
        _IsSuddenlyMultiCleared = _PacketSignin->ReceiveData->is_suddenly_multi_clear;
        Phase = PhaseType::READY;
    }
    else if (_PacketSignin->IsProcessError && (code == "BAN001" || code == "BAN002"))
    {
        // Without a reason the id from an earlier answer stays.
        if (!_PacketSignin->ErrorReason.empty())
            _UserShortIdAtAccountBan = new_auth_system::ShortIdIn(_PacketSignin->ErrorReason);
        Phase = PhaseType::ACCOUNT_BAN;
    }
    else if (!_PacketSignin->IsProcessError && (code == "403" || code == "forbidden" || code == "FORBIDDEN"))
    {
        _IsTutorialCleared = false;
        _IsSuddenlyMultiCleared = false;
        Phase = PhaseType::NEED_SIGNUP;
    }
    else
        return _PacketSignin->Send();
    new_auth_system::Release(_PacketSignin);
}

// Serves both sign-up and rename. False means no answer yet, a re-send or a refused name;
// IsNameRefused tells the last apart.
bool NewAuthSystem::WatchName(Ref<PacketObjectPlayerSignup>& packet)
{
    if (!new_auth_system::IsAnswered(packet))
        return false;

    _IsNameRefused = packet->IsProcessError && packet->ErrorCode == "PLY003";
    if (packet->IsFailed && !_IsNameRefused)
    {
        packet->Send();
        return false;
    }
    if (_IsNameRefused && ConnectionPrompts::ShowDialog)
        ConnectionPrompts::ShowDialog({.Message = "使用できない文字が入力されました。",
                                       .Ok = "はい",
                                       .Cancel = "いいえ",
                                       .Title = "プレイヤー名入力"});
    // The packet is the caller's own member, so this also ends IsRenameBusy for a rename.
    new_auth_system::Release(packet);
    return !_IsNameRefused;
}
