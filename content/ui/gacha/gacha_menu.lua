-- The gacha tab of the home: the top list of gachas, packs and courses, a gacha's page, the draw's confirmation,
-- the result pages with their product panels, the rates and the shop's article page.
local cards = require('ui.cards')
local element = require('ui.element')
local icons = require('ui.icons')
local parts = require('quest.parts')
local ui = require('ui.kit')
local theme, pic = ui.theme, ui.picture

-- GachaMenu::CanvasType.
local ROOT, TOP, GACHA, SHOP, BG, RESULT1, RESULT10, DIALOG_BG, DEMOWIPE, RESULT_PRODUT_TYPE = 0, 1, 2, 3, 4, 5, 6, 7, 8, 9
local CONFIRM, BUTTON, IN_DEMO_MESSAGE, BURN_OUT, LOTTERY_LIST = 10, 11, 12, 13, 14

local PAGE_WIDTH = 1000
local RESULT_SLOT = { 236, 330 }
local STAR_COLORS = { [3] = '#9fe8ff', [4] = '#ffd24a', [5] = '#ff7ad9' }

local function rgba(color) return theme.rgba(color) end

-- A text in a frame that grows with it.
local function fitted_text(bind, p)
    -- The frame grows by the padding round the words, so they stand half of it down from its top.
    local words = ui.text(merge({ name = 'Words', wrap = true, fit = 'height', align = 'left', anchor = 'top', at = { 0, -20 }, size = { 900, 0 } }, p))
    local fitter = obj('TextFrameSizeFitter') { TargetText = element.ref(words), PaddingWidth = 40, PaddingHeight = 40 }
    local frame = ui.group { bind = bind, name = bind, size = { 940, 200 }, fitter, ui.inset {}, words }
    fitter.TargetRect = element.ref(frame)
    return frame
end

local function sapphire_counts(paid_bind, free_bind, p)
    return ui.row(merge({
        size = { 900, 64 }, spacing = 16,
        ui.icon { sprite = icons.sapphire, size = 56 },
        ui.text { '購入分', font = theme.small, color = theme.mist, size = { 110, 56 } },
        ui.number { bind = paid_bind, font = 36, align = 'left', size = { 180, 56 } },
        ui.text { '無料分', font = theme.small, color = theme.mist, size = { 110, 56 } },
        ui.number { bind = free_bind, font = 36, align = 'left', size = { 180, 56 } },
    }, p))
end

-- The top list -------------------------------------------------------------------------------------------------------

local banner = ui.widget('GachaShopBannerStatus') {
    bind = 'GachaShopBannerButtonBase', size = { 960, 300 }, active = false, ViewOrder = 0,
    ui.tap_area {
        bind = 'Button', name = 'GachaBanner', click = 'OnClick',
        ui.image { bind = 'Face', size = { 960, 300 } },
        ui.label { bind = 'RestTime', font = theme.small, align = 'right', anchor = 'bottom_right', at = { -24, 14 }, size = { 420, 44 }, obj('RestTimeText') {} },
    },
}

local function tab(words, method, index)
    return ui.group {
        size = { 300, 100 },
        ui.button { words, bind = 'TopTabDarkButtons[' .. index .. ']', name = 'Tab' .. index, click = method, style = 'quiet', size = { 300, 100 } },
        ui.button { words, bind = 'TopTabLightButtons[' .. index .. ']', click = method, style = 'primary', size = { 300, 100 }, active = false },
    }
end

local top = ui.canvas {
    slot = TOP, style = 'fade',
    ui.group {
        inset = parts.BODY,
        ui.row { anchor = 'top', at = { 0, -16 }, size = { 960, 100 }, spacing = 24, tab('ガチャ', 'OnTabNormalButton', 0), tab('ショップ', 'OnTabShopButton', 1), tab('Quorvel', 'OnTabVipButton', 2) },
        ui.scroll { bind = 'TopScrollRect', list = 'TopBannerButtonRoot', inset = { 40, 136, 40, 150 }, spacing = 28, padding = 8 },
        ui.text { bind = 'TopEmptyBannerListText', color = theme.mist, anchor = 'center', size = { 900, 80 }, active = false },
        ui.row {
            anchor = 'bottom', at = { 0, 20 }, size = { 960, 110 }, spacing = 40,
            ui.button { 'サファイア購入', name = 'GachaBuySapphire', icon = '💎', click = 'OnTopBuySapphire', size = { 420, 110 } },
            ui.button { 'お知らせ', name = 'GachaNotice', icon = '📜', click = 'OnTopNotification', style = 'quiet', size = { 360, 110 } },
        },
    },
}

