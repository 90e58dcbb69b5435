-- The results' steps of rewards: the clear bonuses, the orbs, and the item box, from which equipment can be sold.
local ui = require('ui.kit')
local cards = require('ui.cards')
local icons = require('ui.icons')
local rewards = require('ui.rewards')
local common = require('ui.battle_result.common')
local theme, animator = ui.theme, ui.motion.animator

-- In the order of the treasure types.
local GRADES = { 'gold', 'silver', 'copper', 'rainbow' }
local BOX_NAMES = { gold = 'Gold', silver = 'Silver', copper = 'Bronze', rainbow = 'Rainbow' }
local CELL = 205

local function opening(name, trigger, lead)
    return {
        name, trigger = trigger, next = 'quest_clear_treasurebase_result',
        events = { { lead, 'OpenTreasureBox' }, { lead, 'PlaySound', 'system_board_open' } },
        ['Box:alpha'] = { 0, 1, lead + 0.1, 1, lead + 0.3, 0 },
        ['Box:scale'] = { 0, 1, lead * 0.8, { 1.2, 0.75 }, lead, { 0.9, 1.2 }, lead + 0.1, 1 },
        ['Item:alpha'] = { 0, 0, lead, 0, lead + 0.1, 1 }, ['Item:scale'] = { 0, 0.2, lead, 0.2, lead + 0.2, 1.25, lead + 0.35, 1 },
    }
end

local function box_animator()
    local shown = { 0, 1 }
    return animator {
        parameters = { KiraKira = 'Bool' },
        { 'hidden' },
        { 'drop', trigger = 'ViewTreasureBox', next = 'closed', ['Box:alpha'] = { 0, 0, 0.08, 1 }, ['Box:y'] = { 0, 90, 0.14, 0, 0.22, 16, 0.3, 0 } },
        { 'closed', leaves = { KiraKira = 'restless' }, ['Box:alpha'] = shown },
        { 'restless', loop = true, length = 0.7, ['Box:alpha'] = shown, ['Box:angle'] = { 0, 0, 0.08, 8, 0.2, -8, 0.3, 0 } },
        opening('open', 'NormalOpen', 0.12), opening('open_premium', 'PremiumOpen', 0.6),
        { 'item', trigger = 'ViewItem', next = 'quest_result_treasurebase_result_item', ['Item:alpha'] = { 0, 0, 0.1, 1 }, ['Item:scale'] = { 0, 2, 0.2, 0.92, 0.3, 1 } },
        { 'quest_clear_treasurebase_result', ['Item:alpha'] = shown },
        { 'quest_result_treasurebase_result_item', ['Item:alpha'] = shown },
    }
end

