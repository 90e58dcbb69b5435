#pragma once

#include <string>

namespace server
{

// The codes of the error envelope. The game acts on some of them and shows a general error for the rest.
namespace code
{
inline constexpr const char* Unauthorized = "401";
inline constexpr const char* AppOutdated = "DLC001";
inline constexpr const char* ContentOutdated = "DLC002";
inline constexpr const char* Maintenance = "MNT999";
inline constexpr const char* NoPlayer = "PLY001";
inline constexpr const char* BadName = "PLY003";
inline constexpr const char* NoBirthDate = "AGE000";
inline constexpr const char* BadRequest = "REQ001";
inline constexpr const char* UnknownPath = "REQ002";
inline constexpr const char* NotFound = "OWN001";
inline constexpr const char* CannotPay = "PAY001";
// A fight asked to take along a boost item that the player does not hold.
inline constexpr const char* NoBoostItem = "ITM001";
inline constexpr const char* NotAllowed = "RUL001";
// The equipment box holds more than its limit, which no quest may be started with.
inline constexpr const char* BoxFull = "EQP001";
// A defence raid boss that is gone, or that admits no more fighters.
inline constexpr const char* BossClosed = "DRB001";
inline constexpr const char* NotOpen = "EVT001";
inline constexpr const char* NotStarted = "QST001";
inline constexpr const char* ShopClosed = "SHP001";
inline constexpr const char* ExchangeClosed = "CHI001";
inline constexpr const char* NoMission = "MIS001";
inline constexpr const char* Internal = "SRV001";
// The client has asked for this more often than one client may, or the server has no room for it now: it may ask
// again later.
inline constexpr const char* Busy = "SRV002";
} // namespace code

namespace status
{
inline constexpr int Ok = 200;
inline constexpr int BadRequest = 400;
inline constexpr int Unauthorized = 401;
inline constexpr int Forbidden = 403;
inline constexpr int NotFound = 404;
inline constexpr int InternalError = 500;
inline constexpr int Unavailable = 503;
} // namespace status

// Thrown to turn a request down. It unwinds the request's transaction, so a handler may change the player as it goes
// and refuse half-way. Without a code the answer is the bare status.
struct Refusal
{
    std::string Code;
    std::string Reason;
    int Status = status::BadRequest;
    // A whole error record of the route's own, in place of the usual envelope.
    std::string Body;
    // The refusal is itself worth remembering, as a wrong password is: what the request changed is kept. Only routes
    // that anyone may call can keep their changes.
    bool KeepsChanges = false;
};

inline void Require(bool condition, const char* code, const char* reason)
{
    if (!condition)
        throw Refusal{code, reason};
}

// What a pointer or a shared row stands for; its absence refuses the request.
template <class Handle>
auto& Found(const Handle& handle, const char* reason)
{
    Require(static_cast<bool>(handle), code::NotFound, reason);
    return *handle;
}

} // namespace server
