-- The sapphire store: its products, the player's balances, the birth date that the monthly limit needs, the pages of
-- a purchase's end and the question of an unfinished purchase.
local icons = require('ui.icons')
local ui = require('ui.kit')
local theme = ui.theme

local WIDE = 820

local function message(words) return ui.text { words, size = { WIDE, 0 }, wrap = true, fit = 'height', LineSpacing = 1.15 } end

-- A small window with a message and its buttons, above whatever the store shows.
local function notice(title, body, buttons)
    return ui.canvas {
        style = 'popup',
        ui.dim {},
        ui.window {
            title = title, padding = { 56, 116, 56, 56 }, spacing = 44,
            body, ui.row { size = { WIDE, 116 }, spacing = 40, buttons },
        },
    }
end

local function ok(click) return ui.button { 'OK', click = click, style = 'primary', back = true } end
local function back(click, words) return ui.button { words or 'もどる', click = click, style = 'quiet', back = true } end

local product = ui.widget('ShopProductStatus') {
    bind = 'ShopProductBase', size = { 900, 176 }, active = false,
    ui.list_row {},
    ui.icon { sprite = icons.sapphire, anchor = 'left', at = { 24, 0 }, size = 112 },
    ui.text { bind = 'Description', align = 'left', font = 38, anchor = 'top_left', at = { 160, -22 }, size = { 440, 60 } },
    -- The free sapphires of the set, and their caption with them. The set's description counts them already (the
    -- server credits its paid and its free ones, which add up to that figure), so the caption says that they are
    -- part of it: a bonus shown as something more reads as sapphires on top of the set.
    ui.label {
        bind = 'FreeCount', font = theme.small, color = '#7fe0a0', align = 'left', anchor = 'bottom_left', at = { 470, 24 }, size = { 120, 48 },
        ui.label { 'うち無償サファイア', font = theme.small, color = theme.gold, align = 'right', anchor = 'left', at = { -310, 0 }, size = { 300, 48 } },
    },
    -- The price in yen, as the store's own purchase sheet gives it.
    ui.tap_area {
        bind = 'Buy', sprite = 'button_primary', anchor = 'right', at = { -20, 0 }, size = { 250, 112 },
        ui.row {
            size = { 230, 80 }, spacing = 4,
            ui.label { bind = 'Price', font = 40, fit = 'width', size = { 0, 80 } },
            ui.label { '円', font = 30, fit = 'width', size = { 0, 80 } },
        },
    },
}

local shop = ui.canvas {
    style = 'popup',
    ui.window {
        title = 'サファイアショップ', size = { 980, 1560 },
        -- What sapphires are for, before anything is bought.
        ui.text {
            'サファイアは、ガチャで仲間を呼ぶほか、\nスタミナの回復やコンティニューに使えます。', font = theme.small, color = theme.mist,
            anchor = 'top', at = { 0, -104 }, size = { 900, 96 }, LineSpacing = 1.1,
        },
        ui.inset {
            inset = { 40, 210, 40, 470 },
            ui.scroll { inset = 8, list = 'ShopProductRoot', spacing = 16 },
        },
        product,
        ui.column {
            anchor = 'bottom', at = { 0, 40 }, size = { 900, 420 }, spacing = 14,
            ui.button { '所持サファイア', click = 'OnShopOwnSapphire', size = { 560, 104 } },
            ui.row {
                size = { 900, 100 }, spacing = 12,
                ui.button { '利用規約', click = 'OnShopEula', style = 'quiet', font = 30, size = { 280, 96 } },
                ui.button { '特定商取引法', click = 'OnShopLaw1', style = 'quiet', font = 30, size = { 280, 96 } },
                ui.button { '資金決済法', click = 'OnShopLaw2', style = 'quiet', font = 30, size = { 280, 96 } },
            },
            back('OnBack', 'とじる'),
        },
    },
}

local function balance(words, bind)
    return ui.row {
        size = { WIDE, 96 }, spacing = 20,
        ui.icon { sprite = icons.sapphire, size = 80 },
        ui.text { words, align = 'left', size = { 440, 80 } },
        ui.number { bind = bind, align = 'right', size = { 260, 80 } },
    }
