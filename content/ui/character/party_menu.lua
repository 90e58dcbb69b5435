-- The home's party screen: the party in the 3D view with the front member's card and the party tabs, and the editor.
local cards = require('ui.cards')
local parts = require('quest.parts')
local ui = require('ui.kit')
local theme = ui.theme

local ROOT, TOP, EDIT = 0, 1, 2
local PARTIES = 6
-- The list page leaves room under its two rows of cards for the page count.
local PARTY_PAGE, LIST_PAGE = { 920, 310 }, { 920, 680 }

local function tabs()
    local list = {}
    for number = 1, PARTIES do
        list[number] = ui.tap_area {
            name = 'Party' .. number, bind = 'PartyButton[]', click = { 'OnTopPartyChange', number }, size = { 136, 100 },
            ui.image { sprite = 'button_quiet' },
            ui.image { bind = 'ActivePartyTubButton[]', sprite = 'button_primary', active = false },
            ui.label { tostring(number), font = 40 },
            ui.image { bind = 'GrayOutPartyButton[]', sprite = 'round', color = '#0b103070', inset = 6, active = false, touch = false },
        }
    end
    return ui.row { bind = 'PanelPartyRoot', anchor = 'top', at = { 0, -244 }, size = { 900, 100 }, spacing = 12, list }
end

-- A ring of the complete parties, each with its members' faces; a quick stroke across the 3D view turns it too.
local function party_plate()
    local face = ui.card { name = 'PlateFace', size = 96, active = false }
    local page = ui.group {
        size = { 900, 120 },
        ui.panel {
            inset = { 20, 4, 20, 4 },
            ui.text { name = 'PlateNumber', font = 36, color = theme.gold, align = 'left', anchor = 'left', at = { 30, 0 }, size = { 240, 56 } },
            ui.row {
                anchor = 'right', at = { -24, 0 }, size = { 440, 100 }, spacing = 12,
                obj('PartyButtonBaseGroup') { _InstantiateObj = ui.ref(face) }, face,
            },
        },
    }
    local plate = ui.scroll {
        class = 'FixedScrollRect', bind = 'PartyPlateScrollRect', horizontal = true, size = { 900, 120 }, Movement = 'Unrestricted', Inertia = false,
        content = ui.recycled { horizontal = true, cell = page, count = PARTIES, size = 900 },
    }
    return ui.group { bind = 'PartyPlate', anchor = 'top', at = { 0, -360 }, size = { 900, 120 }, obj('PartyChangeSwipe') { fixedScrollRect = ui.ref(plate) }, plate }
end

local function top_button(words, name, click, style, disabled)
    return ui.button { words, name = name, click = click, style = style or 'normal', disabled = disabled, font = 36, size = { 320, 110 } }
end

local front_card = ui.widget('CharacterStatus') {
    bind = 'PartyTopCharacterStatus', anchor = 'bottom', at = { 0, 0 }, size = { 1000, 200 },
    ui.tap_area {
        bind = 'Button', sprite = 'panel',
        ui.card { icon = 'Face', anchor = 'left', at = { 20, 0 }, size = 160 },
        ui.icon { bind = 'WeaponType', anchor = 'top_left', at = { 16, -12 }, size = 56 },
        ui.text { bind = 'Title', font = 28, color = theme.gold, align = 'left', anchor = 'top_left', at = { 200, -16 }, size = { 480, 40 } },
        ui.label { bind = 'Name', font = 44, align = 'left', anchor = 'top_left', at = { 200, -52 }, size = { 480, 64 } },
        cards.stars { anchor = 'top_right', at = { -24, -20 }, star = 36, align = 'right' },
        ui.text { 'Lv', color = theme.gold, anchor = 'top_right', at = { -180, -64 }, size = { 50, 44 } },
        ui.number { bind = 'LevelCurrent', font = 40, align = 'left', anchor = 'top_right', at = { -60, -60 }, size = { 110, 50 } },
        cards.stats { anchor = 'bottom_left', at = { 200, 14 }, size = { 780, 56 }, cell = { 195, 56 }, columns = 4, font = 32 },
    },
}

local top = ui.canvas {
    slot = TOP, style = 'bottom',
    tabs(),
    party_plate(),
    ui.group {
        bind = 'PlayerStatusWindow', anchor = 'bottom', at = { 0, 470 }, size = { 1000, 200 },
        front_card,
    },
    ui.grid {
        anchor = 'bottom', at = { 0, 222 }, size = { 1000, 232 }, cell = { 320, 110 }, columns = 3, spacing = { 20, 12 },
        top_button('編成', 'PartyEdit', 'OnPartyMenuTopEdit', 'primary'),
        top_button('キャラ一覧', 'CharacterList', 'OnCharacterListMenu'),
        top_button('詳細', 'CharacterDetail', 'OnCharacterDetailMenu'),
        top_button('装備', 'PartyEquip', 'OnPartyMenuTopEquip'),
        top_button('鍛冶屋', 'PartySmith', 'OnPartyMenuTopSmith'),
    },
}

local function pointers()
    local list = {}
    for number = 1, PARTIES do
        list[number] = ui.group {
            size = 28,
            ui.image { sprite = 'round', color = theme.slate },
            ui.image { bind = 'ActivePartyPointers[]', sprite = 'round', color = theme.gold, active = false },
        }
    end
    return ui.row { anchor = 'top', at = { 0, -484 }, size = { 300, 28 }, spacing = 16, list }
end

local function arrow(bind, step, y)
    return ui.tap_area {
        bind = bind, click = { 'OnEditCharacterArrow', step }, anchor = 'top', at = { step * 500, y }, size = { 72, 200 },
        ui.icon { sprite = 'arrow', color = theme.gold, angle = step < 0 and 180 or 0, size = 60 },
    }
