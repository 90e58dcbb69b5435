#pragma once

#include "core/GameVersion.h"
#include "core/Singleton.h"
#include "engine/platform/DateTime.h"
#include "userdata/persist/Persist.h"

class PacketObject;
class PacketObjectAuthAccessToken;
class PacketObjectAuthRegister;
class PacketObjectDlcLocations;
class PacketObjectPlayerSignin;
class PacketObjectPlayerSignup;

// Logs the device in: registration, access token, content locations, sign-in. It stops where the game must decide.
class NewAuthSystem : public Singleton<NewAuthSystem>
{
public:
    enum class PhaseType
    {
        NONE,
        REGISTER,
        REGISTER_WAIT,
        TOKEN,
        TOKEN_WAIT,
        LOCATIONS,
        LOCATIONS_WAIT,
        NEED_UNREGISTER,
        SIGNIN,
        SIGNIN_WAIT,
        NEED_SIGNUP,
        SIGNUP,
        SIGNUP_WAIT,
        READY,
        ACCOUNT_BAN,
        // The stored login could not be read; it was kept aside, and the player chooses how to go on.
        SAVE_DAMAGED,
    };

    std::string AccessToken;
    int AccessTokenExpiresIn = 0;
    std::string ApplicationVersion = GameVersion;
    std::string DlcVersion;
    // The content servers that hold DlcVersion.
    std::vector<std::string> DlcLocations;
    PhaseType Phase = PhaseType::NONE;

    void Initialize();
    void StartAuth() { Phase = PhaseType::REGISTER; }
    void RequestSignup(const std::string& name) { SendSignup(name, true); }
    void RequestSignupForSuddenMulti(const std::string& name) { SendSignup(name, false); }
    void RequestRename(const std::string& name);
    // Forgets this device's registration. The caller starts authentication again.
    void RequestUnregister();
    // Makes this the device of an account that was moved here.
    void Migrate(const std::string& deviceId);
    // Relaunches the game if the token expired while it was in the background.
    void OnApplicationResumed();

    bool IsBusy() const;
    bool IsRenameBusy() const;
    // The server refused the name of the last sign-up or rename.
    bool IsNameRefused() const { return _IsNameRefused; }
    // The login record stored on this device.
    const Persist::Auth& AuthData() const;
    bool IsAuthRegistered() const;
    bool IsTokenValid() const { return !AccessToken.empty(); }
    bool NeedUnRegister() const { return Phase == PhaseType::NEED_UNREGISTER; }
    bool NeedSignUp() const { return Phase == PhaseType::NEED_SIGNUP; }
    bool IsAccountBan() const { return Phase == PhaseType::ACCOUNT_BAN; }
    bool IsSaveDamaged() const { return Phase == PhaseType::SAVE_DAMAGED; }
    // Where the unreadable login went; empty if it could not be moved.
    const std::string& DamagedSaveKeptAs() const { return _DamagedSaveKeptAs; }
    bool IsDlcLocationsReady() const { return Phase >= PhaseType::SIGNIN && Phase <= PhaseType::READY; }
    bool IsReady() const { return Phase == PhaseType::READY; }
    bool IsTutorialCleared() const { return _IsTutorialCleared; }
    bool IsSuddenlyMultiCleared() const { return _IsSuddenlyMultiCleared; }
    void SetSuddenlyMultiCleared(bool cleared) { _IsSuddenlyMultiCleared = cleared; }
    const std::string& UserShortIdAtAccountBan() const { return _UserShortIdAtAccountBan; }
    bool IsFirstLogin() const { return _IsFirstLogin; }
    void SetFirstLogin(bool first) { _IsFirstLogin = first; }

protected:
    /// Also hands the content the addresses of the login, once it has them.
    void OnCreated() override;
    void OnFrame() override;

private:
    void StepPhase();
    // False, with the phase SAVE_DAMAGED, when the stored login cannot be read.
    bool CheckAuthFile();
    void DropToken();
    bool HasSession() const { return IsAuthRegistered() && IsTokenValid(); }
    void SendRegister();
    void SendToken();
    void SendSignup(const std::string& name, bool isTutorialClear);
    void WatchRegister();
    void WatchToken();
    void WatchLocations();
    void WatchSignin();
    // True when the server has accepted the name.
    bool WatchName(Ref<PacketObjectPlayerSignup>& packet);

    bool _IsTutorialCleared = false;
    bool _IsSuddenlyMultiCleared = false;
    std::string _UserShortIdAtAccountBan;
    std::string _DamagedSaveKeptAs;
    bool _IsFirstLogin = false;
    bool _IsNameRefused = false;
    Ref<PacketObjectAuthRegister> _PacketRegister;
    Ref<PacketObjectAuthAccessToken> _PacketToken;
    Ref<PacketObjectDlcLocations> _PacketLocations;
    Ref<PacketObjectPlayerSignin> _PacketSignin;
    Ref<PacketObjectPlayerSignup> _PacketSignup;
    Ref<PacketObjectPlayerSignup> _PacketRename;
    // When the token was asked for, by the game clock.
    engine::DateTime _AuthDatetime;
};