end

local function date_field(bind, change, unit, limit)
    return ui.row {
        size = { 250, 112 }, spacing = 8,
        ui.input { bind = bind, change = change, Content = 'Integer', CharacterLimit = limit, size = { 190, 112 } },
        ui.text { unit, size = { 52, 80 } },
    }
end

local function date_text(bind, unit)
    return ui.row { size = { 250, 100 }, spacing = 8, ui.number { bind = bind, font = theme.large, size = { 190, 100 } }, ui.text { unit, size = { 52, 80 } } }
end

template('hud/common/sapphire_menu.prefab', ui.menu('SapphireMenu') {
    order = 'popup',
    ui.canvas { ui.dim {} },
    shop,
    notice('所持サファイア', ui.column {
        size = { WIDE, 210 }, spacing = 14,
        balance('購入分サファイア', 'OwnSapphireBuyAmount'), balance('無償サファイア', 'OwnSapphireFreeAmount'),
    }, { back('OnOwnSapphireBack') }),
    notice('購入完了', message('サファイアの購入が完了しました。'), { ok('OnConfirmedOk') }),
    notice('購入キャンセル', message('購入をキャンセルしました。'), { ok('OnCanceledOk') }),
    notice('購入失敗', message('購入に失敗しました。\n時間をおいて再度お試しください。'), { ok('OnFailedOk') }),
    notice('購入できません', message('今月の購入上限額を超えるため、\n購入できません。'), { ok('OnFailedChargeLimitOk') }),
    notice('年齢確認', message('サファイアを購入するには、\n生年月日の登録が必要です。'), {
        back('OnCautionBack'), ui.button { '登録する', click = 'OnCautionOk', style = 'primary' },
    }),
    notice('生年月日の入力', ui.column {
        size = { WIDE, 240 }, spacing = 20,
        message('生年月日を入力してください。'),
        ui.row {
            size = { WIDE, 112 }, spacing = 16,
            date_field('AgeYear', 'OnAgeInputChangeYear', '年', 4), date_field('AgeMonth', 'OnAgeInputChangeMonth', '月', 2),
            date_field('AgeDay', 'OnAgeInputChangeDay', '日', 2),
        },
    }, { back('OnAgeBack'), ui.button { '決定', bind = 'AgeDecide', click = 'OnAgeDecide', style = 'primary' } }),
    notice('生年月日の確認', ui.column {
        size = { WIDE, 260 }, spacing = 16,
        message('この生年月日で登録しますか？\n登録後は変更できません。'),
        ui.row {
            size = { WIDE, 100 }, spacing = 16,
            date_text('AgeConfirmYear', '年'), date_text('AgeConfirmMonth', '月'), date_text('AgeConfirmDay', '日'),
        },
    }, { back('OnAgeConfirmBack'), ui.button { '登録する', click = 'OnAgeConfirmDecide', style = 'primary' } }),
    notice('購入の再開', message('完了していない購入があります。\n購入を再開しますか？'), {
        ui.button { 'いいえ', click = 'OnAskResumeNo', style = 'quiet', back = true }, ui.button { 'はい', click = 'OnAskResumeYes', style = 'primary' },
    }),
})

-- The store's three legal pages, served by the game's server as notices.
local EULA, SCTL, AOS = 1, 2, 3
local LEGAL_NOTICES = 900
for type, page in pairs {
    [EULA] = { '利用規約', { 'サファイアはゲーム内でのみ使えます。払い戻しはできません。', 'このストアはお試し用で、料金はかかりません。' } },
    [SCTL] = { '特定商取引法に基づく表記', { '販売するもの：ゲーム内で使うサファイア', '価格：各商品に表示した金額（お試し用のストアでは請求されません）' } },
    [AOS] = { '資金決済法に基づく表示', { '購入分サファイアの有効期限はありません。', '無償サファイアは購入分より先に使われます。' } },
} do
    server_rows('notices', { { id = LEGAL_NOTICES + type, title = page[1], paragraphs = page[2] } })
    master_rows('link/link', { { pk = type, id = type, link_type = type, url = '/notices/' .. (LEGAL_NOTICES + type), link_tytle = page[1] } })
end
