-- The thanks after the second world, with the way to the game's store page.
local ui = require('ui.kit')
local startup = require('startup')
local theme = ui.theme

local REVIEW_SITE_ANDROID = 8
master_rows('link/link', { {
    pk = REVIEW_SITE_ANDROID, id = REVIEW_SITE_ANDROID, link_type = REVIEW_SITE_ANDROID,
    url = 'https://store.vantorin.invalid/app/vantorin', link_tytle = 'レビュー',
} })

template('hud/common/user_thankyou_menu.prefab', ui.menu('UserThankyouMenu') {
    order = theme.order.popup + 30,
    ui.canvas { ui.dim {} },
    ui.canvas {
        style = 'zoom',
        ui.window {
            title = 'ありがとう！', size = { 960, 1180 }, close = 'OnClose',
            ui.group {
                clip = true, inset = { 40, 110, 40, 520 },
                ui.image { sprite = 'rays', color = '#fff0b040', size = 1200, ui.motion.spin(40) },
                startup.figure('pl0001', { at = { 0, -20 }, size = 520 }),
            },
            ui.text {
                'ワールド2クリア、おめでとうございます！\nヴァントリンを楽しんでいただけたら、\nぜひレビューで応援してください。',
                anchor = 'bottom', at = { 0, 250 }, size = { 860, 220 }, font = 38, LineSpacing = 1.2,
            },
            ui.row {
                anchor = 'bottom', at = { 0, 60 }, size = { 860, 116 }, spacing = 40,
                ui.button { 'あとで', click = 'OnClose', style = 'quiet', size = { 360, 116 } },
                ui.button { 'レビューする', icon = '⭐', click = 'OnReview', style = 'primary', size = { 400, 116 } },
            },
        },
    },
})
