-- The covers and notices that every scene shares.
local parts = require('quest.parts')
local ui = require('ui.kit')
local theme = ui.theme

template('hud/common/fader.prefab', ui.menu('Fader') {
    order = 'fader',
    -- A covered screen can stand for a while (the prologue waits a second under it): the turning star, where the
    -- loading sign has its own, tells that the game is at work.
    ui.canvas {
        TimeControl = 'UNSCALED', TransitionTimeStart = 0.3, TransitionTimeEnd = 0.3, ui.block { name = 'FaderCover', color = '#060a22', touch = true },
        ui.icon { name = 'FaderSign', sprite = 'star', anchor = 'bottom', pivot = { 0.5, 0.5 }, at = { -191, 268 }, size = 76, touch = false, ui.motion.spin(1.6) },
    },
})

-- The home's cover while one of its screens gives way to another: it leaves the dock's header and tab bar in sight,
-- which stay the same across the change, so that the player never stands before a bare screen.
template('hud/common/transition.prefab', ui.menu('Transition') {
    order = 'transition',
    ui.canvas { TransitionTimeStart = 0.15, TransitionTimeEnd = 0.2, ui.backdrop { bind = 'Fill', name = 'TransitionCover', inset = parts.BODY } },
})

template('hud/common/flasher.prefab', ui.menu('Flasher') {
    order = 'transition',
    ui.canvas { TimeControl = 'UNSCALED', TransitionTimeStart = 0.03, TransitionTimeEnd = 0.2, touch = false, ui.block { color = '#ffffff99' } },
})

template('hud/common/now_loading.prefab', ui.menu('NowLoading') {
    order = theme.order.loading + 1, DotTextUpdateTime = 0.3,
    -- The sign comes and goes at once: a wait often begins with a long frame (a scene switch, a heavy load), and a
    -- sign that fades in from nothing would leave that frame blank on screen.
    ui.canvas {
        TransitionTimeStart = 0, TransitionTimeEnd = 0, touch = false,
        -- Clear above the home's dock, which a wait on the home's own screens leaves in view, and between the quest
        -- map's two round buttons, which stand on the dock at either side.
        ui.icon { name = 'LoadingSign', sprite = 'star', anchor = 'bottom', pivot = { 0.5, 0.5 }, at = { -191, 268 }, size = 76, ui.motion.spin(1.6) },
        ui.label { 'Now Loading', name = 'LoadingSign', font = 48, align = 'right', anchor = 'bottom', at = { 14, 232 }, size = { 330, 72 } },
        ui.label { bind = 'DotText', font = 48, align = 'left', anchor = 'bottom', at = { 223, 232 }, size = { 80, 72 } },
    },
})

template('hud/common/notification.prefab', ui.menu('Notification') {
    order = 'notice',
    ui.canvas { touch = false, ui.band { size = { 1240, 240 }, ui.label { bind = 'MessageText', font = 42, wrap = true, inset = { 160, 24 } } } },
})

template('hud/common/tips.prefab', ui.menu('TipsMenu') {
    order = 'loading', SwapTime = 6,
    ui.canvas { TimeControl = 'UNSCALED', touch = false },
    ui.canvas {
        style = 'right', TimeControl = 'UNSCALED', touch = false,
        ui.window {
            bind = 'FrameImage', title = 'ヒント', at = { 0, 140 }, size = { 940, 820 },
            ui.image { bind = { 'TipsImage', 'TipsImageSize' }, anchor = 'top', at = { 0, -92 } },
            ui.text { bind = 'TipsText', wrap = true, inset = { 56, 490, 56, 44 }, LineSpacing = 1.15 },
        },
    },
})

local holder = node('CommonHudManager') {
    obj('CommonHudManager') {
        FaderPrefab = asset_ref('hud/common/fader.prefab'),
        DialogPrefab = asset_ref('hud/common/dialog.prefab'),
        NotificationPrefab = asset_ref('hud/common/notification.prefab'),
        FlasherPrefab = asset_ref('hud/common/flasher.prefab'),
        NowLoadingPrefab = asset_ref('hud/common/now_loading.prefab'),
        TipsMenuPrefab = asset_ref('hud/common/tips.prefab'),
        TransitionPrefab = asset_ref('hud/common/transition.prefab'),
        ConnectionWaitingPrefab = asset_ref('hud/common/connection_waiting.prefab'),
        ConnectionWaiterPrefab = asset_ref('hud/common/connection_waiter.prefab'),
        AllButtonMaskingPrefab = asset_ref('hud/common/all_button_masking.prefab'),
        ScreenCleanerPrefab = asset_ref('hud/common/screen_cleaner.prefab'),
        ConfirmClearCachePrefab = asset_ref('hud/common/confirm_clear_cache.prefab'),
        UseSapphireDialogPrefab = asset_ref('hud/common/use_sapphire_dialog.prefab'),
        WebWindowPrefab = asset_ref('hud/common/web_window.prefab'),
        SapphireMenuPrefab = asset_ref('hud/common/sapphire_menu.prefab'),
        SettingMenuPrefab = asset_ref('hud/common/setting_menu.prefab'),
        SupportMenuPrefab = asset_ref('hud/common/support_menu.prefab'),
        MigrateExecMenuPrefab = asset_ref('hud/common/migrate_exec_menu.prefab'),
        VelmarMembersMenuPrefab = asset_ref('hud/common/velmar_members_menu.prefab'),
        SuddenMultiQuestMenuPrefab = asset_ref('hud/common/sudden_multi_quest_menu.prefab'),
        ConversationMenuPrefab = asset_ref('hud/common/conversation.prefab'),
        TutorialMenuPrefab = asset_ref('hud/common/tutorial_menu.prefab'),
        UserThankyouMenuPrefab = asset_ref('hud/common/user_thankyou_menu.prefab'),
        CharacterStatusMenuPrefab = asset_ref('hud/common/character_status_menu.prefab'),
        CharacterSortMenuPrefab = asset_ref('hud/common/character_sort_menu.prefab'),
        EquipmentStatusMenuPrefab = asset_ref('hud/common/equipment_status_menu.prefab'),
        EquipmentSortMenuPrefab = asset_ref('hud/common/equipment_sort_menu.prefab'),
        EquipmentChangeSortMenuPrefab = asset_ref('hud/common/equipment_change_sort_menu.prefab'),
    },
}

require('common_systems').add(holder)
template('hud/common/common_hud.prefab', holder)
