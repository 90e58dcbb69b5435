/*
 * Fills the matching channel's request records and sends them. The records are members that are
 * reused, so each method here writes its fields anew before sending, and resendGameReady can
 * repeat the last status. Both session requests share FillRequest, which adds the versions and the
 * AuthKey bytes.
 */
#include "net/multi/MatchingMessage.h"

#include "net/api/NewAuthSystem.h"
#include "net/multi/MultiManager.h"

#include <charconv>

MatchingMessage::MatchingMessage() : MultiMessage(MULTI_DATA::NETWORK_ID_MATCHING) {}

void MatchingMessage::FillRequest(session_wire::SessionRequest& request, int32_t questId, int32_t areaId,
                                  int32_t worldId, int64_t shortId, CREATE_TYPE type) const
{
    request.questId = questId;
    request.areaId = areaId;
    request.worldId = worldId;
    request.shortId = shortId;
    request.createType = static_cast<uint8_t>(type);
    request.appliversion = getAppVersion();
    request.assetversion = getDlcVersion();
    const Ref<MultiManager> manager = MultiManager::Instance();
    const auto key = SocketLib::string2byte(manager ? manager->AuthKey : std::string(), session_wire::AuthKeySize);
    // Copies as many bytes as string2byte returns, so that count must fit in authKey.
    std::ranges::copy(key, request.authKey.begin());
}

void MatchingMessage::sendCreateSession(int32_t questId, int32_t areaId, int32_t worldId, int64_t shortId,
                                        CREATE_TYPE type)
{
    FillRequest(mescreatesession, questId, areaId, worldId, shortId, type);
    send(mescreatesession, false, true);
}

void MatchingMessage::sendJoinSession(int32_t questId, int32_t areaId, int32_t worldId, int64_t shortId,
                                      CREATE_TYPE type)
{
    // Cleared before sending, so that a true value afterwards means a member list that arrived
    // after this call.
    IsMemberList = false;
    FillRequest(mesjoinsession, questId, areaId, worldId, shortId, type);
    send(mesjoinsession, false, true);
}

void MatchingMessage::sendChangeSessionStatus(uint8_t status)
{
    meschangesessionstatus.status = status;
    send(meschangesessionstatus, false, true);
}

void MatchingMessage::sendGameReady(bool ready)
{
    mesgamereadysend.status = ready ? 1 : 0;
    resendGameReady();
}

void MatchingMessage::sendSelectChar(const std::array<int, 2>& selectId)
{
    for (size_t slot = 0; slot < selectId.size(); ++slot)
    {
        // Range-checked before the cast: -1 becomes EmptySelect, and 300 does too, where the bare
        // cast would turn it into 44.
        const int position = selectId[slot];
        mescharselsend.selectId[slot] =
            position >= 0 && position < 256 ? static_cast<uint8_t>(position) : session_wire::EmptySelect;
    }
    send(mescharselsend, true, true);
}

void MatchingMessage::sendLastSelect(const LastSelectRecord& selects)
{
    static_cast<LastSelectRecord&>(meslastselectsend) = selects;
    send(meslastselectsend, true, true);
}

uint32_t MatchingMessage::getVersion(const std::string& text)
{
    // A dot at index 0 cuts nothing, so ".5" gives 5, and a text without a dot is kept whole.
    const size_t dot = text.rfind('.');
    const std::string kept = dot != std::string::npos && dot >= 1 ? text.substr(0, dot) : text;
    std::string digits;
    std::ranges::copy_if(kept, std::back_inserter(digits), [](char c) { return c >= '0' && c <= '9'; });
    uint32_t value = 0;
    // With no digits from_chars fails, and a number above 4294967295 is out of range; both give 0.
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    return error == std::errc() && end == digits.data() + digits.size() ? value : 0;
}

uint32_t MatchingMessage::getAppVersion()
{
    const Ref<NewAuthSystem> auth = NewAuthSystem::Instance();
    // Without an auth system the request is still filled, with 0 as its version.
    return auth ? getVersion(auth->ApplicationVersion) : 0;
}

uint32_t MatchingMessage::getDlcVersion()
{
    const Ref<NewAuthSystem> auth = NewAuthSystem::Instance();
    return auth ? getVersion(auth->DlcVersion) : 0;
}
