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

/// The grade of a secret note, whose values are those of a treasure box's grade.
using SECRET_NOTE_TYPE = TREASURE_TYPE;

/// A treasure box of any grade.
class OmTreasureBox : public OmBase
{
public:
    TREASURE_TYPE TreasureType = TREASURE_TYPE::NONE;
};

// The boxes of the four grades, bronze to rainbow. The HUD's collector tells a treasure by the bronze and gold ones.
class Om0201 : public OmTreasureBox
{
};
class Om0202 : public OmTreasureBox
{
};
class Om0203 : public OmTreasureBox
{
};
class Om0204 : public OmTreasureBox
{
};

/// A secret note of any grade.
class OmSecretNote : public OmBase
{
public:
    SECRET_NOTE_TYPE SecretNoteType = SECRET_NOTE_TYPE::NONE;
};

/// The bronze secret note.
class Om0211 : public OmSecretNote
{
};