-- A gacha's page ------------------------------------------------------------------------------------------------------

-- The promoted character follows its "Rate": past one half it brightens, below it dims, each over half of the swap's
-- fade. It dims only so far, so that the box never stands empty: the next face takes the place of the last at the
-- bottom of the dip, and a page opens on its first face already dimmed, so that the face rises without a flash.
local PROMOTION_DIM = 0.3

local function promotion_fade(seconds)
    local function hold(name, alpha)
        return { Name = name, Clip = obj('AnimationClip') {
            Name = name, Length = seconds, Tracks = { { Component = 'CanvasGroup', Property = 'Alpha', Width = 1, Keys = { 0, alpha, seconds, alpha } } },
        } }
    end
    local function towards(name, mode)
        return { To = name, ToSelf = false, Duration = seconds / 2, Conditions = { { Parameter = 'Rate', Mode = mode, Value = 0.5 } } }
    end
    return obj('Animator') {
        Controller = obj('AnimatorController') {
            Parameters = { { Name = 'Rate', Type = 'Float' } }, WriteDefaults = true,
            AnyStateTransitions = { towards('shown', 'Greater'), towards('hidden', 'Less') },
            States = { hold('hidden', PROMOTION_DIM), hold('shown', 1) },
        },
    }
end

-- One draw count's buttons: the currency group and the ticket group, each with what is left.
local function draw_buttons(count, words)
    local prefix = 'Gacha' .. count
    local method = 'OnGacha' .. count
    local function remain(kind)
        return ui.band {
            bind = prefix .. kind .. 'RemainCountFrame', anchor = 'bottom', at = { 0, -56 }, size = { 420, 52 }, active = false,
            ui.text { bind = prefix .. kind .. 'RemainCount', font = theme.small },
        }
    end
    return ui.group {
        size = { 440, 200 },
        ui.group {
            bind = prefix, active = false,
            ui.tap_area {
                bind = prefix .. 'Button', name = 'Draw' .. count, click = method, sprite = 'button_primary', anchor = 'top', size = { 440, 140 },
                ui.label { words, font = 40, anchor = 'top', at = { 0, -14 }, size = { 400, 56 } },
                ui.row {
                    anchor = 'bottom', at = { 0, 14 }, size = { 300, 54 }, spacing = 8,
                    ui.icon { sprite = icons.sapphire, size = 48 },
                    ui.number { bind = prefix .. 'Price', font = 40, align = 'left', size = { 200, 54 } },
                },
            },
            remain('Sapphire'),
        },
        ui.group {
            bind = prefix .. 'Ticket', active = false,
            ui.tap_area {
                bind = prefix .. 'TicketButton', name = 'DrawTicket' .. count, click = method .. 'Ticket', sprite = 'button_good', anchor = 'top', size = { 440, 140 },
                ui.label { words, font = 40, anchor = 'top', at = { 0, -14 }, size = { 400, 56 } },
                ui.row {
                    anchor = 'bottom', at = { 0, 14 }, size = { 300, 54 }, spacing = 8,
                    ui.icon { bind = prefix .. 'TicketButtonTicketImage', size = 48 },
                    ui.label { 'チケット', font = 34, align = 'left', size = { 200, 54 } },
                },
            },
            remain('Ticket'),
        },
    }
end

-- The sapphires held, in all and by kind, `width` wide.
local function sapphire_own(width, p)
    return ui.inset(merge({
        bind = 'SapphireOwn', size = { width, 70 }, active = false,
        ui.row {
            size = { width - 40, 64 }, spacing = 10,
            -- Every part is as wide as its words, so that the brackets close round their figures.
            ui.icon { sprite = icons.sapphire, size = 52 },
            ui.number { bind = 'SapphireOwnCount', font = 36, fit = 'width', size = { 0, 56 } },
            ui.group { size = { 24, 56 } },
            ui.text { '（購入分', font = theme.small, color = theme.mist, fit = 'width', size = { 0, 56 } },
            ui.number { bind = 'SapphirePurchaseCount', font = 32, fit = 'width', size = { 0, 56 } },
            ui.group { size = { 12, 56 } },
            ui.text { '無料分', font = theme.small, color = theme.mist, fit = 'width', size = { 0, 56 } },
            ui.number { bind = 'SapphireFreeCount', font = 32, fit = 'width', size = { 0, 56 } },
            ui.text { '）', name = 'SapphireOwnClose', font = theme.small, color = theme.mist, fit = 'width', size = { 0, 56 } },
        },
    }, p))
