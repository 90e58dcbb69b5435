#pragma once

/// How much the battle draws; GameMain::GRAPHICS_LEVEL, in a header cheap enough for data records.
enum class GRAPHICS_LEVEL
{
    LOW,
    MIDDLE,
    HIGH,
};
