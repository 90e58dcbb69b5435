/*
 * Composes ids as kind times 10000 plus a counter, and reads the kind back by division: ENEMY is
 * 3, so counter 42 gives 30042, and 30042 / 10000 is 3 again.
 */
#include "battle/framework/UIDGenerator.h"

namespace uid_generator
{
constexpr uint32_t IdsPerKind = 10000;
// Has to stay at or below IdsPerKind, or the counter would run into the next kind.
constexpr uint32_t CounterLimit = 1000;
} // namespace uid_generator

uint32_t UIDGenerator::generateUID()
{
    const uint32_t counter = UID;
    UID = (UID + 1) % uid_generator::CounterLimit;
    return Type < TYPE::MAX ? static_cast<uint32_t>(Type) * uid_generator::IdsPerKind + counter : counter;
}

UIDGenerator::TYPE UIDGenerator::GetType(uint32_t uid)
{
    const uint32_t kind = uid / uid_generator::IdsPerKind;
    return kind < static_cast<uint32_t>(TYPE::MAX) ? static_cast<TYPE>(kind) : TYPE::NONE;
}