end

local function owned_counts(p)
    return ui.group(merge({
        size = { 960, 150 },
        sapphire_own(960, { anchor = 'top' }),
        ui.inset {
            bind = 'GachaTicketOwn', anchor = 'bottom', size = { 960, 70 }, active = false,
            ui.row {
                size = { 920, 64 }, spacing = 10,
                ui.icon { bind = 'GachaTicketOwnTicketImage', size = 52 },
                ui.text { bind = 'GachaTicketOwnLabel', font = theme.small, align = 'right', size = { 420, 56 } },
                ui.number { bind = 'GachaTicketOwnCount', font = 36, align = 'left', size = { 200, 56 } },
            },
        },
    }, p))
end

local function gacha_page(bind, accent)
    return ui.widget('GachaStatus') {
        bind = bind, size = { PAGE_WIDTH, 1350 }, active = false, PromotionSwapTimer = 0.4, PromotionSwapInterval = 4,
        ui.band { anchor = 'top', size = { 960, 96 }, color = accent, ui.label { bind = 'GachaTitle', font = theme.heading } },
        ui.group {
            -- Clipped, so that a tall portrait stays inside its box, clear of the buttons under it.
            name = 'Picture', anchor = 'top', at = { 0, -110 }, size = { 960, 560 }, clip = true,
            ui.inset {},
            ui.image { bind = 'GachaImage', size = { 960, 540 }, active = false },
            ui.group {
                bind = 'PromotionRectAnimator', alpha = PROMOTION_DIM, active = false, promotion_fade(0.4),
                -- The portrait stands faintly behind the 3D figure that the home's gacha view renders.
                ui.image { bind = 'Face', anchor = 'left', at = { 60, 0 }, size = { 420, 540 }, color = '#ffffff48' },
                ui.raw_image { bind = 'Face3D', anchor = 'left', at = { 10, 0 }, size = { 520, 540 }, active = false },
                ui.image { bind = 'CatchImage', anchor = 'top_right', at = { -20, -24 }, size = { 440, 80 } },
                cards.character { bind = 'CharacterStatus', unowned = true, anchor = 'right', at = { -150, 40 } },
                cards.skill_icon { bind = 'SkillStatus', anchor = 'right', at = { -30, 40 } },
                ui.widget('AbilityStatus') { bind = 'AbilityStatus', size = 1, active = false },
            },
            ui.badge { '確率UP!', bind = 'ProbabilityUpImage', color = theme.bad, anchor = 'top_left', at = { 24, -20 }, size = { 200, 60 }, active = false },
            ui.round_button { name = 'Movie', bind = 'MovieButton', icon = '🎬', click = 'OnMovie', size = 110, anchor = 'bottom_right', at = { -24, 24 }, active = false },
        },
        ui.row {
            anchor = 'top', at = { 0, -690 }, size = { 960, 96 }, spacing = 24,
            ui.button { 'ガチャ詳細', name = 'GachaDetail', click = 'OnClickTitleButton', style = 'quiet', size = { 360, 96 } },
            ui.button { '提供割合', name = 'GachaRates', click = 'OnClickProbabilityViewButton', style = 'quiet', size = { 360, 96 } },
        },
        ui.row {
            anchor = 'top', at = { 0, -806 }, size = { 960, 200 }, spacing = 40,
            draw_buttons('01', '1回ガチャ'), draw_buttons('11', '11回ガチャ'),
        },
        -- Below the draws' counts of what is left, which hang under their buttons.
        owned_counts { anchor = 'top', at = { 0, -1080 } },
        ui.button { 'サファイア購入', bind = 'BuySapphireButton', name = 'PageBuySapphire', icon = '💎', click = 'GachaMenu.OnTopBuySapphire', anchor = 'top', at = { 0, -1240 }, size = { 440, 100 }, active = false },
    }
end

