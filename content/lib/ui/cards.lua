-- The layouts of the shared cards: local cards = require('ui.cards'). Each takes the placing and `bind` of any element,
-- and further children, which may bind more of the card's parts.
local ui = require('ui.kit')
local element = require('ui.element')
local icons = require('ui.icons')
local theme = ui.theme

local cards = {}
local options = element.options

-- What every card takes: the placing of any element, and `class`, a subclass of its widget.
local CARD = options(element.PLACED, { 'class' })

local STATS = {
    { 'HP', 'Hp', theme.good }, { '攻撃', 'Attack', theme.bad }, { '防御', 'Defense', theme.mana }, { '魔力', 'Magic', theme.elements[5] },
}

local function repeated(count, make)
    local list = {}
    for index = 1, count do list[index] = make(index) end
    return list
end

-- A widget of `class` with these parts, placed and extended by the caller's `p`.
local function card(class, size, p, parts)
    return ui.widget(p.class or class)(element.with_items(merge({ size = size }, p), { parts, element.items(p) }))
end

-- A row of rarity stars, bound to the card around it; `star` is the size of one.
cards.stars = element.builder('a row of stars', 'cards.stars', options(ui.row, { 'star' }), function(p)
    local size = p.star or 32
    return ui.row(merge({ name = 'Stars', size = { size * 6, size }, spacing = -size * 0.2 }, p,
        repeated(6, function() return ui.image { name = 'Star', bind = 'Stars[]', sprite = 'star', color = theme.gold, size = size } end)))
end)

-- The race icons, of which a card shows one.
cards.race = element.builder('a race icon', 'cards.race', ui.group, function(p)
    return ui.group(merge({ name = 'Race', size = 56 }, p,
        repeated(3, function(id) return ui.icon { bind = 'LimitIcons[]', sprite = icons.races[id], active = false } end)))
end)

-- The four statistics, as captions and numbers in `columns` cells of size `cell`.
cards.stats = element.builder('the statistics', 'cards.stats', options(ui.grid, { 'font' }), function(p)
    return ui.grid(merge({ name = 'Stats' }, p, map(STATS, function(stat)
        return ui.group {
            ui.text { stat[1], font = theme.small, color = stat[3], align = 'right', anchor = 'left', size = { 66, 44 } },
            ui.label { bind = stat[2], font = p.font or theme.body, align = 'left', inset = { 76, 0, 4, 0 } },
        }
    end)))
end)

local function bonus_marks(p)
    return {
        ui.badge(merge({ 'UP', bind = 'BonusCharaIcon', color = '#2fa84f', size = { 72, 44 }, active = false }, p)),
        ui.badge(merge({ 'UP', bind = 'Bonus200CharaIcon', color = theme.accent, size = { 72, 44 }, active = false }, p)),
    }
end

local function selection_frame()
    return ui.image { bind = 'SelectedFrame', sprite = 'outline', color = theme.accent, inset = -8, active = false }
end

-- A party slot, 220 x 300. Its tap goes to the card's callback, or to `tap` (such as 'OnClickWithIndex').
-- `unowned`: a character that nobody owns yet, which has no level to show; its job stands in the level's place.
cards.character = element.builder('a character card', 'cards.character',
    options(CARD, { 'tap', 'unowned' }), function(p)
    local unowned = p.unowned
    p = merge(p)
    p.unowned = nil
    local foot = unowned and ui.label { bind = 'JobName', font = theme.small, color = theme.mist, anchor = 'bottom', at = { 0, 10 }, size = { 200, 38 } }
        or {
            ui.text { 'Lv', font = theme.small, color = theme.mist, anchor = 'bottom', at = { -34, 10 }, size = { 50, 38 } },
            ui.number { bind = 'LevelCurrent', font = 32, align = 'left', anchor = 'bottom', at = { 40, 10 }, size = { 90, 40 } },
        }
    return card('CharacterStatus', { 220, 300 }, p, ui.tap_area {
        bind = 'Button', sprite = 'row', click = p.tap,
        ui.card { icon = 'Face', anchor = 'top', at = { 0, -12 }, size = 196 },
        ui.icon { bind = 'WeaponType', anchor = 'top_left', at = { 4, -4 }, size = 64 },
        bonus_marks { anchor = 'top_right', at = { -4, -8 } },
        cards.stars { anchor = 'top', at = { 0, -176 } },
        ui.label { bind = 'Name', font = theme.small, anchor = 'bottom', at = { 0, 46 }, size = { 200, 36 } },
        foot,
        ui.image { bind = 'RestrictionDisp', sprite = 'round', color = '#200808b8', active = false, ui.label { '出撃不可', color = theme.bad } },
        ui.badge { '助っ人', bind = 'GuestTag', color = '#2f8bff', anchor = 'top', at = { 0, 22 }, size = { 140, 48 }, active = false },
        selection_frame(),
    })
end)

