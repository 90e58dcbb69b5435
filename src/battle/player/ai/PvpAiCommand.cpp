/*
 * Turns an arena tactic into its menu label, using the enum's value as the index, so the labels
 * must keep the enum's order.
 */
#include "battle/player/ai/PvpAiCommand.h"

#include <array>

std::string PvpAiCommandHelper::ToString(PVP_AI_COMMAND command)
{
    static constexpr std::array Labels{"おまかせ", "HP低",     "HP高",   "近く",  "遠く",
                                       "前と同じ", "次と同じ", "前の人", "次の人"};
    // A negative value becomes a huge index here and so fails the range check too.
    const auto index = static_cast<size_t>(command);
    return index < Labels.size() ? Labels[index] : "";
}
