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
    bool receiveDataToClass(const SocketData& receiveBuf);

    /// Encodes the fields into the frame buffer.
    void messageCreate();
    /// Fills the frame buffer's header from the session.
    void setHeaderParam();
    SocketData& getSocketData() { return socketData; }
    void setSocketData(SocketData frame) { socketData = std::move(frame); }

private:
    /// Works out `classSize` once, from the fields as they stand.
    void calcClassSize();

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
    void send(bool tooneself = false, bool create = true);
    void send(MultiMessageBase& cls, bool tooneself, bool create);
    /// Sends a frame that its owner packed by hand.
    void send(SocketData socketdata);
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

    /// Decodes the oldest frame, or the one at `offset`, into the fields; false when there is none.
    bool receiveDataToClass(bool delFlag = false) { return receiveDataToClass(0, delFlag); }
    bool receiveDataToClass(int offset, bool delFlag) { return receiveDataToClass(*this, offset, delFlag); }
    bool receiveDataToClass(MultiMessageBase& cls, int offset, bool delFlag);
    using MultiMessageBase::receiveDataToClass;

private:
    /// Takes `id`, or the next automatic one when it is 0, and registers under it; stays at 0 without a manager.
    void initNetworkId(uint16_t id);
    /// Moves what the worker has delivered into the list, dropping the frames that are not accepted.
    void CollectArrivals();

    std::shared_ptr<MultiManagerCtrl> multiManagerCtrl;
    std::vector<Frame> receiveData;
    bool _isReceive = false;
};
