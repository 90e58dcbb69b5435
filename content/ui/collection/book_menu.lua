-- The picture book: a top page of four lists, the lists of entries with their counts, and the pages of an entry. The
-- 3D pages leave the background closed, so that the home's book view shows the model behind them.
local ui = require('ui.kit')
local theme = ui.theme

local ROW = { 196, 236 }
local HEADER_TOP = -224
local FRAME = { 1000, 560 }
local CHARACTER_RACES = { '人間', 'エルフ', 'ドワーフ' }
local MONSTER_RACES = { '獣', '竜', '精霊', '魔族', '神', '亜人', '不死', '甲殻', '人間', 'エルフ' }
local ELEMENTS = { { '無', '#8a8fa8' }, { '火', '#d0492f' }, { '水', '#2f74d0' }, { '木', '#2f9a55' }, { '光', '#d0a82f' }, { '闇', '#7a4fd0' } }

local function header(words, back, label)
    return ui.group {
        anchor = 'top_wide', at = { 0, HEADER_TOP }, size = 130,
        ui.title { words, label = label, anchor = 'top' },
        ui.back_button { name = 'Back', click = back, anchor = 'left', at = { 24, 0 } },
    }
end

-- A list page: its counts, its scrolling grid of rows, and the row template that code copies into the grid.
local function list(p)
    return ui.canvas {
        style = 'right',
        header(p.title, p.back, p.title_label),
        ui.row {
            anchor = 'top', at = { 0, HEADER_TOP - 140 }, size = { 600, 64 }, spacing = 8,
            ui.label { '発見数', font = theme.body, size = { 180, 64 } },
            ui.number { bind = p.now, font = theme.heading, size = { 140, 64 } },
            ui.label { '/', font = theme.heading, size = { 40, 64 } },
            ui.number { bind = p.max, font = theme.heading, size = { 140, 64 } },
        },
        ui.scroll {
            bind = 'ScrollRects[]', inset = { 40, 440, 40, 200 },
            content = ui.grid { name = 'Content', bind = p.list, anchor = 'top_wide', cell = ROW, spacing = { 20, 20 }, columns = 4, padding = 16, fit = true },
        },
        ui.widget(p.class) {
            bind = p.template, size = ROW, active = false,
            ui.tap_area {
                bind = 'button', name = p.row_name, inset = 0,
                ui.card { icon = 'Face', anchor = 'top', at = { 0, 4 }, size = 180 },
                p.with_new and ui.badge { 'NEW', bind = 'NewTag', anchor = 'top_right', at = { -4, -4 } } or false,
                ui.number { bind = 'BookID', font = theme.body, anchor = 'bottom', at = { 0, 0 }, size = { 190, 48 } },
            },
        },
    }
end

