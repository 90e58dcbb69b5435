#pragma once

#include <boost/asio/io_context.hpp>
#include <boost/asio/post.hpp>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>

// Holds a front's one network thread until released, so that whatever clients send meanwhile, their connections
// among it, waits in the kernel, to be taken in one go once it runs.
class HeldFront
{
public:
    explicit HeldFront(boost::asio::io_context& context) : _Context(context) {}
    HeldFront(const HeldFront&) = delete;
    ~HeldFront() { Release(); }

    void Hold()
    {
        std::promise<void> held;
        boost::asio::post(_Context, [this, &held] {
            held.set_value();
            _Released.wait();
        });
        ASSERT_EQ(held.get_future().wait_for(std::chrono::seconds(5)), std::future_status::ready);
    }

    void Release()
    {
        if (!_IsReleased.exchange(true))
            _Release.set_value();
    }

private:
    boost::asio::io_context& _Context;
    std::promise<void> _Release;
    std::shared_future<void> _Released = _Release.get_future().share();
    std::atomic<bool> _IsReleased = false;
};
