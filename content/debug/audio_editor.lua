-- The audio editor: a tool scene for listening to the game's sound banks at a desktop keyboard. A bank list (keys 1 to
-- 0, then the keypad) and a sequence list (Q to L, then the colon) of buttons, an add row that takes a bank's or a
-- sequence's name, and a storage panel of named sets of the two lists (F1). Space stops every sound.
local ui = require('ui.kit')
local theme = ui.theme

local COLUMN = 510
local SMALL = 96

local function small(glyph, name, click)
    return ui.button { glyph, name = name, click = click, font = theme.small, size = { SMALL, SMALL } }
end

-- One button of either list; the lists copy it.
local player_button = ui.widget('AudioEditorPlayerButton') {
    bind = 'PlayerButtonBase', size = { COLUMN, 212 }, active = false,
    ui.group {
        anchor = 'top_left', size = { 96, 104 },
        ui.image { sprite = 'round', color = theme.slate },
        ui.label { '', name = 'Shortcut', bind = 'ShortcutText', font = theme.small, plain = true, inset = 4 },
    },
    ui.tap_area {
        name = 'Play', click = 'OnPlay', anchor = 'top_left', at = { 108, 0 }, size = { COLUMN - 108, 104 },
        ui.image { name = 'Face', bind = 'ButtonImage', sprite = 'balloon' },
        ui.text { '', name = 'Name', bind = 'ButtonText', font = theme.small, color = theme.ink, plain = true, inset = { 20, 4 } },
    },
    ui.row {
        anchor = 'bottom_right', size = { 4 * SMALL + 3 * 12, SMALL }, spacing = 12,
        small('◎', 'Select', 'OnSelect'), small('▲', 'Up', 'OnOrderUp'), small('▼', 'Down', 'OnOrderDown'), ui.round_button { name = 'Remove', glyph = 'cross', style = 'danger', size = SMALL, click = 'OnRemove' },
    },
}

local function list(title, bind, clear, left)
    return ui.group {
        anchor = 'top_left', at = { left, -620 }, size = { COLUMN + 20, 1240 },
        ui.label { title, font = theme.body, anchor = 'top_left', at = { 10, 0 }, size = { 280, 96 }, align = 'left' },
        ui.button { 'Clear', name = clear, click = clear, font = theme.small, anchor = 'top_right', size = { 200, SMALL } },
        ui.inset {
            inset = { 0, 110, 0, 0 },
            ui.image { sprite = 'inset' },
            ui.scroll { name = title, list = bind, spacing = 14, padding = 10 },
        },
    }
end

local main = ui.group {
    name = 'Main', bind = 'MainRoot',
    ui.label { 'Audio Editor', font = theme.heading, anchor = 'top', at = { 0, -40 }, size = { 900, 100 } },
    ui.row {
        anchor = 'top', at = { 0, -150 }, size = { 1000, 112 }, spacing = 24,
        ui.button { 'Stop (Space)', name = 'Stop', click = 'OnMainStop', style = 'danger', font = theme.small, size = { 400, 112 } },
        ui.button { 'Storage (F1)', name = 'Storage', click = 'OnMainStorage', font = theme.small, size = { 400, 112 } },
    },
    ui.input { name = 'SelectedName', bind = 'SelectedName', placeholder = 'bank or sequence name', font = theme.small, anchor = 'top', at = { 0, -282 }, size = { 1000, 104 } },
    ui.row {
        anchor = 'top', at = { 0, -402 }, size = { 1000, 104 }, spacing = 20,
        ui.button { 'Add Bank', name = 'AddBank', click = 'OnMainAddBank', style = 'primary', font = theme.small, size = { 320, 104 } },
        ui.button { 'Add Sequence', name = 'AddSequence', click = 'OnMainAddSequence', style = 'primary', font = theme.small, size = { 320, 104 } },
        ui.button { 'Check Sequence', name = 'CheckSequence', click = 'OnMainCheckSequence', font = theme.small, size = { 320, 104 } },
    },
    ui.text { '', name = 'Message', bind = 'MessageText', font = theme.small, color = theme.bright_gold, plain = true, anchor = 'top', at = { 0, -520 }, size = { 1000, 80 } },
    list('Banks', 'BankListRoot', 'OnMainClearBank', 10),
    list('Sequences', 'SequenceListRoot', 'OnMainClearSequence', 540),
    ui.text { 'Keys play the buttons: 1 to 0 and the keypad the banks, Q to L and : the sequences. Esc leaves.', font = theme.small, color = theme.mist, plain = true, wrap = true, anchor = 'bottom', at = { 0, 10 }, size = { 1000, 50 } },
}

-- One stored set: tapping its name loads it.
local storage_row = ui.widget('AudioEditorStorageButton') {
    bind = 'StorageButtonBase', size = { 820, 104 }, active = false,
    ui.tap_area {
        name = 'Load', click = 'OnLoad', anchor = 'left', size = { 690, 104 },
        ui.image { name = 'Face', bind = 'ButtonImage', sprite = 'balloon' },
        ui.text { '', name = 'Name', bind = 'ButtonText', font = theme.small, color = theme.ink, plain = true, inset = { 20, 4 } },
    },
    ui.round_button { name = 'Remove', glyph = 'cross', style = 'danger', click = 'OnRemove', anchor = 'right', size = 104 },
}

local storage = ui.group {
    name = 'Storage', bind = 'StorageRoot',
    ui.dim {},
    ui.window {
        title = 'Storage', size = { 960, 1400 },
        ui.input { name = 'StorageDataName', bind = 'StorageDataName', placeholder = 'name of the set', font = theme.small, anchor = 'top', at = { 0, -130 }, size = { 820, 104 } },
        ui.row {
            anchor = 'top', at = { 0, -252 }, size = { 820, 104 }, spacing = 40,
            ui.button { 'Save', name = 'Save', click = 'OnStorageSave', style = 'primary', font = theme.small, size = { 360, 104 } },
            ui.button { 'Cancel', name = 'Cancel', click = 'OnStorageCancel', style = 'quiet', font = theme.small, size = { 360, 104 } },
        },
        ui.inset {
            inset = { 50, 380, 50, 50 },
            ui.scroll { name = 'Sets', list = 'StorageListRoot', spacing = 12, padding = 10 },
        },
    },
}

scene('audioeditor', node('audioeditor') {
    ui.menu('AudioEditorRoot') {
        order = 'scene',
        ui.backdrop {},
        main, storage, player_button, storage_row,
    },
})
