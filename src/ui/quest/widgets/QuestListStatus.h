#pragma once

#include "ui/quest/widgets/QuestRow.h"

class UserDataQuest;

namespace engine
{
class Animator;
}

/// A story quest in its area's list.
class QuestListStatus : public QuestRow
{
public:
    Ref<engine::Animator> Anim;
    std::vector<Ref<engine::Image>> RequiredImages; ///< The first-clear reward: still to be won, and won.

    void SetQuest(const Shared<UserDataQuest>& quest);
    void SetRequiredImages(const UserDataQuest& quest);
};
