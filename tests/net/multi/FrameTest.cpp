#include "net/multi/MultiManager.h"
#include "net/multi/sync/MsgUnitSync.h"
#include "support/engine/EngineTest.h"

#include <algorithm>
#include <random>
#include <ranges>

namespace frame_test
{
using Bytes = std::vector<uint8_t>;

Bytes PayloadOf(MultiMessageBase& record)
{
    record.messageCreate();
    const auto payload = record.getSocketData().Payload();
    return {payload.begin(), payload.end()};
}

/// One unit that carries one 13-byte buff.
Bytes UnitSyncPayload()
{
    MsgUnitSync record;
    record.Num = 1;
    record.Turn = 7;
    record.Data[0].BuffNum = 1;
    record.Data[0].BuffData[0] = {13, {0, 141}};
    return PayloadOf(record);
}

TEST(MultiFrame, UsesTheStandardCrc)
{
    const Bytes digits = SocketLib::string2byte("123456789", 9);
    EXPECT_EQ(Crc::crcfast(digits), 0x29B1);
    EXPECT_EQ(Crc::crcnorm(digits), 0x29B1);
    EXPECT_EQ(Crc::crcfast(SocketLib::string2byte("abc", 3)), 0x514A);

    SocketData sealed;
    EXPECT_FALSE(sealed.checkCrc());
    sealed.data = SocketLib::string2byte("123456789", 11);
    sealed.setCrc();
    EXPECT_EQ((Bytes(sealed.data.end() - 2, sealed.data.end())), (Bytes{0x29, 0xB1}));
    EXPECT_TRUE(sealed.checkCrc());
}

TEST(MultiFrame, PrimitivesAreBigEndianWhereverTheyStart)
{
    Bytes buffer(24);
    EXPECT_EQ(SocketLib::writeBuf(uint16_t{0xABCD}, buffer, 0, true), 19);
    EXPECT_EQ(SocketLib::writeBuf(uint16_t{0x1234}, buffer, 5, true), 7);
    EXPECT_EQ(SocketLib::writeBuf(-2.5f, buffer, 19), 23);
    EXPECT_EQ(buffer[17], 0xAB);
    EXPECT_EQ(buffer[18], 0xCD);
    EXPECT_EQ(BitConv::ToUInt16(buffer, 5), 0x1234);
    EXPECT_EQ(BitConv::ToUInt32(buffer, 17, 2), 0xABCD0000u);
    EXPECT_EQ(BitConv::ToUInt32(Bytes{0x7F}, 0, 1), 0x7F000000u);

    int position = 19;
    EXPECT_EQ(SocketLib::readFloat(buffer, position), -2.5f);
    EXPECT_EQ(position, 23);
    for (const uint8_t flag : {1, 2, 0x80, 0xFF})
    {
        position = 0;
        EXPECT_TRUE(SocketLib::readBool(Bytes{flag}, position)) << int{flag};
        EXPECT_EQ(position, 1);
    }
    EXPECT_FALSE(BitConv::ToBool(Bytes{0}, 0));

    EXPECT_EQ(SocketLib::string2byte("abc", 5), (Bytes{0x61, 0x62, 0x63, 0, 0}));
    EXPECT_EQ(SocketLib::string2byte("abcdefg", 5), (Bytes{0x61, 0x62, 0x63, 0x64, 0x65}));
    EXPECT_EQ(SocketLib::getIpAddressString(0x0100A8C0), "192.168.0.1");
}

TEST(MultiFrame, ScramblesAllButTypeAndSizeAndRestoresThem)
{
    for (const size_t payloadSize : {0, 1, 2, 3, 40})
    {
        SocketData plain = SocketData::FromPayload(Bytes(payloadSize, 0xA5));
        plain.setDataType(3);
        plain.setDataSize(static_cast<uint16_t>(plain.getSize()));
        plain.setUserId(77);

        SocketData wire = plain;
        wire.encode(0x01020304);
        wire.encode(0x01020304);
        EXPECT_EQ(wire.getDataType(), 3 | MULTI_DATA::CONVERT_MASK);
        EXPECT_EQ(wire.getDataSize(), plain.getSize());
        // The second block's mask is the key plus the first block.
        EXPECT_EQ(BitConv::ToUInt32(wire.data, 4), 0x01020304 + BitConv::ToUInt32(plain.data, 0));
        wire.decode(0x01020304);
        EXPECT_EQ(wire.data, plain.data);
        wire.decode(0x01020304);
        EXPECT_EQ(wire.data, plain.data);

        // With the key 0 the mask is the running sum of the plain blocks, so the frame still changes.
        SocketData unkeyed = plain;
        unkeyed.encode(0);
        EXPECT_EQ(BitConv::ToUInt32(unkeyed.data, 4),
                  BitConv::ToUInt32(plain.data, 4) ^ BitConv::ToUInt32(plain.data, 0));
    }
}

TEST(MultiFrame, EncodesFieldsBigEndianInTheirOrder)
{
    MsgTurnEndSync record;
    record.IsMaster = true;
    record.ShortId = 0x0102;
    record.ComboNum = -2;
    record.TotalDamage = 0x0A0B0C0D;
    EXPECT_EQ(PayloadOf(record), (Bytes{1, 0, 0, 0, 0, 0, 0, 1, 2, 0xFF, 0xFF, 0xFF, 0xFE, 0x0A, 0x0B, 0x0C, 0x0D}));
    EXPECT_EQ(UnitSyncPayload().size(), 8 + 60);

    MsgConnectSync keepAlive;
    keepAlive.messageCreate();
    keepAlive.setHeaderParam();
    EXPECT_EQ(keepAlive.getSocketData().getSize(), 19);
    EXPECT_EQ(keepAlive.getSocketData().getDataSize(), 19);
    EXPECT_EQ(keepAlive.getSocketData().getDataType(), 143);
}

TEST(MultiFrame, ChannelsTakeIdsInCreationOrderAndSendHarmlesslyWithoutASession)
{
    MsgTurnSync orphan;
    orphan.send();
    EXPECT_EQ(orphan.NetworkId(), 0);

    const Ref<MultiManager> manager = support::Spawn<MultiManager>();
    manager->Init();
    EXPECT_EQ(manager->stampMessage->NetworkId(), 30002);
    EXPECT_EQ(manager->MsgContinueSync->NetworkId(), 30008);

    MsgTurnSync channel;
    EXPECT_EQ(channel.NetworkId(), 30009);
    channel.Turn = 4;
    channel.send(true);
    channel.Turn = 0;
    EXPECT_TRUE(channel.receiveDataToClass(true));
    EXPECT_EQ(channel.Turn, 4);
    EXPECT_FALSE(channel.receiveDataToClass(true));
}

TEST(MultiFrame, DropsShortAndOversizedRecordsUnapplied)
{
    constexpr size_t BuffCountAt = 8 + 45;
    const auto with = [](size_t position, uint8_t value) {
        Bytes payload = UnitSyncPayload();
        payload.at(position) = value;
        payload.resize(30000);
        return payload;
    };
    Bytes cut = UnitSyncPayload();
    cut.pop_back();

    const support::ExpectedLog warning("malformed frame");
    MsgUnitSync record;
    for (const Bytes& payload :
         {Bytes(), cut, with(0, 33), with(BuffCountAt, 17), with(BuffCountAt + 1, 129), with(BuffCountAt + 1, 1)})
    {
        record.recv(SocketData::FromPayload(payload));
        EXPECT_FALSE(record.isReceive());
        EXPECT_FALSE(record.receiveDataToClass());
        EXPECT_EQ(record.Turn, 0);
    }
    record.recv(SocketData::FromPayload(UnitSyncPayload()));
    ASSERT_TRUE(record.receiveDataToClass());
    EXPECT_EQ(record.Data[0].BuffData[0].EffectId(), 141);

    MsgTurnSync plain;
    plain.recv(SocketData::FromPayload(Bytes(3)));
    EXPECT_EQ(plain.getReceiveDataNum(), 0);
}

// A flag is written as 1, and any byte but 0 reads as true, so the fields after it are taken too.
TEST(MultiFrame, AFlagReadsTrueForAnyByteButNought)
{
    MsgTurnEndSync sent;
    sent.IsMaster = true;
    sent.ComboNum = 3;
    Bytes payload = PayloadOf(sent);
    ASSERT_EQ(payload.at(0), 1);
    for (const uint8_t flag : {0, 1, 2, 0x80, 0xFF})
    {
        payload.at(0) = flag;
        MsgTurnEndSync record;
        record.IsMaster = flag == 0;
        record.recv(SocketData::FromPayload(payload));
        ASSERT_TRUE(record.receiveDataToClass(true)) << int{flag};
        EXPECT_EQ(record.IsMaster, flag != 0) << int{flag};
        EXPECT_EQ(record.ComboNum, 3);
    }
}

/// A record of a few units with random fields and buffs of random sizes.
Bytes RandomUnitSyncPayload(std::mt19937& random)
{
    MsgUnitSync record;
    record.Num = static_cast<uint8_t>(random() % 5);
    record.Turn = static_cast<int>(random());
    for (MsgUnitSync::UnitData& unit : std::span(record.Data).first(record.Num))
    {
        unit.Hp = static_cast<int>(random());
        unit.UID = static_cast<uint16_t>(random());
        unit.BuffNum = static_cast<uint8_t>(random() % 4);
        for (MsgUnitSync::BuffData& buff : std::span(unit.BuffData).first(unit.BuffNum))
        {
            buff.Size = static_cast<uint8_t>(2 + random() % 30);
            std::ranges::generate(buff.Data, [&] { return static_cast<uint8_t>(random()); });
        }
    }
    return PayloadOf(record);
}

TEST(MultiFrame, UnitSyncTakesOnlyTheExactLengthItsCountsGive)
{
    const support::ExpectedLog warning("malformed frame");
    std::mt19937 random(5);
    for (int i = 0; i < 100; ++i)
    {
        const Bytes good = RandomUnitSyncPayload(random);
        Bytes longer = good;
        longer.push_back(static_cast<uint8_t>(random()));
        Bytes shorter = good;
        shorter.pop_back();
        MsgUnitSync record;
        for (const Bytes& bad : {longer, shorter})
        {
            record.recv(SocketData::FromPayload(bad));
            ASSERT_FALSE(record.receiveDataToClass());
        }
        record.recv(SocketData::FromPayload(good));
        ASSERT_TRUE(record.receiveDataToClass());
        ASSERT_EQ(PayloadOf(record), good);
    }

    // Whatever random bytes are taken must be a record that encodes back to the very same bytes.
    int taken = 0;
    for (int i = 0; i < 2000; ++i)
    {
        Bytes noise(1 + random() % 200);
        noise.front() = static_cast<uint8_t>(random() % 3);
        std::ranges::generate(noise | std::views::drop(1), [&] { return static_cast<uint8_t>(random() % 4); });
        MsgUnitSync record;
        record.recv(SocketData::FromPayload(noise));
        if (record.receiveDataToClass())
        {
            ASSERT_EQ(PayloadOf(record), noise);
            ++taken;
        }
    }
    EXPECT_GT(taken, 0);
}

TEST(MultiFrame, SurvivesMutatedRecords)
{
    const support::ExpectedLog warning("malformed frame");
    std::mt19937 random(1);
    MsgUnitSync record;
    for (int i = 0; i < 200; ++i)
    {
        Bytes payload = UnitSyncPayload();
        payload[random() % payload.size()] = static_cast<uint8_t>(random());
        payload.resize(payload.size() - 4 + random() % 40);
        record.recv(SocketData::FromPayload(payload));
        record.receiveDataToClass(true);
        ASSERT_LE(record.Data[0].BuffNum, MsgUnitSync::BUFFDATANUM);
    }
}
} // namespace frame_test
