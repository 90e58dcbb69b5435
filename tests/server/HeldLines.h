#pragma once

#include "server/core/ReadyWork.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <memory>

// Holds a ready work's lines with a step of a crowded network's newcomer that takes their one turn until released. On
// a front with one network thread more than the lines have turns, the other thread meanwhile runs only what takes no
// turn of them, so that which of a client's steps waited for the lines is seen by what is answered, not timed.
class HeldLines
{
public:
    // Long enough for a loaded machine under the sanitizer to answer what it must; what must wait waits until released.
    static constexpr auto Patience = std::chrono::seconds(10);
    // How long what waits for the lines is watched, once what takes no turn has been answered.
    static constexpr auto Glance = std::chrono::milliseconds(200);

    explicit HeldLines(server::ReadyWork& ready) : _Ready(ready) {}
    HeldLines(const HeldLines&) = delete;
    ~HeldLines() { Release(); }

    void Hold()
    {
        auto held = std::make_shared<std::promise<void>>();
        _Ready.Post(*Standing("127.0.10.2", false), [held, released = _Released] {
            held->set_value();
            released.wait();
        });
        ASSERT_EQ(held->get_future().wait_for(Patience), std::future_status::ready);
    }

    void Release()
    {
        if (!_IsReleased.exchange(true))
            _Release.set_value();
    }

    // Whether a known client's step posted now is still waiting after a glance, as it must while the lines are held.
    bool KeepWaiting()
    {
        auto ran = std::make_shared<std::promise<void>>();
        auto hasRun = ran->get_future();
        _Ready.Post(*Standing("127.0.40.2", true), [ran] { ran->set_value(); });
        return hasRun.wait_for(Glance) == std::future_status::timeout;
    }

private:
    static std::shared_ptr<server::ReadyWork::Standing> Standing(const char* address, bool isKnown)
    {
        auto standing = std::make_shared<server::ReadyWork::Standing>();
        standing->party = server::Party::Of(boost::asio::ip::make_address(address));
        standing->isKnown = isKnown;
        return standing;
    }

    server::ReadyWork& _Ready;
    std::promise<void> _Release;
    std::shared_future<void> _Released = _Release.get_future().share();
    std::atomic<bool> _IsReleased = false;
};
