/*
 * Lists the help topics and opens the one touched. The rows are built at the first opening and
 * kept; each holds only its topic's id and passes it through its callback to OnHelp. That method
 * looks the topic up again and hands over to the web window, the support menu or the tutorial
 * list.
 */
#include "ui/system/help/HelpMenu.h"

#include "app/overlay/WebWindow.h"
#include "core/audio/AudioSystem.h"
#include "engine/ui/Widgets.h"
#include "masterdata/MasterDataSystem.h"
#include "masterdata/tables/TextTables.h"
#include "net/api/UserDataSystem.h"
#include "ui/framework/overlays/CommonHudManager.h"
#include "ui/system/help/TutorialListMenu.h"
#include "ui/system/support/SupportMenu.h"
#include "userdata/UserDataPlayer.h"
#include "userdata/UserDataUser.h"

REFLECT(HelpMenuButton, engine::Component, FIELDS(Title), METHODS(OnClick));
REFLECT(HelpMenu, HudManagerBase, FIELDS(HelpMenuButtonMaster, HelpMenuButtonRoot), METHODS(OnBack));

void HelpMenuButton::SetHelp(const Shared<MasterDataHelpHelpRow>& help)
{
    _HelpId = help->id;
    Title->SetText(help->title);
}

void HelpMenuButton::OnClick()
{
    // A row without a callback ignores the touch; calling an empty std::function would throw.
    if (_OnClick)
        _OnClick(_HelpId);
}

void HelpMenu::RequestStart(Ref<TutorialListMenu> tutorialListMenu)
{
    // Taken anew at each opening, although the rows are built once, because OnHelp opens this list
    // for PART_TUTORIAL.
    _TutorialListMenu = std::move(tutorialListMenu);
    _Setup();
    _RequestStart({CanvasType::ROOT, CanvasType::BG, CanvasType::TOP});
}

void HelpMenu::OnBack()
{
    AudioSystem::Instance()->Play("system_cancel_01");
    RequestEnd();
}

void HelpMenu::OnHelp(int helpId)
{
    // Played before the lookup, so the touch is heard even when the topic is not found.
    AudioSystem::Instance()->Play("system_decide_01");
    // A row outlives a change of the table only within one run; a topic that has gone does nothing.
    const auto help = MasterDataSystem::Instance()->HelpHelpData().GetData(helpId, true);
    if (!help)
        return;
    const Ref<CommonHudManager> overlays = CommonHudManager::Instance();
    // A type that matches no case opens nothing.
    switch (help->HelpType())
    {
    case HELP_TYPE::INTER_WEB:
        overlays->WebWindow()->RequestStart(help->url, WebWindow::CallType::Internal, "", "", help->web_title);
        break;
    case HELP_TYPE::EXTER_WEB: overlays->WebWindow()->RequestStart(help->url, WebWindow::CallType::External); break;
    case HELP_TYPE::SUPPORT:
        overlays->SupportMenu()->RequestStart(
            std::to_string(UserDataSystem::Instance()->GetUserData()->player->short_id), false);
        break;
    case HELP_TYPE::PART_TUTORIAL: _TutorialListMenu->RequestStart(); break;
    }
}

void HelpMenu::_Setup()
{
    // Without this check, each further opening would add all the rows again below the old ones.
    if (_IsSetup)
        return;
    for (const auto& record : MasterDataSystem::Instance()->GetHelpDataSortedByViewposition())
    {
        const Ref<HelpMenuButton> row = engine::Instantiate(HelpMenuButtonMaster, HelpMenuButtonRoot);
        row->SetHelp(record);
        // The callback holds a plain pointer to this menu, so the menu must outlive its rows.
        row->SetCallback([this](int id) { OnHelp(id); });
        // Shown only once its title and callback are in place.
        row->GetNode()->SetActive(true);
    }
    _IsSetup = true;
}
