-- The equipment screens: the detail panel and the two sort windows that every screen shares, the equipment screen of
-- one character and the picker of one of its slots.
local cards = require('ui.cards')
local eq = require('ui.equipment_parts')
local ui = require('ui.kit')
local theme = ui.theme

-- The detail panel --------------------------------------------------------------------------------------------------

template('hud/common/equipment_status_menu.prefab', ui.menu('EquipmentStatusMenu') {
    order = theme.order.popup + 20,
    ui.canvas {},
    ui.canvas { ui.dim {} },
    ui.canvas {
        style = 'zoom',
        -- Screens with lists open this panel over them, so its close button stays within its frame rather than on a
        -- corner over the list's words.
        ui.window {
            title = '装備詳細', size = { 1000, 0 }, padding = { 20, 124, 20, 40 }, spacing = 14, close = 'OnBack', close_at = { -14, -10 },
            ui.column {
                bind = 'SkillAbilityRoot', size = { 960, 0 }, spacing = 14, fit = true,
                eq.detail_card { bind = 'EquipmentStatus', width = 960, lock = false },
                ui.text { 'パッシブスキル', font = theme.body, color = theme.gold, align = 'left', size = { 900, 56 } },
                ui.group { size = { 960, 0 } },
            },
        },
        eq.passive_row { bind = 'PassiveStatusBase', active = false },
        ui.list_row {
            bind = 'PassiveBlankBase', size = { 900, 100 }, active = false,
            ui.text { 'パッシブスキルはありません', color = theme.mist },
        },
    },
})

-- The sort windows ---------------------------------------------------------------------------------------------------

local SORT_KEYS = { '入手順', 'レア度', 'スキル数', '攻撃力', '魔力', '防御力', 'HP' }
local CLASSES = { '剣', '槍', '斧', '杖', '魔書', '弓', '銃', 'お守り' }

-- A button whose face the window tints: `image` and `text` bind its face and its words.
local function switch(words, image, text, click, width)
    return ui.tap_area {
        size = { width or 200, 96 }, click = click,
        ui.image { bind = image, sprite = 'button_normal' },
        ui.label { words, bind = text, font = 32, color = theme.white },
    }
end

local function heading(words) return ui.text { words, font = theme.body, color = theme.gold, align = 'left', size = { 880, 52 } } end

local function sort_menu(path, window_type)
    local keys, classes, rarities = {}, {}, {}
    for index, words in ipairs(SORT_KEYS) do keys[index] = switch(words, 'SortButtonImages[]', 'SortButtonTexts[]', { 'OnSortType', index - 1 }) end
    for index, words in ipairs(CLASSES) do classes[index] = switch(words, 'EquipmentTypeButtons[]', 'EquipmentTypeButtonTexts[]', { 'OnEquipment', index - 1 }) end
    for rare = 2, 5 do rarities[rare - 1] = switch(('★%d'):format(rare), 'RareButtons[]', nil, { 'OnRare', rare - 2 }) end
    template(path, ui.menu('EquipmentSortMenu') {
        order = theme.order.popup + 10, SortWindowType = window_type,
        Active = theme.rgba('#ffffff'), Passive = theme.rgba('#6b7491'),
        ui.canvas {
            style = 'zoom',
            ui.dim {},
            ui.window {
                title = '並び替え', size = { 960, 0 }, padding = { 40, 110, 40, 48 }, spacing = 16,
                heading('並び順'),
                ui.grid { size = { 880, 208 }, cell = { 206, 96 }, columns = 4, spacing = 12, keys },
                ui.row { size = { 880, 96 }, spacing = 12, switch('昇順', 'OrderButtonImages[]', 'OrderButtonTexts[]', { 'OnSortOrder', 0 }, 300), switch('降順', 'OrderButtonImages[]', 'OrderButtonTexts[]', { 'OnSortOrder', 1 }, 300) },
                heading('種類'),
                ui.grid { size = { 880, 208 }, cell = { 206, 96 }, columns = 4, spacing = 12, classes },
                heading('レア度'),
                ui.grid { size = { 880, 96 }, cell = { 206, 96 }, columns = 4, spacing = 12, rarities },
                ui.row {
                    size = { 880, 116 }, spacing = 24,
                    ui.button { 'リセット', click = 'OnReset', style = 'quiet', size = { 260, 116 } },
                    ui.button { 'キャンセル', click = 'OnCancel', back = true, size = { 280, 116 } },
                    ui.button { 'OK', click = 'OnOK', style = 'primary', size = { 260, 116 } },
                },
            },
        },
    })