-- A skill's icon with its mana below, 100 x 124.
cards.skill_icon = element.builder('a skill icon', 'cards.skill_icon', CARD, function(p)
    return card('SkillStatus', { 100, 124 }, p, ui.icon {
        bind = 'Face', anchor = 'top', size = 100,
        ui.row(merge({ anchor = 'bottom', at = { 0, -24 }, size = { 100, 26 }, spacing = -6 },
            repeated(5, function() return ui.icon { bind = 'Manas[]', sprite = icons.mana, size = 26 } end))),
    })
end)

-- A square piece of equipment, 160 across.
cards.equipment = element.builder('an equipment card', 'cards.equipment', CARD, function(p)
    return card('EquipmentStatus', 160, p, ui.tap_area {
        bind = 'FaceButton', click = 'OnClickFace', DisabledBrightness = 1, DisabledSaturation = 1,
        ui.card { icon = 'Face', inset = 0 },
        cards.stars { anchor = 'bottom', at = { 0, -4 }, star = 28 },
        ui.badge { 'NEW', bind = 'NewTag', anchor = 'top_left', at = { -8, 8 }, size = { 92, 42 }, active = false },
        ui.icon { '🔒', bind = 'LockIcon', anchor = 'top_right', size = 48, active = false },
        selection_frame(),
    })
end)

-- A square item with its number, 160 across.
cards.item = element.builder('an item card', 'cards.item', CARD, function(p)
    return card('ItemStatus', 160, p, {
        ui.card { icon = 'Face', inset = 0 },
        ui.number { bind = 'Number', font = 32, align = 'right', anchor = 'bottom_wide', size = 44, inset = { 10, 0 } },
        selection_frame(),
    })
end)

-- Another player with the character that they lend, 960 x 230.
cards.player = element.builder('a player card', 'cards.player', CARD, function(p)
    local function caption(words, bind, x, y)
        return ui.text { words, bind = bind, font = theme.small, color = theme.mist, align = 'left', anchor = 'top_left', at = { x, y }, size = { 130, 44 } }
    end
    local function value(bind, x, y, width)
        return ui.label { bind = bind, font = 32, align = 'left', anchor = 'top_left', at = { x, y }, size = { width, 44 } }
    end
    return card('PlayerStatus', { 960, 230 }, merge({ NormalFrame = ui.skin.row, RankingFrame = ui.skin.panel }, p), ui.tap_area {
        bind = { 'Button', 'PlayerButtonFrame', 'ButtonExtension' }, sprite = 'row',
        obj('ButtonExtension') { PressStartTime = 0.5 },
        ui.card { icon = 'Face', anchor = 'left', at = { 18, 0 }, size = 194, bonus_marks { anchor = 'top_right' }, cards.race { anchor = 'bottom_left' } },
        ui.label { bind = 'Name', plain = true, font = 40, align = 'left', anchor = 'top_left', at = { 232, -16 }, size = { 480, 60 } },
        ui.badge { 'フォロー中', bind = 'Follow', color = '#2fa84f', anchor = 'top_right', at = { -20, -22 }, size = { 190, 48 }, active = false },
        caption('Lv', nil, 232, -88), value('LevelCurrent', 278, -88, 80),
        caption('ランク', 'RankLabel', 380, -88), value('Rank', 478, -88, 80),
        caption('ログイン', 'LoginLabel', 600, -88), value('Login', 730, -88, 200),
        ui.text { 'ゲスト', bind = 'GuestCharaLabel', color = theme.gold, anchor = 'top_right', at = { -30, -88 }, size = { 200, 44 }, active = false },
        ui.inset { anchor = 'bottom_right', at = { -18, 20 }, size = { 716, 64 }, cards.stats { cell = { 176, 56 }, columns = 4, align = 'center', font = 32 } },
        selection_frame(),
    })
end)

return cards
