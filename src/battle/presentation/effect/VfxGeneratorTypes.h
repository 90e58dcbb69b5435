#pragma once

/// The settings of an effect generator that act and attack records store; VfxGenerator inherits these names.
struct VfxGeneratorTypes
{
    enum class ROTATION_MODE
    {
        LOCAL,
        WORLD,
    };

    enum class CONDITION
    {
        KEEP,
        STOP,
    };

    enum class LOW_GRAPHICS_TYPE
    {
        HALF,
        FULL,
        NOTHING,
    };
};