-- Marks of which only the one that applies is shown.
local function marks(bind, names, colors)
    local items = {}
    for index, name in ipairs(names) do
        items[#items + 1] = ui.badge { name, bind = bind .. '[]', color = colors and colors[index] or '#4a5cb0', size = { 150, 52 } }
    end
    return ui.row(merge({ size = { 150, 52 } }, { table.unpack(items) }))
end

-- The buttons that a 3D page has besides its frame: turn and zoom, back to the start, and hiding the frame.
local function stage_controls(kind, frame_hide, frame_show)
    return ui.group {
        anchor = 'bottom', at = { 0, 640 }, size = { 1000, 250 },
        ui.row {
            anchor = 'top', size = { 1000, 96 }, spacing = 16,
            ui.label { '回転', font = theme.body, size = { 140, 96 } },
            ui.slider { bind = 'ScrollbarRotateY' .. kind, name = 'Turn', change = 'OnValueChangedRotateY', Value = 0.5, size = { 540, 96 } },
            ui.button { 'リセット', name = 'Reset', click = 'OnReset', size = { 260, 96 }, font = 34 },
        },
        ui.row {
            anchor = 'bottom', size = { 1000, 96 }, spacing = 16,
            ui.label { 'ズーム', font = theme.body, size = { 140, 96 } },
            ui.slider { bind = 'ScrollbarZ' .. kind, name = 'Zoom', change = 'OnValueChangedZ', size = { 540, 96 } },
            ui.group {
                size = { 260, 96 },
                ui.button { 'かくす', bind = frame_hide, name = 'HideFrame', click = 'OnHideFrame', size = { 260, 96 }, font = 34 },
                ui.button { 'ひょうじ', bind = frame_show, name = 'ShowFrame', click = 'OnUnHideFrame', size = { 260, 96 }, font = 34, active = false },
            },
        },
    }
end

local function frame(bind, items)
    return ui.panel(merge({ bind = bind, anchor = 'bottom', at = { 0, 60 }, size = FRAME }, items))
end

local function description(bind, scroll_bind)
    return ui.scroll {
        bind = scroll_bind, inset = { 30, 250, 30, 30 }, padding = 8,
        ui.text { bind = bind, align = 'left', wrap = true, fit = 'height', size = { 900, 0 }, LineSpacing = 1.15 },
    }
end

local top = ui.canvas {
    style = 'popup',
    ui.window {
        title = '図鑑', size = { 880, 0 }, padding = { 60, 150, 60, 180 }, spacing = 28,
        ui.button { 'キャラクター', icon = '🧑', name = 'BookCharacters', click = 'OnTopCharacter', size = { 700, 128 } },
        ui.button { '勇者覚醒', icon = '✨', name = 'BookBraves', click = 'OnTopBraveAwakeningCharacter', size = { 700, 128 } },
        ui.button { '装備', icon = '🗡', name = 'BookEquipment', click = 'OnTopEquipment', size = { 700, 128 } },
        ui.button { 'モンスター', icon = '👾', name = 'BookMonsters', click = 'OnTopMonster', size = { 700, 128 } },
        ui.back_button { click = 'OnTopBack', anchor = 'bottom_left', at = { 40, 40 }, size = 112, free = true },
    },
}

local character_detail = ui.canvas {
    header('キャラクター', 'OnCharacterDetailBack'),
    ui.row {
        anchor = 'top_right', at = { -30, HEADER_TOP - 150 }, size = { 420, 96 }, spacing = 16,
        ui.button { 'イラスト', label = 'Active2DText', name = 'Show2D', click = 'OnTopCharacterDetail2D', size = { 200, 96 }, font = 34 },
        ui.button { '3D', label = 'Active3DText', name = 'Show3D', click = 'OnTopCharacterDetail', size = { 200, 96 }, font = 34 },
    },
    stage_controls('Character', 'CharacterHideButton', 'CharacterUnHideButton'),
    frame('CharacterFrame', {
        ui.text { bind = 'CharacterTitle', align = 'left', font = theme.body, color = theme.gold, anchor = 'top_left', at = { 30, -24 }, size = { 640, 48 } },
        ui.label { bind = 'CharacterName', align = 'left', font = theme.heading, anchor = 'top_left', at = { 30, -74 }, size = { 640, 70 } },
        ui.icon { bind = 'CharacterWeaponType', anchor = 'top_right', at = { -30, -24 }, size = 96 },
        ui.row {
            anchor = 'top_left', at = { 30, -156 }, size = { 940, 60 }, spacing = 20,
            marks('CharacterLimit', CHARACTER_RACES),
            ui.text { bind = 'CharacterGender', font = theme.body, size = { 120, 60 } },
            ui.text { bind = 'CharacterCV', align = 'left', font = theme.body, size = { 420, 60 } },
            ui.button { 'ボイス', icon = '🔊', name = 'Voice', click = 'OnCharacterVoiceActivate', size = { 220, 80 }, font = 32 },
        },
        description('CharacterDetail', '_CharacterProfileTextScrollRect'),
    }),
}

-- The picture covers the 3D page's stage controls, between the view switches and the frame.
local picture_2d = ui.canvas {
    ui.block {
        anchor = 'top_wide', at = { 0, -486 }, size = { 0, 800 }, color = '#2a3268', touch = true,
        ui.group { inset = { 40, 0 }, clip = true, ui.image { bind = 'CharacterIconLL', active = false, size = 700 } },
    },
}

local equipment_detail = ui.canvas {
    header('装備', 'OnEquipmentDetailBack'),
    stage_controls('Equipment', 'EquipmentHideButton', 'EquipmentUnHideButton'),
    frame('EquipmentFrame', {
        ui.label { bind = 'EquipmentName', align = 'left', font = theme.heading, anchor = 'top_left', at = { 30, -40 }, size = { 760, 80 } },
        ui.icon { bind = 'EquipmentWeaponType', anchor = 'top_right', at = { -30, -24 }, size = 110 },
        description('EquipmentDetail'),
    }),
}

local accessory_detail = ui.canvas {
    style = 'popup',
    ui.window {
        title = 'アクセサリー', size = { 900, 820 },
        ui.widget('EquipmentBookStatus') {
            bind = 'Accessory', anchor = 'top', at = { 0, -150 }, size = { 240, 290 },
            ui.card { icon = 'Face', anchor = 'top', size = 240 },
            ui.number { bind = 'BookID', font = theme.body, anchor = 'bottom', size = { 240, 48 } },
        },
        ui.label { bind = 'AccessoryName', font = theme.heading, anchor = 'top', at = { 0, -460 }, size = { 800, 80 } },
        ui.text { bind = 'AccessoryDetail', wrap = true, anchor = 'top', at = { 0, -560 }, size = { 780, 160 } },
        ui.back_button { click = 'OnEquipmentDetailBack', anchor = 'bottom_left', at = { 40, 40 }, size = 112 },
    },
}

local monster_detail = ui.canvas {
    header('モンスター', 'OnMonsterDetailBack'),
    stage_controls('Enemy', 'EnemyHideButton', 'EnemyUnHideButton'),
    frame('EnemyFrame', {
        ui.label { bind = 'MonsterName', align = 'left', font = theme.heading, anchor = 'top_left', at = { 30, -40 }, size = { 700, 80 } },
        ui.button { 'なきごえ', icon = '🔊', name = 'Voice', click = 'OnMonsterVoiceActivate', anchor = 'top_right', at = { -30, -36 }, size = { 240, 84 }, font = 32 },
        ui.row {
            anchor = 'top_left', at = { 30, -150 }, size = { 700, 60 }, spacing = 20, align = 'left',
            marks('MonsterRace', MONSTER_RACES),
            marks('MonsterElement', map(ELEMENTS, function(e) return e[1] .. '属性' end), map(ELEMENTS, function(e) return e[2] end)),
        },
        description('MonsterDetail'),
    }),
}

template('hud/prefab/book_menu_root.prefab', ui.menu('BookMenu') {
    order = theme.order.menu + 5,
    IconGenerateSpeed = 8,
    ui.canvas { touch = false },
    ui.canvas { touch = false, ui.backdrop { color = '#2a3268', touch = false } },
    top,
    list { title = 'キャラクター図鑑', title_label = 'CharacterListTitle', back = 'OnCharacterBack', now = 'NowCharacterNum', max = 'MaxCharacterNum',
        list = 'CharacterList', class = 'CharacterBookStatus', template = 'CharacterButton', row_name = 'BookRow' },
    character_detail,
    list { title = '装備図鑑', back = 'OnEquipmentBack', now = 'NowEquipmentNum', max = 'MaxEquipmentNum',
        list = 'EquipmentList', class = 'EquipmentBookStatus', template = 'EquipmentButton', row_name = 'BookRow', with_new = true },
    equipment_detail,
    list { title = 'モンスター図鑑', back = 'OnMonstartBack', now = 'NowMonsterNum', max = 'MaxMonsterNum',
        list = 'MonsterList', class = 'MonsterBookStatus', template = 'MonsterButton', row_name = 'BookRow', with_new = true },
    monster_detail,
    picture_2d,
    accessory_detail,
})
