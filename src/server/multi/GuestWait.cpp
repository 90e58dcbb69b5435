/*
 * Registers a guest's wait against a fair share of waits, and takes it off again when the object
 * is destroyed. Take asks GuestWaits for admission under WaitsLock and files a shared flag in
 * Waits under the same id. When that admission displaces another wait, its flag is raised and the
 * sleepers are woken only after the lock is released.
 */
#include "server/core/Call.h"
#include "server/multi/Rooms.h"

namespace server
{

std::unique_ptr<GuestWait> GuestWait::Take(Multiplayer& multiplayer, const std::string& clientAddress,
                                           int64_t hostShortId, uint64_t roomKey, int64_t guestShortId)
{
    boost::system::error_code error;
    // Text from the first slash on is dropped; without a slash, find gives npos and the whole
    // string is parsed.
    const auto address = boost::asio::ip::make_address(clientAddress.substr(0, clientAddress.find('/')), error);
    const Party party = Party::Of(error ? boost::asio::ip::address() : address)
                            .WithAccount("host:" + std::to_string(hostShortId))
                            .WithAccount("room:" + std::to_string(roomKey))
                            .WithAccount("player:" + std::to_string(guestShortId));
    std::shared_ptr<std::atomic<bool>> displaced;
    std::unique_ptr<GuestWait> wait;
    {
        const std::scoped_lock lock(multiplayer.WaitsLock);
        const uint64_t id = ++multiplayer.NextWait;
        const FairShare::Admission admission = multiplayer.GuestWaits.Admit(party, id, FairShare::Clock::now());
        if (!admission.Admitted())
            return nullptr;
        if (admission.outcome == FairShare::Admission::Outcome::Displaced)
        {
            if (const auto other = multiplayer.Waits.find(admission.displaced); other != multiplayer.Waits.end())
            {
                displaced = other->second;
                // The displaced wait's own destructor erases this id again later and then finds
                // nothing, while the flag lives on through the shared pointers.
                multiplayer.Waits.erase(other);
            }
        }
        auto calledOff = std::make_shared<std::atomic<bool>>(false);
        multiplayer.Waits.emplace(id, calledOff);
        wait = std::make_unique<GuestWait>(multiplayer, id, std::move(calledOff));
    }
    // The waits look at their flags every little while too, so a call that misses its wait's sleep costs little.
    if (displaced)
    {
        *displaced = true;
        // The flag is raised first, so that a woken wait can already see it.
        multiplayer.BattleAdded.notify_all();
        if (multiplayer.Rooms)
            multiplayer.Rooms->CallOffWaits();
    }
    return wait;
}

GuestWait::GuestWait(Multiplayer& multiplayer, uint64_t id, std::shared_ptr<std::atomic<bool>> calledOff)
    : _Multiplayer(multiplayer), _Id(id), _CalledOff(std::move(calledOff))
{
}

GuestWait::~GuestWait()
{
    const std::scoped_lock lock(_Multiplayer.WaitsLock);
    _Multiplayer.Waits.erase(_Id);
    _Multiplayer.GuestWaits.Release(_Id);
}

} // namespace server