end

sort_menu('hud/common/equipment_sort_menu.prefab', 'EQUIPMENT_ACCESSORY')
sort_menu('hud/common/equipment_change_sort_menu.prefab', 'EQUIPMENT_CHANGE')

-- The picker of one slot ---------------------------------------------------------------------------------------------

local COMPARED = {
    { 'HP', 'EquipmentHp', 'EquipmentHpUp', 'EquipmentHpDown' },
    { '攻撃', 'EquipmentAttack', 'EquipmentAttackUp', 'EquipmentAttackDown' },
    { '防御', 'EquipmentDefense', 'EquipmentDefenseUp', 'EquipmentDefenseDown' },
    { '魔力', 'EquipmentMagic', 'EquipmentMagicUp', 'EquipmentMagicDown' },
    { '属性', 'EquipmentElement', 'EquipmentElementUp', 'EquipmentElementDown' },
    { '状態異常', 'EquipmentAlinment', 'EquipmentStatusAlinmentUp', 'EquipmentStatusAlinmentDown' },
}

local function comparison()
    return ui.grid {
        size = { 1000, 120 }, cell = { 320, 56 }, columns = 3, spacing = { 12, 8 },
        map(COMPARED, function(row)
            return ui.group {
                ui.label { row[1], bind = row[2], font = 32, align = 'left', anchor = 'left', at = { 12, 0 }, size = { 140, 56 } },
                ui.icon { '⬆', bind = row[3], anchor = 'left', at = { 160, 0 }, size = 48, color = theme.good, active = false },
                ui.icon { '⬇', bind = row[4], anchor = 'left', at = { 160, 0 }, size = 48, color = theme.bad, active = false },
            }
        end),
    }
end

-- A button with a grey cover of its shape that takes its taps while it is shown.
local function covered(button, cover, width)
    return ui.group {
        size = { width, 116 }, button,
        ui.image { bind = cover, sprite = 'button_quiet', color = '#111a44c0', touch = true },
    }
end

template('hud/prefab/equipmentchange_menu_root.prefab', ui.menu('EquipmentChangeMenu') {
    order = theme.order.menu + 70, UpValueColor = theme.rgba(theme.good), DownValueColor = theme.rgba(theme.bad),
    -- The dim goes first, under both panels.
    ui.canvas { slot = 1, ui.dim {} },
    ui.canvas {
        slot = 0, style = 'top',
        ui.panel {
            anchor = 'top', at = { 0, -40 }, size = { 1040, 820 },
            ui.text { '装備中', font = theme.small, color = theme.mist, anchor = 'top_left', at = { 30, -18 }, size = { 200, 44 } },
            ui.text { '変更後', font = theme.small, color = theme.mist, anchor = 'top_left', at = { 30, -354 }, size = { 200, 44 } },
            eq.detail_card { bind = 'FromEquipmentStatus', anchor = 'top', at = { 0, -56 }, width = 1000 },
            eq.detail_card { bind = 'ToEquipmentStatus', anchor = 'top', at = { 0, -392 }, width = 1000 },
            ui.group { anchor = 'bottom', at = { 0, 12 }, size = { 1000, 120 }, comparison() },
        },
    },
    ui.canvas {
        slot = 2, style = 'bottom',
        ui.panel {
            anchor = 'bottom', at = { 0, 30 }, size = { 1040, 1010 },
            ui.back_button { click = 'OnListBack', anchor = 'top_left', at = { 20, -20 } },
            ui.button { label = 'SortTypeText', click = 'OnEditSort', anchor = 'top_left', at = { 150, -24 }, size = { 260, 104 }, font = 34 },
            ui.text { bind = 'SortOrderText', font = 32, color = theme.mist, anchor = 'top_left', at = { 420, -48 }, size = { 100, 56 } },
            ui.row {
                anchor = 'top_right', at = { -20, -20 }, size = { 480, 116 }, spacing = 16, align = 'right',
                covered(ui.button { '外す', click = 'OnListDisband', size = { 200, 116 } }, 'GrayOutDisbandButton', 200),
                covered(ui.button { '装備する', click = 'OnListDecide', style = 'primary', size = { 260, 116 } }, 'GrayOutDeviceButton', 260),
            },
            eq.equipment_list { list = 'EquipmentListMiniBase', inset = { 20, 160, 20, 20 } },
            ui.text { '装備できるものがありません', bind = 'NoEquipmentText', color = theme.mist, active = false, size = { 900, 80 } },
            ui.text { '条件に合う装備がありません', bind = 'NoSortedEquipmentText', color = theme.mist, active = false, size = { 900, 80 } },
        },
    },
})

