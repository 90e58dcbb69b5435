#pragma once

#include "core/Core.h"
#include "net/multi/wire/MessageCodec.h"
#include "net/multi/wire/SocketData.h"

#include <memory>

class MultiManagerCtrl;

/// A record that can travel in a frame.
class MultiMessageBase : public engine::Object
{
public:
    uint8_t sendDataType = 0;

    /// Lists the payload's fields in their order on the wire: `codec(A, B);`.
    virtual void Fields(MessageCodec& /*codec*/) {}

    /// Whether the frame holds a whole record of this class.
    virtual bool Accepts(const SocketData& frame);
    /// Takes the fields from the frame; leaves them alone and returns false when the frame is not accepted.
    bool Decode(const SocketData& frame);

    /// Encodes the fields into the frame buffer.
    void messageCreate();
    /// Fills the frame buffer's header from the session.
    void setHeaderParam();
    SocketData& getSocketData() { return socketData; }
    void setSocketData(SocketData frame) { socketData = std::move(frame); }

private:
    SocketData socketData;
    int classSize = 0; ///< The size of a frame of this record; 0 until it is first needed.
};

/// A channel: the sending end of one kind of message and the list of those that have arrived.
/// Ids are given in creation order, so every device must create the same channels in the same order.
class MultiMessage : public MultiMessageBase
{
public:
    using Frame = std::shared_ptr<const SocketData>;

    /// Takes the next automatic network id, or `networkId` when it is not 0.
    explicit MultiMessage(uint16_t networkId = 0);
    ~MultiMessage() override;

    uint16_t NetworkId() const;
    void releaseNetworkId();
    /// Forgets the id without freeing it.
    void clearNetworkId();

    /// Harmless without a session: the frame is dropped.
    void send(bool toOneself = false, bool create = true);
    void send(MultiMessageBase& record, bool toOneself, bool create);
    /// Takes a frame as if it had arrived.
    void recv(SocketData frame);

    // The frames that have arrived, oldest first. They stay until they are deleted.
    int getReceiveDataNum();
    Frame getReceiveData(int index);
    Frame getReceiveDataFirst() { return getReceiveData(0); }
    Frame getReceiveDataLast() { return getReceiveData(getReceiveDataNum() - 1); }
    Frame getReceiveData(uint8_t type, bool isFirst);
    void deleteReceiveData(int index);
    void deleteReceiveData(const Frame& frame);
    /// Not called yet: a reader that drops the oldest or newest frame of a kind would call this.
    void deleteReceiveData(uint8_t type, bool isFirst) { deleteReceiveData(getReceiveData(type, isFirst)); }
    void deleteReceiveDataAll();
    /// Not called yet: a reader that drops every frame of a kind would call this.
    void deleteReceiveDataAll(uint8_t type);

    /// Whether a frame has arrived since the flag was last cleared.
    bool isReceive();
    void SetIsReceive(bool received);
    /// Reads the flag and clears it.
    bool isReceiveReset();

    /// Decodes the oldest frame, or the one at `index`, into the fields; false when there is none.
    bool receiveDataToClass(bool remove = false) { return receiveDataToClass(0, remove); }
    bool receiveDataToClass(int index, bool remove) { return receiveDataToClass(*this, index, remove); }
    bool receiveDataToClass(MultiMessageBase& record, int index, bool remove);

private:
    /// Moves what the worker has delivered into the list, dropping the frames that are not accepted.
    void CollectArrivals();

    std::shared_ptr<MultiManagerCtrl> multiManagerCtrl;
    std::vector<Frame> receiveData;
    bool _isReceive = false;
};