local gacha = ui.canvas {
    slot = GACHA, style = 'fade',
    ui.group {
        inset = parts.BODY,
        ui.scroll {
            bind = 'GachaScrollRect', inset = { 30, 20, 30, 150 }, spacing = 24, padding = 20,
            ui.column { bind = 'GachaRoot', size = { PAGE_WIDTH, 0 }, fit = true },
            fitted_text('GachaTextFrame', { color = theme.cream }),
        },
        ui.back_button { click = 'OnGachaBack', anchor = 'bottom_left', at = { 24, 16 }, size = 120 },
    },
}

-- The shop's article page --------------------------------------------------------------------------------------------

local shop = ui.canvas {
    slot = SHOP, style = 'fade',
    ui.group {
        inset = parts.BODY,
        ui.scroll {
            bind = 'ShopScrollRect', inset = { 30, 20, 30, 170 }, spacing = 24, padding = 20,
            ui.image { bind = 'BannerImage', size = { 960, 300 } },
            ui.image { bind = 'ArticleImage', size = { 960, 540 } },
            fitted_text('DescriptionFrame', { color = theme.cream }),
            ui.row {
                size = { 900, 70 }, spacing = 12,
                ui.text { '価格：購入分', font = theme.body, color = theme.mist, align = 'right', size = { 300, 64 } },
                ui.icon { sprite = icons.sapphire, size = 56 },
                ui.number { bind = 'PriceList[]', font = 44, align = 'left', size = { 200, 64 } },
            },
            ui.text { bind = 'RemainCount', font = theme.body, color = theme.gold, size = { 900, 60 } },
            ui.inset { size = { 940, 90 }, sapphire_counts('PurchaseSapphireNum', 'FreeSapphireNum', { anchor = 'center' }) },
        },
        ui.row {
            anchor = 'bottom', at = { 0, 24 }, size = { 1000, 130 }, spacing = 30,
            ui.back_button { click = 'OnShopBack', size = 120 },
            ui.tap_area {
                bind = 'BuyButtonList[]', name = 'BuyArticle', click = 'OnClickBuyButton', sprite = 'button_primary', size = { 440, 130 },
                ui.label { '購入する', font = 40, anchor = 'top', at = { 0, -12 }, size = { 400, 56 } },
                ui.row {
                    anchor = 'bottom', at = { 0, 12 }, size = { 300, 52 }, spacing = 8,
                    ui.icon { sprite = icons.sapphire, size = 46 }, ui.number { bind = 'PriceList[]', font = 38, align = 'left', size = { 200, 52 } },
                },
            },
            ui.button { 'サファイア購入', name = 'ShopBuySapphire', click = 'OnShopBuySapphire', style = 'quiet', size = { 330, 130 } },
        },
    },
}

-- The confirmation ----------------------------------------------------------------------------------------------------

local confirm = ui.canvas {
    slot = CONFIRM, style = 'popup',
    -- The window follows what it holds: a pack bought in the shop shows no picture, and its words move up.
    ui.window {
        title = '確認', size = { 960, 0 }, padding = { 50, 110, 50, 50 }, spacing = 30,
        ui.icon { bind = 'GachaConfirmSapphireImage', sprite = icons.sapphire, size = 120 },
        ui.icon { bind = 'GachaConfirmTicketImage', size = 120, active = false },
        ui.text { bind = 'GachaConfirmString', size = { 860, 0 }, wrap = true, fit = 'height' },
        ui.inset {
            bind = 'GachaConfirmSapphirePossessionFrame', size = { 860, 80 },
            ui.row {
                size = { 840, 64 }, spacing = 14,
                ui.icon { sprite = icons.sapphire, size = 52 },
                ui.text { '購入分', bind = 'GachaConfirmPurchaseText', font = theme.small, size = { 110, 56 } },
                ui.number { bind = 'GachaConfirmPurchaseSapphireNum', font = 36, align = 'left', size = { 200, 56 } },
                ui.text { '無料分', bind = 'GachaConfirmFreeText', font = theme.small, size = { 110, 56 } },
                ui.number { bind = 'GachaConfirmFreeSapphireNum', font = 36, align = 'left', size = { 200, 56 } },
            },
        },
        ui.row {
            size = { 860, 116 }, spacing = 60,
            ui.button { 'キャンセル', name = 'ConfirmCancel', click = 'OnConfirmCancel', style = 'quiet', size = { 340, 116 }, obj('AndroidBackButton') {} },
            ui.button { 'OK', name = 'ConfirmOk', click = 'OnConfirmOk', style = 'primary', size = { 340, 116 } },
        },
    },
}