-- The equipment screen of one character ----------------------------------------------------------------------------

local SLOTS = { { '武器', '⚔' }, { 'お守り1', '📿' }, { 'お守り2', '📿' }, { 'お守り3', '📿' } }

local function slot(index)
    local words = SLOTS[index]
    return ui.group {
        size = { 180, 300 },
        cards.equipment {
            bind = '_EquipmentEquipmentStatuses[]', anchor = 'top', size = 170, BlankName = '',
            ui.round_button { bind = 'UnLockButton', click = 'OnClickUnLock', icon = '🔓', size = 84, style = 'quiet', anchor = 'top_right', at = { 28, 28 }, active = false },
            ui.round_button { bind = 'LockButton', click = 'OnClickLock', icon = '🔒', size = 84, anchor = 'top_right', at = { 28, 28 }, active = false },
        },
        ui.button { words[1], click = { 'OnEquipmentSlot', index - 1 }, anchor = 'bottom', size = { 180, 100 }, font = 30 },
    }
end

local page = ui.widget('EquipmentCharacterDetailPage') { bind = '_EquipmentCharacterDetailPageMaster', size = { 1080, 480 }, active = false }

template('hud/prefab/equipment_edit_menu_root.prefab', ui.menu('EquipmentEditMenu') {
    order = theme.order.menu + 60,
    ui.canvas {
        -- Just below the header bar, and above the character's model.
        ui.group {
            anchor = 'top_wide', at = { 0, -192 }, size = 130,
            ui.back_button { click = 'OnEquipmentBack', anchor = 'left', at = { 24, 0 } },
            ui.title { '装備', anchor = 'top' },
        },
    },
    ui.canvas {
        style = 'bottom',
        ui.group {
            bind = '_EquipmentSwipeObject', anchor = 'top_wide', at = { 0, -356 }, size = 480,
            ui.scroll {
                class = 'HorizontalCycleSnapScrollRect', bind = '_EquipmentCharacterDetailScrollRect', horizontal = true, PageSize = 1080, bar = false,
                content = ui.row { bind = '_EquipmentCharacterDetailPageRoot', anchor = 'left_tall', size = 1080, spacing = 0 },
            },
            -- Turned about its own centre, so that the left arrow stays on the screen.
            ui.icon { name = 'SwipeLeft', sprite = 'arrow', color = theme.gold, angle = 180, anchor = 'left', pivot = { 0.5, 0.5 }, at = { 56, 0 }, size = 64, touch = false },
            ui.icon { name = 'SwipeRight', sprite = 'arrow', color = theme.gold, anchor = 'right', at = { -24, 0 }, size = 64, touch = false },
            page,
        },
        -- The panel stands over the home's tab bar, whose rims would show round it.
        ui.block { name = 'TabBarCover', anchor = 'bottom_wide', size = 240, color = theme.slate, touch = true },
        ui.panel {
            anchor = 'bottom', at = { 0, 24 }, size = { 1040, 1060 },
            cards.character { bind = '_EquipmentCharacterStatus', anchor = 'top_left', at = { 24, -24 } },
            ui.row { anchor = 'top_right', at = { -16, -16 }, size = { 760, 300 }, spacing = 10, slot(1), slot(2), slot(3), slot(4) },
            ui.scroll { list = '_SkilllAndAbilityRoot', inset = { 24, 350, 24, 24 }, spacing = 10, padding = 10 },
            eq.skill_row { bind = '_SkillBase', active = false },
            eq.ability_row { bind = '_AbilityBase', active = false },
        },
    },
})
