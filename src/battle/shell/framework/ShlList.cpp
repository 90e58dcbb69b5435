/*
 * Keeps shells in order of arrival, so the front is the oldest; Add takes that one out before
 * asking it to die, and a Remove for it during the request finds nothing.
 */
#include "battle/shell/framework/ShlList.h"

#include "battle/shell/framework/ShlBase.h"

void ShlList::Add(Ref<ShlBase> shell)
{
    if (IsFull())
    {
        for (const Ref<ShlBase>& oldest : RemoveNum(1))
        {
            if (oldest)
            {
                oldest->KillRequest();
            }
        }
    }
    list.push_back(shell);
}

void ShlList::Remove(Ref<ShlBase> shell)
{
    if (const auto found = std::ranges::find(list, shell); found != list.end())
    {
        list.erase(found);
    }
}

Ref<ShlBase> ShlList::GetLast() const
{
    return list.empty() ? nullptr : list.back();
}

std::vector<Ref<ShlBase>> ShlList::RemoveNum(int num)
{
    // The clamp makes excess harmless: asking for 5 of 3 shells takes 3, and a negative number
    // takes none.
    const auto end = list.begin() + std::clamp(num, 0, Count());
    std::vector<Ref<ShlBase>> oldest(list.begin(), end);
    list.erase(list.begin(), end);
    return oldest;
}
