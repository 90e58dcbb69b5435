-- The popups of the home screen's shop articles: a VIP course's (owned or on sale) and the offer of a rank pack.
local ui = require('ui.kit')
local theme = ui.theme

local WIDE = 860

local function body(p) return ui.text(merge({ size = { WIDE, 0 }, wrap = true, fit = 'height', LineSpacing = 1.15, color = theme.mist }, p)) end
local function close(click) return ui.button { 'とじる', click = click, style = 'quiet', back = true } end
local function picture(bind) return ui.image { bind = bind, size = { WIDE, 484 } } end

template('hud/prefab/vip_course_menu_root.prefab', ui.menu('VipCourseMenu') {
    order = 'popup',
    ui.canvas {},
    ui.canvas { ui.dim {} },
    ui.canvas {
        style = 'zoom',
        ui.window {
            title_label = 'SaleTitle', size = { 980, 0 }, padding = { 60, 116, 60, 56 }, spacing = 28,
            picture('SaleContentImage'),
            ui.label { bind = 'SaleSubTitle', font = theme.heading, color = theme.gold, size = { WIDE, 60 } },
            body { bind = 'SaleContentDescription' },
            body { bind = 'SaleDescription', color = theme.cream },
            ui.row { size = { WIDE, 116 }, spacing = 40, close('OnClose'), ui.button { '購入する', click = 'OnPurchaseVipCourse', style = 'primary' } },
        },
    },
    ui.canvas {
        style = 'zoom',
        ui.window {
            title_label = 'VipTitle', size = { 980, 0 }, padding = { 60, 116, 60, 56 }, spacing = 28,
            picture('VipContentImage'),
            body { bind = 'VipContentDescription', color = theme.cream },
            ui.row {
                size = { WIDE, 70 }, spacing = 20,
                ui.text { 'ログインボーナス 残り', align = 'left', size = { 460, 60 } },
                ui.number { bind = 'LoginBonusRemainDateText', align = 'right', size = { 360, 60 } },
            },
            ui.row {
                size = { WIDE, 70 }, spacing = 20,
                ui.text { '幸運アップ', align = 'left', size = { 300, 60 } },
                ui.number { bind = 'LuckBoostEffectiveDateText', align = 'right', size = { 520, 60 } },
            },
            close('OnClose'),
        },
    },
    ui.canvas {
        style = 'zoom',
        ui.window {
            title = '販売終了', size = { 900, 0 }, padding = { 60, 116, 60, 56 }, spacing = 40,
            body { bind = 'Warningdescription', color = theme.cream }, close('OnClose'),
        },
    },
})

template('hud/prefab/offer_item_menu_root.prefab', ui.menu('OfferItemMenu') {
    order = 'popup',
    ui.canvas {},
    ui.canvas { ui.dim {} },
    ui.canvas {
        style = 'zoom',
        ui.window {
            title = '期間限定パック', size = { 980, 1500 },
            ui.image { bind = 'RankPackBannerImage', anchor = 'top', at = { 0, -110 }, size = { WIDE, 269 } },
            ui.text { bind = 'RankDescriptiontext', wrap = true, color = theme.gold, anchor = 'top', at = { 0, -400 }, size = { WIDE, 110 } },
            ui.scroll {
                bind = 'PackDetailScrollRect', anchor = 'top', at = { 0, -520 }, size = { WIDE, 560 },
                ui.image { bind = 'RankPackDetailmage', size = { WIDE, 484 } },
            },
            ui.row {
                anchor = 'bottom', at = { 0, 190 }, size = { WIDE, 64 }, spacing = 12,
                ui.text { bind = 'RankPackLimitText', align = 'right', size = { 360, 60 } },
                ui.number { bind = 'RestTime', align = 'left', size = { 420, 60 }, obj('RestTimeText') {} },
            },
            ui.row {
                anchor = 'bottom', at = { 0, 48 }, size = { WIDE, 116 }, spacing = 40,
                close('OnCloseButton'),
                ui.group {
                    size = { 400, 116 },
                    ui.button { 'ショップへ', click = 'OnPurchaseButton', style = 'primary' },
                    ui.button { '販売終了', bind = 'DummyPurchaseButton', style = 'quiet', disabled = true, active = false },
                },
            },
        },
    },
})
