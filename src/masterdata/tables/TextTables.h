#pragma once

#include "masterdata/MasterDataBase.h"
#include "masterdata/enums/ConversationDefine.h"
#include "masterdata/enums/LinkType.h"
#include "masterdata/enums/MaterialType.h"
#include "masterdata/enums/TipsType.h"

/// An entry of the picture book.
struct MasterDataBookBookRow
{
    int id = 0;
    int book_type = 0;
    int book_id = 0;
    bool is_visible = false;
    float camera_height = 0.0f;
    float camera_angle = 0.0f;
    std::string cv_name;

    MATERIAL_TYPE BookType() const { return static_cast<MATERIAL_TYPE>(book_type); }
};

class MasterDataBookBook : public MasterDataBase<MasterDataBookBookRow>
{
};

/// A voice that a picture-book entry can play.
struct MasterDataBookBookVoiceRow
{
    int id = 0;
    int book_type = 0;
    int book_id = 0;
    std::string voice;

    MATERIAL_TYPE BookType() const { return static_cast<MATERIAL_TYPE>(book_type); }
};

class MasterDataBookBookVoice : public MasterDataBase<MasterDataBookBookVoiceRow>
{
};

/// The address of a page that menus link to.
struct MasterDataLinkLinkRow
{
    int id = 0;
    int link_type = 0;
    std::string url;
    std::string link_tytle;

    LINK_TYPE LinkType() const { return static_cast<LINK_TYPE>(link_type); }
};

class MasterDataLinkLink : public MasterDataBase<MasterDataLinkLinkRow>
{
};

/// A button of the help menu.
struct MasterDataHelpHelpRow
{
    int id = 0;
    int view_position = 0;
    std::string title;
    int help_type = 0;
    std::string url;
    std::string web_title;

    HELP_TYPE HelpType() const { return static_cast<HELP_TYPE>(help_type); }
};

class MasterDataHelpHelp : public MasterDataBase<MasterDataHelpHelpRow>
{
};

/// A tip of the loading screens.
struct MasterDataTipsTipsRow
{
    int id = 0;
    int image_size = 0;
    int image_id = 0;
    int x_offset = 0;
    int y_offset = 0;
    int scale_offset = 0;
    std::string text;
    int font_size = 0;
    int tips_type = 0;

    TIPS_TYPE TipsType() const { return static_cast<TIPS_TYPE>(tips_type); }
};

class MasterDataTipsTips : public MasterDataBase<MasterDataTipsTipsRow>
{
};

/// One line of the tutorial battle; the lines of a scene play in table order.
struct MasterDataTutorialMessageRow
{
    int id = 0;
    int scene_id = 0;
    int character_id = 0;
    std::string message;
    std::string name;
};

class MasterDataTutorialMessage : public MasterDataBase<MasterDataTutorialMessageRow>
{
};

/// A scene of the tutorial battle.
struct MasterDataTutorialMessageInfoRow
{
    int id = 0;
    int scene_id = 0;
};

class MasterDataTutorialMessageInfo : public MasterDataBase<MasterDataTutorialMessageInfoRow>
{
};

/// A guide that can be read again from the help menu.
struct MasterDataTutorialPartTutorialRow
{
    int id = 0;
    int tutorial_id = 0;
    std::string title;
    bool judge = false;
    int help_id = 0;
};

class MasterDataTutorialPartTutorial : public MasterDataBase<MasterDataTutorialPartTutorialRow>
{
};

/// Where, when and how often a story conversation plays; `view_count` 0 is every time.
struct MasterDataConversationInfoRow
{
    int id = 0;
    int scene_id = 0;
    int call_id = 0;
    int view_count = 0;
    int battle_quest_category = 0;
    int battle_quest_target_id = 0;
    int defenseraid_world_id = 0;
    int defenseraid_boss_level = 0;
    int raid_world_id = 0;
    int64_t raid_reward_point = 0;
};

class MasterDataConversationInfo : public MasterDataBase<MasterDataConversationInfoRow>
{
};
