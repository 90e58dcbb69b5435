-- The frame of the home screen. A button whose menu the game does not have is greyed out.
local ui = require('ui.kit')
local cards = require('ui.cards')
local icons = require('ui.icons')
local theme = ui.theme
local pic = ui.picture

local function purse(sprite, bind, y, buy)
    return ui.inset {
        anchor = 'top_right', at = { -24, y }, size = { 340, 64 },
        ui.icon { sprite = sprite, anchor = 'left', at = { -14, 0 }, size = 72 },
        ui.number { bind = bind, align = 'right', inset = { 64, 0, buy and 84 or 20, 0 } },
        buy and ui.round_button { name = 'BuySapphire', click = buy, style = 'primary', anchor = 'right', at = { 12, 0 }, size = 88, ui.label { '＋', font = 52 } } or nil,
    }
end

local header = ui.widget('PlayerStatus') {
    bind = 'HeaderPlayerStatus', anchor = 'top_wide', size = 204, inset = { -20, 0 }, at = { 0, 20 },
    ui.panel { name = 'Header', ui.group {
        inset = { 20, 20, 20, 0 },
        ui.image {
            sprite = 'round_primary', anchor = 'left', at = { 24, 2 }, size = 148,
            ui.label { 'RANK', font = theme.small, at = { 0, 36 }, size = { 120, 34 } },
            ui.number { bind = 'Rank', font = 60, at = { 0, -12 }, size = { 120, 70 } },
        },
        ui.label { bind = 'Name', plain = true, font = 42, align = 'left', anchor = 'top_left', at = { 196, -14 }, size = { 480, 60 } },
        ui.image {
            sprite = 'gauge', anchor = 'top_left', at = { 192, -82 }, size = { 385, 32 },
            ui.image { bind = 'ExpGauge', sprite = 'gauge_fill', color = theme.mana, anchor = 'left', at = { 4, 0 }, size = { 377, 24 } },
        },
        ui.text { '次のランクまで', bind = 'ExpNeedLabel', font = theme.small, color = theme.mist, align = 'left', anchor = 'top_left', at = { 196, -120 }, size = { 220, 40 } },
        ui.text { bind = 'ExpNeed', font = theme.small, align = 'right', anchor = 'top_left', at = { 410, -120 }, size = { 164, 40 } },
        purse(icons.sapphire, 'Sapphire', -20, 'HomeDockManager.OnBuySapphire'),
        purse(icons.coin, 'Gold', -98),
    } },
}

local function tab(p)
    return ui.tap_area {
        name = p.click, sprite = 'button_quiet', size = { 206, 176 }, click = p.click, disabled = p.disabled,
        ui.image { bind = 'Ribbons[]', sprite = 'button_primary' },
        ui.icon { p.icon, at = { 0, 28 }, size = 96 },
        ui.label { p[1], font = 34, color = theme.white, anchor = 'bottom', at = { 0, 18 }, size = { 190, 48 } },
    }
end

-- `badge` names the dock's field for its count, which greys out with its button.
local function small_button(p)
    local click = p.click and 'HomeDockManager.' .. p.click
    local badge = p.badge and ui.badge { bind = 'BadgeFrame', label = 'Badge', anchor = 'top_right', at = { 18, 10 }, size = { 60, 48 }, touch = false }
    local button = ui.round_button { p[1], name = p.click, icon = p.icon, size = 112, click = click, disabled = not click, badge }
    if not p.badge then return button end
    return ui.widget('HomeSubMenuButton') { bind = p.badge, size = 112, button }
end

local footer = ui.panel {
    name = 'Dock', anchor = 'bottom_wide', size = 232, inset = { -20, 0 }, at = { 0, -24 },
    ui.row {
        spacing = 6, inset = { 20, 12, 20, 24 },
        tab { 'ホーム', icon = '🏰', click = 'OnHome' },
        tab { 'クエスト', icon = '🗺', click = 'OnQuest' },
        tab { 'マルチ', icon = '🤝', click = 'OnMultiQuest' },
        tab { 'パーティ', icon = '🛡', click = 'OnParty' },
        tab { 'ガチャ', icon = '🔮', click = 'OnGacha' },
    },
}

local buttons = ui.row {
    anchor = 'bottom_wide', at = { 0, 244 }, size = 120, spacing = 62,
    small_button { 'ミッション', icon = '📜', click = 'OnMission', badge = 'MissionButton' },
    small_button { 'プレゼント', icon = '🎁', click = 'OnPresent', badge = 'PresentButton' },
    small_button { 'アイテム', icon = '🎒', click = 'OnItem' },
    small_button { '交換所', icon = '⚖', click = 'OnChangeShop' },
    small_button { 'ショップ', icon = '💎', click = 'OnBuySapphire' },
    small_button { 'メニュー', icon = '⚙', click = 'OnSubMenu', badge = 'SubMenuButton' },
}

local BANNER = { 600, 190 }
local carousel = ui.group {
    anchor = 'top_right', at = { -20, -208 }, size = BANNER,
    ui.widget('BannerButtonStatus') {
        bind = 'ButtonBannerPrefab', size = BANNER, active = false,
        ui.tap_area { click = 'OnClick', ui.image { bind = 'Face', inset = { 4, 0 } } },
    },
    ui.scroll {
        class = 'BannerScrollRect', bind = 'BannerScrollRect', horizontal = true,
        content = ui.grid { bind = 'BannerContentRoot', anchor = 'left', size = BANNER, cell = BANNER, rows = 1, align = 'left' },
    },
    ui.owned('PointScrollImage', ui.row {
        bind = 'HomeDockManager.PointScrollImage', anchor = 'bottom_wide', at = { 0, -30 }, size = 20, spacing = 12,
        ui.image { bind = '_PointScrollImagePrefab', sprite = 'circle', size = 18, active = false },
    }),
}

