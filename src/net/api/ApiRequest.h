#pragma once

#include "net/api/PacketObject.h"

#include <algorithm>

namespace packet
{

// A request's path, as a template argument.
template <size_t Size>
struct Path
{
    char Text[Size] = {};

    constexpr Path(const char (&text)[Size]) { std::copy_n(text, Size, Text); }
};

} // namespace packet

// The base of every request class: its path, the record that it sends, the record that it receives, and its flags.
template <packet::Path Path, class TSend, class TReceive, unsigned PacketFlags = packet::Auth>
class ApiRequest : public PacketObject
{
public:
    using SendDataFormat = TSend;
    using ReceiveDataFormat = TReceive;

    Shared<TSend> SendData = New<TSend>();
    // Empty until the call has succeeded.
    Shared<TReceive> ReceiveData;

    const char* ApiName() const override { return Path.Text; }

protected:
    unsigned Flags() const override { return PacketFlags; }
    std::string _ParseToJson() const override { return engine::ToJson(*SendData).Dump(); }

    // An answer that fits the record is still none when it lacks a member that the record names as required.
    bool _ParseFromJson(const engine::Json& json) override
    {
        ReceiveData = New<TReceive>();
        if (!ReadReply(json, engine::TypeOf<TReceive>(), &*ReceiveData))
            return false;
        if constexpr (requires { TReceive::RequiredMembers(); })
            return HasMembers(json, TReceive::RequiredMembers());
        return true;
    }
    void _ForgetReceived() override { ReceiveData = nullptr; }
};

// A request that is another one under a path and flags of its own.
template <packet::Path Path, class Base, unsigned PacketFlags = packet::Auth>
class ApiVariant : public Base
{
public:
    const char* ApiName() const override { return Path.Text; }

protected:
    unsigned Flags() const override { return PacketFlags; }
};
