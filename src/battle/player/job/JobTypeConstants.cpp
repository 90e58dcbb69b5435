/*
 * Looks up a job's display name by its number; 0 and numbers outside the table give an empty text.
 */
#include "battle/player/job/JobTypeConstants.h"

#include <array>

std::string JobTypeConstants::GetJobName(int index)
{
    static constexpr std::array _JobNames{"", "剣士", "騎士", "ウォリアー", "魔法使い", "僧侶", "アーチャー", "盗賊"};
    return index >= 0 && index < std::ssize(_JobNames) ? _JobNames[index] : "";
}