-- The VIP courses (Quorvel, as every text calls them): the owned ones while their luck boost runs, then those on sale.
-- The dock fills the column; a course's home banner number picks its picture.
local VIP_BANNER = { 600, 120 }
local function vip_picture(state, color)
    return map({ 1, 2 }, function()
        return pic.sprite(icons.banner_picture { 'Quorvel', note = state, emoji = '👑', color = color, size = VIP_BANNER })
    end)
end
-- The template stays outside the column, whose children every rebuild destroys.
local vip_courses = ui.group {
    anchor = 'top_right', at = { -20, -450 }, size = { VIP_BANNER[1], 400 },
    ui.widget('VipCourseBannerButton') {
        bind = 'VipCourseBannerPrefabButton', anchor = 'top', size = VIP_BANNER, active = false,
        VipCourseBannerValidImages = vip_picture('効果発動中', '#b8862f'),
        VipCourseBannerSaleImages = vip_picture('販売中', '#6b4fb8'),
        ui.tap_area { click = 'OnClickBanner', ui.image { bind = 'Face' } },
    },
    ui.column { bind = 'HomeVipCourseBannerStatusRoot', spacing = 12 },
}

-- One banner for each kind of mission panel; one without a panel hides itself and the column closes up.
local function panel_banner(bind)
    return ui.widget('PanelMissionBannerStatus') {
        bind = bind, size = { 420, 150 }, active = false,
        ui.tap_area {
            name = 'PanelMissionBanner', click = 'OnClick',
            ui.image { bind = 'bannerImage' },
            ui.label { bind = 'descriptionText', font = theme.small, align = 'right', anchor = 'bottom_right', at = { -16, 8 }, size = { 200, 40 } },
            ui.label { bind = 'restTimeText', font = theme.small, align = 'left', anchor = 'bottom_left', at = { 16, 8 }, size = { 200, 40 }, obj('RestTimeText') {} },
        },
        ui.badge { bind = 'badgeNumberFrame', label = 'badgeNumberText', anchor = 'top_right', at = { 12, 12 }, size = { 60, 48 }, touch = false },
    }
end
local panel_missions = ui.column {
    bind = 'panelMissionBannerFrame', anchor = 'top_left', at = { 20, -208 }, size = { 420, 312 }, spacing = 12,
    panel_banner('commonPanelMissionBanner'),
    panel_banner('eventPanelMissionBanner'),
}

local function status_panel(slot)
    local skills = map({ 1, 2, 3, 4, 5 }, function(index)
        return cards.skill_icon { bind = 'HomeDockManager.SkillListP' .. slot .. '[]', anchor = 'left', at = { 40 + index * 110, 2 } }
    end)
    return ui.widget('CharacterStatus') {
        bind = 'CharacterStatus[]', active = false, alpha = 1, touch = false,
        ui.motion.animator {
            { 'open', length = 0.25, [':alpha'] = { 0, 0, 0.25, 1 } },
            { 'close', trigger = 'OnDisable', length = 0.15, [':alpha'] = { 0, 1, 0.15, 0 } },
        },
        ui.panel {
            bind = 'HomeDockManager.AnotherNameBG[]', anchor = 'top_left', at = { -20, -214 }, size = { 940, 190 },
            ui.icon { bind = 'WeaponType', anchor = 'left', at = { 48, 0 }, size = 124 },
            ui.text { bind = 'Title', font = 32, color = theme.gold, align = 'left', anchor = 'top_left', at = { 196, -24 }, size = { 420, 48 } },
            ui.label { bind = 'Name', font = theme.large, align = 'left', anchor = 'bottom_left', at = { 196, 28 }, size = { 420, 88 } },
            cards.stars { anchor = 'top_right', at = { -30, -28 }, star = 44, align = 'right' },
            ui.text { bind = 'JobName', font = 32, color = theme.mist, align = 'right', anchor = 'bottom_right', at = { -36, 36 }, size = { 240, 48 } },
        },
        ui.panel {
            bind = 'HomeDockManager.SkillListBG[]', anchor = 'bottom_left', at = { -20, 550 }, size = { 280, 164 },
            ui.text { 'スキル', font = theme.small, color = theme.gold, anchor = 'left', at = { 36, 0 }, size = { 104, 40 } },
            skills,
        },
        ui.panel {
            anchor = 'bottom', at = { 0, 400 }, size = { 1040, 136 },
            ui.text { 'Lv', color = theme.gold, anchor = 'left', at = { 30, 0 }, size = { 60, 50 } },
            ui.number { bind = 'LevelCurrent', font = 56, anchor = 'left', at = { 86, 2 }, size = { 100, 70 } },
            cards.stats { anchor = 'right', at = { -24, 0 }, size = { 816, 64 }, cell = { 204, 64 }, columns = 4, font = 40 },
        },
    }
end

-- The home's own panels draw a little lower than the header and footer: the item exchange, opened from them, covers
-- them and leaves the header with the player's gold and sapphires in sight above it.
local function home_panels() return obj('Canvas') { SortOrder = theme.order.menu + 44 } end

template('hud/prefab/home_dock_root.prefab', ui.menu('HomeDockManager') {
    order = theme.order.menu + 50,
    ui.canvas {
        slot = 0,
        ui.canvas { slot = 3, style = 'right', home_panels(), carousel, vip_courses },
        ui.canvas { slot = 4, style = 'left', home_panels(), buttons, panel_missions },
        ui.canvas { slot = 5, home_panels(), map({ 1, 2, 3, 4 }, status_panel) },
        ui.canvas { slot = 1, style = 'bottom', footer },
        ui.canvas { slot = 2, style = 'top', header },
    },
})
