#pragma once

#include "net/api/PacketSystem.h"
#include "net/api/UserDataSystem.h"
#include "net/api/records/RecordLists.h"

// What the areas of UserDataSystem have in common. Only its own source files include this.

template <class TPacket>
UserDataSystem::Outcome UserDataSystem::Request(
    typename TPacket::SendDataFormat send, std::function<void(const typename TPacket::ReceiveDataFormat&)> onSuccess,
    ErrorCallback onError)
{
    const Ref<TPacket> packet = PacketSystem::Instance()->CreatePacket<TPacket>();
    *packet->SendData = std::move(send);
    const auto takeAnswer = [packet, onSuccess = std::move(onSuccess)] {
        if (onSuccess)
            onSuccess(*packet->ReceiveData);
    };
    return _RequestUserDataUpdate(packet, takeAnswer, std::move(onError));
}

namespace cache
{

// The record, made now if this is its first answer.
template <class T>
T& Fill(Shared<T>& record)
{
    if (!record)
        record = New<T>();
    return *record;
}

// The record, or an empty one before its first answer.
template <class T>
const T& Read(const Shared<T>& record)
{
    static const T Empty;
    return record ? *record : Empty;
}

template <class Key, class T>
const T& Read(const std::map<Key, Shared<T>>& records, Key key)
{
    const auto found = records.find(key);
    return Read(found == records.end() ? Shared<T>() : found->second);
}

// The success step that merges an answer into its record.
template <class T>
auto Into(Shared<T>& record)
{
    return [&record](const auto& reply) { Fill(record).UpdateData(reply); };
}

// The success step of a request that counts waiting rewards.
template <class T>
auto CountInto(Shared<T>& record)
{
    return [&record](const auto& reply) { Fill(record).count = reply.count; };
}

} // namespace cache
