#pragma once

#include "battle/object/framework/OmBase.h"
#include "net/api/records/ApiEnums.h"

/// A coin that hops away from where it fell.
class Om0101 : public OmBase
{
public:
    Vec3 moveVec{};
    float moveSpeed = 0; ///< Per second.
    int dropNo = 0;      ///< Its place in its batch.
    int gold = 0;        ///< The worth of the whole batch.
};

/// An orb, which glows in the colour of its item.
class Om0300 : public OmBase
{
public:
    int ItemId = 0;

    void Init() override;
    void Final() override;

private:
    VfxHandle efc;
};

/// A treasure box of any grade.
class OmTreasureBox : public OmBase
{
public:
    TREASURE_TYPE TreasureType = TREASURE_TYPE::NONE;
};

/// A secret note of any grade.
class OmSecretNote : public OmBase
{
public:
    TREASURE_TYPE SecretNoteType = TREASURE_TYPE::NONE;
};
