/*
 * Packs records into frames, sends them through the manager and keeps those that arrive on a
 * channel until a reader deletes them. One Fields list serves for measuring, writing and reading,
 * so both ends agree on the layout. Arrivals wait in the shared MultiManagerCtrl, and the reading
 * methods first call CollectArrivals, which checks them and moves them into receiveData.
 */
#include "net/multi/MultiMessage.h"

#include "net/multi/MultiManager.h"

void MultiMessageBase::calcClassSize()
{
    MessageCodec writer;
    Fields(writer);
    classSize = MULTI_DATA::EMPTY_FRAME_SIZE + static_cast<int>(writer.Written().size());
}

bool MultiMessageBase::Accepts(const SocketData& frame)
{
    // Measured on first use because Fields is virtual: called from the base constructor, it would
    // not reach the derived class's list.
    if (classSize == 0)
    {
        calcClassSize();
    }
    // A lower bound only: a longer frame is accepted as well.
    return frame.getSize() >= classSize;
}

bool MultiMessageBase::receiveDataToClass(const SocketData& receiveBuf)
{
    if (!Accepts(receiveBuf))
    {
        return false;
    }
    MessageCodec reader(receiveBuf.Payload());
    Fields(reader);
    return reader.IsValid();
}

void MultiMessageBase::messageCreate()
{
    MessageCodec writer;
    Fields(writer);
    socketData = SocketData::FromPayload(writer.Written());
}

void MultiMessageBase::setHeaderParam()
{
    socketData.setDataType(sendDataType);
    // The field has 16 bits, so a frame must stay below 65536 bytes.
    socketData.setDataSize(static_cast<uint16_t>(socketData.getSize()));
    if (const Ref<MultiManager> manager = MultiManager::Instance())
    {
        socketData.setUserId(manager->getUserId());
        socketData.setSessionTime(manager->getSessionTime());
        socketData.setSessionId(manager->GetSessionId());
    }
}

MultiMessage::MultiMessage(uint16_t networkId) : multiManagerCtrl(std::make_shared<MultiManagerCtrl>())
{
    // Registration comes first, so the manager already knows this channel when
    // DeployReceiveDataList runs.
    initNetworkId(networkId);
    if (const Ref<MultiManager> manager = MultiManager::Instance())
    {
        manager->DeployReceiveDataList();
    }
}

void MultiMessage::initNetworkId(uint16_t id)
{
    if (const Ref<MultiManager> manager = MultiManager::Instance())
    {
        // An explicit id draws nothing from getNetworkID.
        multiManagerCtrl->networkId = id != 0 ? id : manager->getNetworkID();
        manager->addNetworkObject(multiManagerCtrl);
    }
}

MultiMessage::~MultiMessage()
{
    releaseNetworkId();
}

uint16_t MultiMessage::NetworkId() const
{
    return multiManagerCtrl->networkId;
}

void MultiMessage::releaseNetworkId()
{
    if (const Ref<MultiManager> manager = MultiManager::Instance())
    {
        // Has to precede the clearing, since the manager is handed the object with its id still
        // set.
        manager->releaseNetworkObject(*multiManagerCtrl);
    }
    clearNetworkId();
}

void MultiMessage::clearNetworkId()
{
    multiManagerCtrl->networkId = 0;
}

void MultiMessage::send(bool tooneself, bool create)
{
    send(*this, tooneself, create);
}

void MultiMessage::send(MultiMessageBase& cls, bool tooneself, bool create)
{
    if (create)
    {
        cls.messageCreate();
    }
    // Must follow messageCreate, which replaces the whole frame, header included. It also runs for
    // frames packed by hand, whose type and session values are therefore overwritten.
    cls.setHeaderParam();
    SocketData& frame = cls.getSocketData();
    frame.setNetworkId(NetworkId());
    if (const Ref<MultiManager> manager = MultiManager::Instance())
    {
        manager->writeSocket(frame);
    }
    if (tooneself)
    {
        // Passes a copy on, so the frame buffer stays intact for another send.
        recv(frame);
    }
}

void MultiMessage::send(SocketData socketdata)
{
    setSocketData(std::move(socketdata));
    send(false, false);
}

void MultiMessage::recv(SocketData frame)
{
    multiManagerCtrl->Deliver(std::move(frame));
}

void MultiMessage::CollectArrivals()
{
    for (SocketData& frame : multiManagerCtrl->TakeArrivals())
    {
        // Tested here, on the reader's side, so that a frame too short for the record never
        // reaches the list or raises the flag.
        if (Accepts(frame))
        {
            receiveData.push_back(std::make_shared<const SocketData>(std::move(frame)));
            _isReceive = true;
        }
        else
        {
            Log::Warning("A malformed frame of {} bytes on channel {} was dropped.", frame.getSize(), NetworkId());
        }
    }
}

int MultiMessage::getReceiveDataNum()
{
    CollectArrivals();
    return static_cast<int>(receiveData.size());
}

MultiMessage::Frame MultiMessage::getReceiveData(int index)
{
    // getReceiveDataNum collects before the bound is tested, so a frame that has just arrived can
    // be found. Index -1, as from an empty list, gives null.
    return index >= 0 && index < getReceiveDataNum() ? receiveData[static_cast<size_t>(index)] : nullptr;
}

MultiMessage::Frame MultiMessage::getReceiveData(uint8_t type, bool isFirst)
{
    CollectArrivals();
    Frame found;
    for (const Frame& frame : receiveData)
    {
        // For types 3, 5, 3 and a search for 3, isFirst stops at the first frame; without it the
        // last one wins.
        if (frame->getDataType() == type && !(found && isFirst))
        {
            found = frame;
        }
    }
    return found;
}

void MultiMessage::deleteReceiveData(int index)
{
    deleteReceiveData(getReceiveData(index));
}

void MultiMessage::deleteReceiveData(const Frame& frame)
{
    // Compares pointers, not contents. The copy is needed because the argument may be an element
    // of receiveData, which erasing would shift. Null removes nothing.
    std::erase(receiveData, Frame(frame));
}

void MultiMessage::deleteReceiveDataAll()
{
    // Collecting first drops waiting frames too. _isReceive is not cleared and may even be raised
    // by this.
    CollectArrivals();
    receiveData.clear();
}

void MultiMessage::deleteReceiveDataAll(uint8_t type)
{
    CollectArrivals();
    std::erase_if(receiveData, [type](const Frame& frame) { return frame->getDataType() == type; });
}

bool MultiMessage::isReceive()
{
    CollectArrivals();
    return _isReceive;
}

void MultiMessage::SetIsReceive(bool received)
{
    _isReceive = received;
}

bool MultiMessage::isReceiveReset()
{
    CollectArrivals();
    return std::exchange(_isReceive, false);
}

bool MultiMessage::receiveDataToClass(MultiMessageBase& cls, int offset, bool delFlag)
{
    const Frame frame = getReceiveData(offset);
    if (!frame)
    {
        return false;
    }
    const bool decoded = cls.receiveDataToClass(*frame);
    // Deleted even when decoding failed, so a bad frame is not read again.
    if (delFlag)
    {
        deleteReceiveData(frame);
    }
    return decoded;
}