-- A closed and an opened box of each grade, bound by the widget's own prefix: `_TreasureGoldClose`, `_SecretNoteGoldOpen`.
local function pictures(prefix)
    local images = {}
    for _, grade in ipairs(GRADES) do
        for _, state in ipairs({ { 'Close', icons.chests }, { 'Open', icons.open_chests } }) do
            images[#images + 1] = ui.icon { bind = prefix .. BOX_NAMES[grade] .. state[1], sprite = state[2][grade], active = false }
        end
    end
    return images
end

local function box(class, field, prefix, tap, extra)
    return ui.widget(class) {
        bind = { field, class .. '._Animator' }, active = false, size = CELL,
        box_animator(), obj('SoundPlayerAtAnimator') {},
        ui.group(merge({ name = 'Box', alpha = 0, size = 170 }, pictures(prefix))),
        ui.tap_area {
            name = 'Item', alpha = 0, size = 176, click = tap,
            ui.image { bind = '_ParticleHalo', sprite = 'rays', color = theme.gold, size = 300, active = false, ui.motion.spin(8) },
            ui.group {
                bind = 'CharacterFrame', size = 168, active = false,
                ui.image { sprite = 'round', color = theme.slate, inset = 4 }, ui.image { sprite = 'outline', color = theme.gold },
            },
            rewards.icon { bind = '_MultiIcon', size = 168 },
            ui.image { bind = '_IconGloss', sprite = 'sparkle', at = { -62, 62 }, size = 56, active = false, ui.motion.pulse(0.4, 1.2) },
            ui.image { bind = 'SelectCirsor', sprite = 'outline', color = theme.accent, inset = -8, active = false },
            ui.label { bind = 'RewardName', plain = true, font = 26, anchor = 'bottom', at = { 0, -34 }, size = { 204, 38 }, active = false },
            ui.badge { '売却不可', bind = 'NotSaleIcon', color = theme.slate, anchor = 'top', at = { 0, 10 }, size = { 140, 42 }, active = false },
            extra,
        },
        common.twinkles({ { -60, 50 }, { 66, -30 }, { 50, 66 }, { -56, -50 } }, 56, { bind = '_ParticleKiraRing', active = false }),
    }
end

local function originals()
    return ui.group {
        name = 'Originals', active = false,
        box('ResultEquipmentStatus', 'TreasureIconPrefab', '_Treasure', 'OnSetEquipmentStatus', ui.image {
            bind = 'SellIcon', sprite = 'round', color = '#30040450', active = false,
            ui.badge { '売却', anchor = 'bottom', at = { 0, -8 } },
        }),
        box('ResultSecretNoteStatus', 'SecretNotePrefab', '_SecretNote', 'OnSetSecretNoteStatus'),
        cards.item {
            bind = 'OrbIconPrefab', active = false,
            ui.label { bind = 'Name', plain = true, font = 24, anchor = 'bottom', at = { 0, -40 }, size = { 150, 36 } },
        },
    }
end

local function shelf(slot, title, field, cell, spacing)
    return common.step(slot, title, ui.inset {
        size = { 900, 2 * CELL + 40 },
        ui.grid { bind = field, cell = cell, spacing = spacing, columns = 860 // (cell + spacing), align = 'center' },
    })
end

local function details()
    local function heading(width)
        return ui.label { bind = 'Name', align = 'left', anchor = 'top_left', at = { 200, -12 }, size = { width, 52 } }
    end
    local function description(bind, height)
        return ui.text { bind = bind, font = theme.small, wrap = true, align = 'top_left', anchor = 'top_left', at = { 200, -68 }, size = { 680, height } }
    end
    local function face() return ui.card { icon = 'Face', anchor = 'left', at = { 20, 0 } } end
    return ui.list_row {
        size = { 900, 200 },
        ui.widget('EquipmentStatus') {
            bind = '_EquipmentStatus', face(), heading(480), description('Description', 70),
            cards.stars { anchor = 'top_right', at = { -20, -22 } },
            cards.stats { anchor = 'bottom_right', at = { -16, 12 }, size = { 692, 48 }, cell = { 173, 48 }, columns = 4, font = 32 },
        },
        ui.widget('ItemStatus') { bind = '_ItemStatus', face(), heading(680), description('Detail', 116) },
    }
end

local function luck_cut_in()
    return ui.band {
        bind = { '_CutInLuckBonus', 'LuckBonusCutIn' }, active = false, alpha = 1, touch = false, size = { 1400, 400 }, obj('AnimationHandler') {},
        animator { { 'cut_in', [':scale'] = { 0, { 1, 0 }, 0.15, { 1, 1 } }, [':alpha'] = { 0, 1, 1.6, 1, 1.8, 0 }, ['Words:x'] = { 0, 900, 0.25, 20, 1.8, -20 } } },
        ui.number { 'ラックボーナス！', name = 'Words', font = 88, foot = theme.good, at = { 0, 104 }, size = { 960, 120 } },
        ui.row {
            at = { 0, -64 }, size = { 960, 180 }, spacing = 20,
            common.times(4, function() return ui.widget('ResultCharacterStatus') {
                bind = 'LuckCharacters[]', size = 180, ui.card { icon = 'Face', inset = 0 },
                ui.icon { '🍀', anchor = 'bottom_right', at = { -66, 0 }, size = 48 },
                ui.label { bind = 'Luck', anchor = 'bottom_right', size = { 70, 48 } },
            } end),
        },
    }
end

local function item_box()
    local function total(words, bind, x, width)
        return {
            ui.text { words, font = 32, color = theme.mist, align = 'left', anchor = 'left', at = { x, 0 }, size = { 170, 50 } },
            ui.number { '0', bind = bind, align = 'right', anchor = 'left', at = { x + 170, 0 }, size = { width, 56 } },
        }
    end
    local grid = ui.grid { bind = 'EarnTreasureRect', anchor = 'top_wide', cell = CELL, columns = 4, padding = { 40, 0 }, align = 'top_left', fit = true }
    return ui.canvas {
        slot = common.slots.item_box, style = 'right', opened = 'CallbackEndItemCanvas',
        ui.window {
            title = '獲得アイテム', size = { 980, 0 }, padding = { 40, 84, 40, 40 }, spacing = 14, anchor = 'bottom', at = { 0, 120 },
            ui.inset { size = { 900, 4 * CELL }, ui.scroll { bind = 'ItemBoxScrollRect', content = grid, Enabled = false } },
            details(),
            -- A tap on equipment shows it; the next tap on it marks it for sale, which the player is told here.
            ui.text { '選んだ装備をもう一度タップすると売却に加えます', font = theme.small, color = theme.mist, size = { 900, 44 } },
            ui.inset { size = { 900, 68 }, total('売却数', 'SellCount', 28, 110), total('売却額', 'SellGold', 440, 250) },
            ui.row {
                size = { 900, 116 }, spacing = 40,
                ui.button { 'すべて選択', click = 'OnCallbackAllEquipmentSelected' },
                ui.button { 'OK', name = 'ResultOk', style = 'primary', click = 'OnSellEquipmentEnable' },
            },
        },
        luck_cut_in(),
    }
end

return function()
    return {
        originals(),
        shelf('first_bonus', '初回クリア報酬', 'FirstClearBonusRect', CELL, 0),
        shelf('clear_bonus', 'クリア報酬', 'EveryClearBonusRect', CELL, 0),
        shelf('orbs', '獲得オーブ', 'EarnOrbRect', 128, 12),
        item_box(),
        common.twinkles({ { -450, 380 }, { 430, -520 }, { 380, 460 }, { -470, -300 }, { 480, 60 }, { -200, -760 } }, 110, { bind = 'PremiumEffect', active = false }),
    }
end
