-- The support mail: three kinds of inquiry with the device below them, and the notice that a banned account sees.
local ui = require('ui.kit')
local theme = ui.theme

local WIDE = 780

local function inquiry(words, name, kind)
    return ui.button { words, name = name, click = { 'OnSupportDecide', kind }, size = { WIDE, 116 } }
end

local support_page = ui.canvas {
    style = 'popup',
    ui.window {
        title = 'お問い合わせ', size = { 900, 0 }, padding = { 56, 120, 56, 60 }, spacing = 24,
        ui.text { 'お問い合わせの種類を選ぶと\nメールアプリが開きます。', size = { WIDE, 110 }, color = theme.mist },
        inquiry('ご意見・ご要望', 'Opinion', 0),
        inquiry('ゲームに関する不具合', 'GameTrouble', 1),
        inquiry('ゲーム内課金に関する不具合', 'PaymentTrouble', 2),
        ui.inset {
            size = { WIDE, 290 },
            ui.text { bind = 'DeviceInfo', plain = true, font = 28, align = 'left', wrap = true, inset = { 28, 20 }, LineSpacing = 1.1 },
        },
        ui.button { 'とじる', bind = 'SupportButtonClose', name = 'Close', click = 'OnSupportClose', style = 'quiet', back = true },
    },
}

local ban_page = ui.canvas {
    style = 'popup',
    ui.window {
        title = '利用停止', size = { 900, 0 }, padding = { 56, 120, 56, 60 }, spacing = 32,
        ui.icon { '🚫', size = 120 },
        ui.text { 'このアカウントは利用を停止されています。\nお心当たりのない場合は\nサポートまでお問い合わせください。', size = { WIDE, 170 }, wrap = true },
        ui.button { 'お問い合わせ', name = 'ToSupport', click = 'OnClickSupportButton', style = 'primary', size = { 460, 116 } },
    },
}

template('hud/common/support_menu.prefab', ui.menu('SupportMenu') {
    order = theme.order.popup + 30,
    SUPPORT_ADDRESS = 'support@vantorin.example',
    PaymentHelpUrl = 'https://support.google.com/googleplay/answer/2850369',
    ui.canvas {}, ui.canvas { touch = true, ui.dim {} }, support_page, ban_page,
})
