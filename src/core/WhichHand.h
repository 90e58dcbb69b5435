#pragma once

enum class WhichHand
{
    RIGHT,
    LEFT
};

namespace WhichHandExt
{
/// The name of the joint that holds this hand's weapon.
const char* GetTransName(WhichHand hand);
} // namespace WhichHandExt