-- The results ---------------------------------------------------------------------------------------------------------

local function star_effects(rarity)
    return ui.group {
        bind = 'Star' .. rarity .. 'EffectList[]', active = false, touch = false,
        ui.image { sprite = 'rays', color = STAR_COLORS[rarity] .. 'a0', size = RESULT_SLOT[1] * 1.3, ui.motion.spin(8) },
    }
end

-- The stars of a rarity fly in one after another over the face; four and five stars also throw out their word.
local RANK_WORDS = { [4] = 'RARE!', [5] = 'SUPER RARE!' }

local function rank_word(rarity, scale)
    local word = pic.sprite { name = 'gacha_rank_word_' .. rarity, size = { 300, 70 }, resolution = 0.7,
        pic.text { RANK_WORDS[rarity], size = 52, width = 290, fill = theme.white, fade = STAR_COLORS[rarity], outline = 6, outline_color = '#3a2a10' } }
    local letters = ui.image { name = 'Word', sprite = word, size = { 200 * scale, 46 * scale }, touch = false }
    return ui.group {
        name = 'RankWord', anchor = 'top', at = { 0, -104 * scale }, size = { 200 * scale, 46 * scale },
        letters, obj('GachaRankWordAnimation') { _Words = { element.ref(letters) }, _WaitTime = 0.05 * rarity + 0.2, _WordAppearSeName = '' },
    }
end

local function rank_stars(rarity, scale)
    local size = 30 * scale
    local stars = {}
    for index = 1, rarity do
        stars[index] = ui.image {
            name = 'ResultStar', sprite = 'star', color = theme.gold, size = size, touch = false,
            obj('GachaRankStarAnimation') { _WaitTime = 0.05 * index, _IsPlaySe = index == rarity },
        }
    end
    return ui.group {
        bind = 'Star' .. rarity .. 'EffectList[]', active = false, touch = false,
        -- Over the foot of the face, clear of the title below.
        ui.row { anchor = 'top', at = { 0, -138 * scale }, size = { size * rarity, size }, spacing = -4, stars },
        RANK_WORDS[rarity] and rank_word(rarity, scale) or false,
    }
end

local function result_slot(bind, scale)
    local width, height = RESULT_SLOT[1] * scale, RESULT_SLOT[2] * scale
    return ui.widget('GachaResultStatus') {
        bind = bind, size = { width, height },
        Star5TitleColor = rgba('#ffffff'), Star5NameColor = rgba('#ffffff'), Star4TitleColor = rgba('#ffffff'),
        Star4NameColor = rgba('#ffffff'), DefaultTitleColor = rgba('#ffffff'), DefaultNameColor = rgba('#ffffff'),
        star_effects(3), star_effects(4), star_effects(5),
        ui.tap_area {
            name = 'ResultSlot', click = 'OnClickStatus', sprite = 'row',
            ui.card { icon = 'Face', anchor = 'top', at = { 0, -8 * scale }, size = 170 * scale },
            ui.badge { 'NEW', bind = 'New', color = theme.bad, anchor = 'top_left', at = { 4, -4 }, size = { 96 * scale, 44 * scale }, active = false },
            ui.label { bind = 'Title', font = math.floor(24 * scale), anchor = 'top', at = { 0, -184 * scale }, size = { width - 8, 32 * scale } },
            ui.label { bind = 'Name', font = math.floor(30 * scale), anchor = 'top', at = { 0, -214 * scale }, size = { width - 8, 40 * scale } },
            ui.icon { bind = 'OrbFace', anchor = 'bottom_left', at = { 8, 10 }, size = 56 * scale },
            ui.text { bind = 'Job_LuckName', font = math.floor(26 * scale), color = theme.gold, anchor = 'bottom', at = { 24 * scale, 46 * scale }, size = { width - 70 * scale, 36 * scale } },
            ui.text { bind = 'Race_OrbName', font = math.floor(24 * scale), color = theme.mist, anchor = 'bottom', at = { 24 * scale, 10 * scale }, size = { width - 70 * scale, 34 * scale } },
            ui.badge { 'ブレイブ+', bind = 'BravePlus', color = '#2f9e4f', anchor = 'top_right', at = { -4, -4 }, size = { 120 * scale, 40 * scale }, active = false },
        },
        rank_stars(3, scale), rank_stars(4, scale), rank_stars(5, scale),
    }
end

