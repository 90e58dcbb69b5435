#pragma once

/// The web pages that menus link to.
enum class LINK_TYPE
{
    EULA = 1,
    SCTL,
    AOS,
    SUBMENU_NOTIFICATION,
    GACHA_NOTIFICATION,
    SETTINGMENU_HELP,
    TWITTER,
    REVIEW_SITE_ANDROID,
    REVIEW_SITE_IOS,
    YOUTUBE = 11,
    PANEL_COMMON_NOTIFICATION,
    PANEL_EVENT_NOTIFICATION,
    VESPERHOLD,
};

/// What a button of the help menu opens.
enum class HELP_TYPE
{
    INTER_WEB = 1,
    EXTER_WEB,
    SUPPORT,
    PART_TUTORIAL,
};
