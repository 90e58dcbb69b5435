-- The shared message box. Its window grows with the message.
local ui = require('ui.kit')

template('hud/common/dialog.prefab', ui.menu('Dialog') {
    order = 'dialog',
    ui.canvas { slot = 1, TimeControl = 'UNSCALED', ui.dim {} },
    ui.canvas {
        slot = 0, style = 'zoom', TimeControl = 'UNSCALED',
        ui.window {
            title_label = 'TitleText', padding = { 56, 116, 56, 56 }, spacing = 52,
            ui.text { bind = 'MessageText', size = { 820, 0 }, wrap = true, fit = 'height', LineSpacing = 1.15 },
            ui.row {
                size = { 820, 116 }, spacing = 40,
                ui.button { bind = 'CancelButton', label = 'CancelButtonText', click = 'OnCancel', style = 'quiet', back = true },
                ui.button { bind = 'OkButton', label = 'OkButtonText', click = 'OnOk', style = 'primary' },
                ui.button { bind = 'OkCenterButton', label = 'OkCenterButtonText', click = 'OnOk', style = 'primary', back = true },
            },
        },
    },
})