-- A result page's footer: the gacha's draw buttons again, and under them the sapphires held to pay for them, since the
-- header stays hidden from the draw until the page is left. The balance stands below the counts of what is left,
-- which hang under their buttons, and clear of the back button at the left.
local function footer(bind)
    return ui.widget('GachaStatus') {
        bind = bind, anchor = 'bottom', at = { 0, 160 }, size = { 960, 200 }, active = false, PromotionSwapTimer = 0.4, PromotionSwapInterval = 4,
        ui.row { size = { 960, 200 }, spacing = 40, draw_buttons('01', 'もう1回'), draw_buttons('11', 'もう11回') },
        sapphire_own(760, { anchor = 'bottom', at = { 60, -130 } }),
    }
end

local function result_page(canvas, title, slots, back, footers)
    return ui.canvas {
        slot = canvas, style = 'zoom',
        ui.group {
            inset = { 0, 60, 0, 40 },
            ui.title { title, anchor = 'top', at = { 0, -20 } },
            slots,
            footers,
            ui.back_button { click = back, anchor = 'bottom_left', at = { 30, 30 }, size = 120 },
        },
    }
end

-- The one card stands low, over the drawn character's body, so that its face shows above it.
local result1 = result_page(RESULT1, 'ガチャ結果', { ui.group { anchor = 'top', at = { 0, -900 }, size = { 384, 536 }, result_slot('Result1ResultStatus', 1.6) } },
    'OnResult1Back', { footer('GachaResult01Footer'), footer('PaidGachaResult01Footer') })

local eleven = {}
for index = 1, 11 do eleven[index] = result_slot('Result10ResultStatuses[]', 1) end
local result10 = result_page(RESULT10, 'ガチャ結果', { ui.grid { anchor = 'top', at = { 0, -150 }, size = { 1040, 1080 }, cell = RESULT_SLOT, columns = 4, spacing = { 16, 24 }, eleven } },
    'OnResult10Back', { footer('GachaResult11Footer'), footer('PaidGachaResult11Footer') })

-- What each drawn product is, as the presentation announces it. Text i of the two name lists stands in panel i.
local function product_panel(bind, index, color, children)
    return ui.group {
        bind = bind, name = bind, size = { 1000, 420 }, anchor = 'bottom', at = { 0, 260 }, active = false, alpha = 1, touch = false,
        ui.band { size = { 1000, 300 }, color = color },
        ui.label { bind = 'DemoCharacterSubName[' .. index .. ']', font = 36, anchor = 'top', at = { 60, -70 }, size = { 760, 50 } },
        ui.label { bind = 'DemoCharacterName[' .. index .. ']', font = 60, anchor = 'top', at = { 60, -120 }, size = { 760, 80 } },
        children,
    }
end

local function star_row(count)
    local stars = {}
    for index = 1, count do stars[index] = ui.image { sprite = 'star', color = theme.gold, size = 56 } end
    return stars
end

local function character_panel(rank)
    return product_panel('ResultTypeCharRank' .. rank, rank - 1, theme.darker(STAR_COLORS[rank] or '#8a8ea0', 0.5), {
        ui.icon { name = 'class', anchor = 'left', at = { 40, 10 }, size = 120 },
        ui.text { name = 'comment', font = theme.body, color = theme.cream, anchor = 'bottom', at = { 60, 70 }, size = { 760, 50 } },
        ui.row { name = 'Stars', anchor = 'top', at = { 60, -16 }, size = { 60 * rank, 56 }, spacing = -6, star_row(rank) },
    })
end

local product_types = ui.canvas {
    slot = RESULT_PRODUT_TYPE, touch = false,
    character_panel(2), character_panel(3), character_panel(4), character_panel(5),
    product_panel('ResultTypeOrb', 0, '#2a3f7a', {
        ui.image { bind = 'ImageOrb', anchor = 'left', at = { 40, 10 }, size = 140 },
        ui.number { bind = 'TextAddLuckPoint', font = 56, anchor = 'right', at = { -60, 20 }, size = { 200, 80 } },
        ui.label { 'ラック', font = 30, anchor = 'right', at = { -90, 80 }, size = { 160, 40 } },
        ui.label { '×3', bind = 'OrbCountText', font = 44, anchor = 'left', at = { 150, -60 }, size = { 100, 60 }, active = false },
        ui.label { 'ブレイブ+', bind = 'BravePlusText', font = 32, color = theme.good, anchor = 'bottom', at = { 0, 70 }, size = { 300, 50 } },
    }),
}

