#pragma once

#include "ui/character/cards/SkillStatus.h"
#include "ui/framework/widgets/InfiniteScroll.h"

#include <functional>

class ArenaMenu;

/// One skill on the tactics page, which can be chosen as the one to use or opened in detail.
class ArenaTacticsSelectSkillItem : public SkillStatus
{
public:
    Ref<engine::Node> UseButton;
    Ref<engine::Node> SelectImage;
    std::function<void(int)> _OnSelect;
    std::function<void(int)> _OnDetail;
    int _Id = 0;

    void SetSelectSkill(const UserDataActiveSkill& skill, const UserDataEquipments& equipments, int id, bool isUse);
    void SetCallback(std::function<void(int)> on_select, std::function<void(int)> on_detail);
    void OnSelect();
    void OnDetail();
};

/// Fills a recycling list over the skills of the character whose tactics are open.
class ArenaTacticsSelectSkillListControllerLimited : public engine::Component, public IInfiniteScrollSetup
{
public:
    Ref<ArenaMenu> arenaMenu;
    int max = 30;

    void OnPostSetupItems() override;
    void OnUpdateItem(int itemCount, Ref<engine::Node> obj) override;
};
