-- The tips that the loading screens show, each with its picture.
local theme = require('ui.theme')
local pic = require('ui.picture')

local FIRST_DL, UPDATE_DL, TITLE_HOME, QUEST_HOME, QUEST_BEFORE, MULTI_BEFORE, QUEST_FAILED = 1, 2, 3, 4, 5, 6, 7

-- A day's page of a calendar, drawn here so that its date reads in Japanese whatever the emoji font shows.
local function calendar(x)
    return {
        pic.box { at = { x, -14 }, size = { 150, 150 }, radius = 18, fill = theme.white, fade = '#e8e2d4', outline = 6 },
        pic.box { at = { x, 38 }, size = { 150, 46 }, radius = 12, fill = '#e0483c', fade = '#b8322a' },
        pic.box { at = { x, 19 }, size = { 150, 8 }, fill = '#b8322a' },
        pic.text { '1月', at = { x, 38 }, size = 34, width = 120, fill = theme.white },
        pic.text { '1日', at = { x, -40 }, size = 70, width = 130, fill = '#333a4a' },
        map({ -40, 40 }, function(ring) return pic.box { at = { x + ring, 64 }, size = { 12, 30 }, radius = 6, fill = '#6b7080', outline = 3 } end),
    }
end

-- A tip's picture is its three emoji, read from left to right; a function draws its own picture there instead.
local tips = {
    { { '👆', '🦸', '👾' }, '画面をはじいてキャラクターを飛ばそう。\n速くはじくほど攻撃が強くなる！', { FIRST_DL, QUEST_BEFORE } },
    { { '🦸', '🧱', '👾' }, '壁に当たるとはね返るぞ。\n角度をねらって敵の背後をとろう。', { FIRST_DL, QUEST_BEFORE, QUEST_FAILED } },
    { { '👾', '🦸', '💥' }, '敵を仲間のほうへ飛ばすとスマッシュ！\nつなげるほどダメージが上がる。', { FIRST_DL, UPDATE_DL, QUEST_BEFORE, MULTI_BEFORE } },
    { { '💧', '🔥', '🍃' }, '水は火に、火は木に、木は水に強い。\n光と闇はおたがいが弱点だ。', { FIRST_DL, TITLE_HOME, QUEST_BEFORE, QUEST_FAILED } },
    { { '🔷', '🪄', '💥' }, 'マナがたまったらマジックを選んでから\nはじいてみよう。', { UPDATE_DL, QUEST_BEFORE, QUEST_FAILED } },
    { { '👾', '⏳', '⚔' }, '敵の頭の上の数字は行動までのターン数。\n小さい敵から倒すと安全だ。', { QUEST_HOME, QUEST_BEFORE, QUEST_FAILED } },
    { { '🦸', '🍎', '💖' }, 'フィールドのフルーツや肉を拾うと\nマナやHPが回復するぞ。', { QUEST_HOME, MULTI_BEFORE, QUEST_FAILED } },
    { { '🦸', '🤝', '🧙' }, 'クエストにはサポートを一人連れていける。\n強い助っ人を選ぼう。', { TITLE_HOME, QUEST_HOME, QUEST_FAILED } },
    { { calendar, '🎁', '💎' }, '毎日ログインしてボーナスを受け取ろう。', { TITLE_HOME, UPDATE_DL, QUEST_HOME } },
}

local function picture(cast)
    return {
        size = { 800, 380 }, resolution = 0.7,
        pic.box { size = { 792, 372 }, radius = 28, fill = '#7cc8ff', fade = '#e2f5ff' },
        pic.ellipse { at = { 0, -230 }, size = { 1300, 330 }, fill = '#8fd96a', fade = '#2f8f45', blend = 'Inside' },
        map(cast, function(character, place)
            local x = (place - 2) * 260
            return {
                pic.ellipse { at = { x, -110 }, size = { 140, 30 }, fill = '#0b103050', blur = 10 },
                type(character) == 'function' and character(x) or pic.emoji { character, at = { x, -10 }, size = 160, outline = 6 },
                place < #cast and pic.polygon {
                    at = { x + 130, -10 }, points = { { -12, 22 }, { 18, 0 }, { -12, -22 } }, radius = 4, fill = theme.accent, outline = 5,
                },
            }
        end),
        pic.box { size = { 794, 374 }, radius = 28, stroke = 6, fill = theme.gold, outline = 2 },
    }
end

-- A tip and the screen that shows it (TIPS_TYPE).
declare_master('tips/tips', {
    tips_type = { 'whole', min = 1, max = 7 }, text = 'text', image_id = { 'whole', min = 1, names = 'picture', as = 'hud/tips/tips_%03d.png' }, image_size = { 'whole', min = 1 },
    scale_offset = { 'whole', min = 1 }, font_size = { 'whole', min = 1 },
})

local rows = {}
for image_id, tip in ipairs(tips) do
    pic.asset(string.format('hud/tips/tips_%03d.png', image_id), picture(tip[1]))
    for _, tips_type in ipairs(tip[3]) do
        table.insert(rows, {
            id = #rows + 1, image_id = image_id, image_size = 720, scale_offset = 1000, text = tip[2], font_size = 38, tips_type = tips_type,
        })
    end
end
master_rows('tips/tips', rows)
download_first('hud/tips/')
download_first('hud/skin/')