end

local edit = ui.canvas {
    slot = EDIT, style = 'right',
    ui.backdrop {},
    ui.group {
        anchor = 'top_wide', size = 150,
        ui.title { 'パーティ編成', anchor = 'top', at = { -30, -24 }, size = { 560, 104 } },
        ui.back_button { name = 'EditBack', click = 'OnEditBack', anchor = 'left', at = { 24, -10 } },
        ui.text { 'パーティ', font = theme.small, color = theme.mist, anchor = 'right', at = { -120, -10 }, size = { 120, 44 } },
        ui.number { bind = 'PartyNumber', font = 56, anchor = 'right', at = { -40, -10 }, size = { 80, 70 } },
    },
    ui.group {
        anchor = 'top', at = { 0, -160 }, size = PARTY_PAGE,
        ui.scroll {
            class = 'HorizontalCycleSnapScrollRect', bind = 'EditPartyScrollRect', horizontal = true, PageSize = PARTY_PAGE[1],
            content = ui.row { bind = 'EditPartyPageRoot', anchor = 'left_tall', size = PARTY_PAGE[1], align = 'center' },
        },
    },
    pointers(),
    ui.panel {
        anchor = 'top', at = { 0, -530 }, size = { 1000, 200 },
        ui.widget('CharacterDetailStatus') {
            bind = 'FocusCharacterStatus', anchor = 'left', at = { 16, 0 }, size = { 620, 180 },
            ui.tap_area {
                bind = { 'Button', 'PartyMenu.SelectFaceButton' },
                ui.card { icon = 'Face', anchor = 'left', at = { 4, 0 }, size = 170 },
                ui.label { bind = 'Name', font = 36, align = 'left', anchor = 'top_left', at = { 190, -14 }, size = { 420, 52 } },
                ui.text { bind = 'JobName', font = 28, color = theme.mist, align = 'left', anchor = 'top_left', at = { 190, -70 }, size = { 200, 40 } },
                ui.text { 'Lv', font = 28, color = theme.gold, anchor = 'top_left', at = { 400, -70 }, size = { 40, 40 } },
                ui.number { bind = 'LevelCurrent', font = 32, align = 'left', anchor = 'top_left', at = { 444, -68 }, size = { 100, 44 } },
                cards.stars { anchor = 'bottom_left', at = { 190, 16 }, star = 34, align = 'left' },
            },
        },
        ui.tap_area {
            name = 'EditSort', sprite = 'button_normal', click = 'OnEditSort', anchor = 'right', at = { -20, 0 }, size = { 320, 150 },
            ui.label { '並び替え', font = 28, color = theme.cream, anchor = 'top', at = { 0, -18 }, size = { 300, 38 } },
            ui.label { bind = 'EditSortType', font = 36, anchor = 'top', at = { 0, -54 }, size = { 300, 48 } },
            ui.text { bind = 'EditSortOrder', font = 28, color = theme.cream, anchor = 'top', at = { 0, -100 }, size = { 300, 36 } },
        },
    },
    ui.group {
        anchor = 'top', at = { 0, -750 }, size = LIST_PAGE,
        ui.scroll {
            class = 'HorizontalCycleSnapScrollRect', bind = 'EditCharacterScrollRect', horizontal = true, PageSize = LIST_PAGE[1],
            content = ui.row { bind = 'EditCharacterPageRoot', anchor = 'left_tall', size = LIST_PAGE[1], align = 'center' },
        },
        ui.text { 'キャラクターがいません', bind = 'EditCharacterPageNoCharacter', color = theme.mist, active = false },
    },
    arrow('EditCharacterPageArrowL', -1, -980), arrow('EditCharacterPageArrowR', 1, -980),
    ui.row {
        anchor = 'bottom_wide', at = { 0, 60 }, size = 130, spacing = 40,
        ui.button { 'もどる', click = 'OnEditBack', style = 'quiet', size = { 340, 130 } },
        ui.button { 'OK', name = 'EditOk', click = 'OnEditOk', style = 'primary', font = 56, size = { 440, 130 } },
    },
}

template('hud/prefab/party_menu_root.prefab', ui.menu('PartyMenu') {
    id = 'PartyMenu', order = theme.order.menu,
    ui.canvas { slot = ROOT, top, edit },
    parts.originals {
        ui.widget('PartyMenuEditPartyPage') { bind = 'EditPartyPageMaster', size = PARTY_PAGE, ui.row { bind = 'ContentRoot', spacing = 8 } },
        cards.character { bind = 'EditPartyButtonMaster', tap = 'OnClickWithIndex' },
        ui.widget('PartyMenuEditCharacterPage') {
            bind = 'EditCharacterPageMaster', size = LIST_PAGE,
            ui.grid { bind = 'ContentRoot', anchor = 'top', at = { 0, -26 }, size = { 920, 600 }, cell = { 220, 296 }, columns = 4, spacing = { 12, 8 } },
            ui.row {
                anchor = 'bottom', size = { 200, 40 }, spacing = 4,
                ui.text { bind = 'PageCurrent', font = 28, size = { 60, 40 } }, ui.text { '/', font = 28, size = { 30, 40 } }, ui.text { bind = 'PageMax', font = 28, size = { 60, 40 } },
            },
        },
        cards.character {
            bind = 'EditCharacterButtonMaster', tap = 'OnClickWithIndex',
            ui.badge { '編成中', bind = 'Used', color = '#d9930d', anchor = 'bottom', at = { 0, 90 }, size = { 140, 44 }, active = false },
        },
    },
})