-- The rates -----------------------------------------------------------------------------------------------------------

local function rate_row(bind, with_name)
    return ui.widget('LotteryListItemStatus') {
        bind = bind, size = { 860, 76 }, active = false,
        fields = { normalTextColor = rgba(theme.cream), pickupTextColor = rgba(theme.accent) },
        ui.list_row {},
        ui.text { bind = 'rarityText', align = 'left', anchor = 'left', at = { 24, 0 }, size = { 110, 60 } },
        with_name and ui.text { bind = 'nameText', align = 'left', anchor = 'left', at = { 150, 0 }, size = { 460, 60 } } or false,
        with_name and ui.badge { 'UP', bind = 'pickupIcon', color = theme.bad, anchor = 'left', at = { 600, 0 }, size = { 80, 44 }, active = false } or false,
        ui.number { bind = 'probabilityText', align = 'right', anchor = 'right', at = { -24, 0 }, size = { 170, 60 } },
    }
end

local function rate_title(bind, words)
    return ui.band { bind = bind, size = { 860, 70 }, active = false, ui.label { words, font = theme.body } }
end

local function rate_tab(words, method, bind)
    return ui.group {
        size = { 300, 96 },
        ui.button { words, bind = bind .. 'Enabled', style = 'primary', size = { 300, 96 } },
        ui.button { words, bind = bind .. 'Disabled', name = 'Rates' .. bind, click = method, style = 'quiet', size = { 300, 96 }, active = false },
    }
end

local lottery = ui.canvas {
    slot = LOTTERY_LIST, style = 'popup',
    ui.window {
        title = '提供割合', size = { 980, 1500 },
        ui.row { anchor = 'top', at = { 0, -110 }, size = { 640, 96 }, spacing = 20, rate_tab('通常', 'OnLotteryListCommonTabClick', 'commonButton'), rate_tab('最後の1回', 'OnLotteryListSpecialTabClick', 'specialButton') },
        ui.inset { inset = { 40, 230, 40, 190 }, ui.scroll { bind = 'lotteryListScrollView', list = 'lotteryListItemContainer', inset = 8, spacing = 8, padding = 10 } },
        ui.button { 'とじる', name = 'CloseRates', click = 'OnCloseLotteryList', style = 'primary', anchor = 'bottom', at = { 0, 50 }, obj('AndroidBackButton') {} },
    },
    parts.originals {
        rate_title('lotteryListRarityTitleBase', 'レアリティ別の提供割合'),
        rate_title('lotteryListCharacterTitleBase', 'キャラクター別の提供割合'),
        ui.band { bind = 'lotteryListEmptyItemBase', size = { 860, 70 }, active = false, ui.text { '対象はありません', color = theme.mist } },
        rate_row('lotteryListRarityItemBase', false),
        rate_row('lotteryListCharacterItemBase', true),
    },
}

-- The menu ------------------------------------------------------------------------------------------------------------

local root = ui.canvas {
    slot = ROOT,
    parts.originals { banner, gacha_page('GachaBase', '#3d5bd8'), gacha_page('PaidGachaBase', '#b03a7a') },
}

-- The show's own scene stands behind this, so it only darkens it for the result pages.
local background = ui.canvas {
    slot = BG, touch = false,
    ui.image { sprite = 'shade', color = theme.rgba(theme.ink, 0.55), touch = false },
    ui.image { sprite = 'rays', color = '#fff0b028', size = 2200, touch = false, ui.motion.spin(30) },
    -- The god ray behind a character as it shows.
    ui.image { id = 'GachaGodRay', sprite = 'rays', color = '#fff6c860', size = 1800, active = false, touch = false, ui.motion.spin(12) },
    ui.group { bind = '_GachaBgController', touch = false, obj('GachaBgController') { _ParticleGodRay = node_ref('GachaGodRay') } },
}

