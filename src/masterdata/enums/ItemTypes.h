#pragma once

/// The slot that a piece of equipment goes in.
enum class EQUIPMENT_TYPE
{
    WEAPON = 1,
    ACCESSARY,
};

/// Decides an item's icon set and the list that shows it.
enum class ITEM_TYPE
{
    NONE = 0,
    ORB,
    MEDAL,
    VIP,
    VALUABLE,
    TICKET,
    KEY,
    EXCHANGE,
    HEAL,
    SECRET_NOTE,
    SECRET_NOTE_MATERIAL,
};

/// The style of an item's icon.
enum class ITEM_ICON_TYPE
{
    ORB = 1,
    SECRET_NOTE,
};