-- The skips of the show; its button controller decides which of them stand.
local demo_buttons = ui.canvas {
    slot = BUTTON, name = 'DemoButtons',
    ui.row {
        anchor = 'top_right', at = { -24, -40 }, size = { 640, 110 }, spacing = 24,
        ui.button { 'つぎへ', id = 'GachaSkipNext', name = 'SkipNext', click = '_OnSkipNextChara', style = 'quiet', size = { 260, 110 } },
        ui.button { 'スキップ', id = 'GachaSkipAll', name = 'SkipAll', click = '_OnSkipAllDemo', style = 'quiet', size = { 260, 110 } },
    },
    ui.button {
        'とびらをタップ', id = 'GachaDoorTap', name = 'DoorTap', click = '_OnDoorTapIntaraction', style = 'primary',
        anchor = 'bottom', at = { 0, 300 }, size = { 520, 120 }, active = false,
    },
    ui.group {
        bind = '_GachaInDemoButtonController', touch = false,
        obj('GachaInDemoButtonController') {
            SkipNextButton = node_ref('GachaSkipNext'), SkipAllButton = node_ref('GachaSkipAll'), DoorTapButton = node_ref('GachaDoorTap'),
        },
    },
}

-- The prompts over the show: they never take a touch, so that the flick reaches the mascots.
local demo_messages = ui.canvas {
    slot = IN_DEMO_MESSAGE, name = 'DemoMessages', touch = false,
    ui.group {
        id = 'GachaPleaseFlick', anchor = 'bottom', at = { 0, 240 }, size = { 900, 300 }, active = false, touch = false,
        ui.label { '↑', font = 120, color = theme.gold, anchor = 'top', size = { 200, 150 }, touch = false,
            ui.motion.animator { { 'bob', loop = true, [':y'] = { 0, 0, 0.4, 30, 0.8, 0 } } } },
        ui.label { '上にはじいて えらんでね！', font = theme.heading, anchor = 'bottom', size = { 900, 90 }, touch = false },
    },
    ui.label {
        'とびらをタップしてみよう', id = 'GachaDoorTapPrompt', font = theme.heading, anchor = 'bottom', at = { 0, 450 },
        size = { 900, 90 }, active = false, touch = false, obj('CycleTextBlink') { CycleTime = 0.6 },
    },
    ui.group {
        bind = '_GachaInDemoMessageController', touch = false,
        obj('GachaInDemoMessageController') { PleaseFlick = node_ref('GachaPleaseFlick'), DoorTap = node_ref('GachaDoorTapPrompt') },
    },
}

-- The flare of a character of five stars.
local burn_out = ui.canvas {
    slot = BURN_OUT, name = 'BurnOut', touch = false,
    ui.image { id = 'GachaBurnOutFx', sprite = 'rays', color = '#ff9ee860', size = 2400, active = false, touch = false, ui.motion.spin(40) },
    ui.group { bind = '_GachaBurnOutController', touch = false, obj('GachaBurnOutController') { _ParticleBurnOut = node_ref('GachaBurnOutFx') } },
}

local wipe = ui.canvas { slot = DEMOWIPE, ui.block { color = theme.ink, touch = true }, ui.label { 'ガチャを準備しています…', font = theme.heading, color = theme.mist } }

local job_sprites = icons.jobs
template('hud/prefab/gacha_menu_root.prefab', ui.menu('GachaMenu') {
    order = 'menu',
    Star5CharaTitleColor = rgba('#ffd6f4'), Star5CharaNameColor = rgba('#ff7ad9'), Star4CharaTitleColor = rgba('#fff0b0'),
    Star4CharaNameColor = rgba('#ffd24a'), DefaultCharaTitleColor = rgba(theme.mist), DefaultCharaNameColor = rgba(theme.white),
    GachaConfirmSapphirePossessionFocusedColor = rgba(theme.cream), GachaConfirmSapphirePossessionUnfocusedColor = rgba('#6d7594'),
    OrbSpriteList = { SmallOrb = icons.orbs.small, MiddleOrb = icons.orbs.middle, BigOrb = icons.orbs.big },
    ImageCharJobTypeFencer = job_sprites[1], ImageCharJobTypeKnight = job_sprites[2], ImageCharJobTypeWarier = job_sprites[3],
    ImageCharJobTypeMagician = job_sprites[4], ImageCharJobTypeMonk = job_sprites[5], ImageCharJobTypeArcher = job_sprites[6],
    ImageCharJobTypeThief = job_sprites[7],
    -- Drawn in this order; each names its CanvasType value. The presentation's background stays behind the pages.
    root, background, top, gacha, shop, result1, result10, product_types, ui.canvas { slot = DIALOG_BG, ui.dim {} }, confirm,
    demo_buttons, demo_messages, burn_out, lottery, wipe,
})
