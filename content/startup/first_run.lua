-- From the title to home: the prologue, the choice of tutorial, the player's name and the download.
local startup = require('startup')
local ui = require('ui.kit')
local theme = ui.theme

local function download_bar()
    return ui.group {
        name = 'Download', anchor = 'bottom', at = { 0, 110 }, size = { 880, 110 },
        ui.label { 'ダウンロード', align = 'left', anchor = 'top_left', size = { 400, 56 } },
        ui.label { bind = 'LoadProgressText', align = 'right', anchor = 'top_right', size = { 460, 56 } },
        ui.slider { bind = 'LoadProgressSlider', gauge = true, anchor = 'bottom', size = { 880, 44 } },
    }
end

-- The prologue ---------------------------------------------------------------------------------------------------------

local CUT_SECONDS, FADE_SECONDS = 5, 0.6

local CUTS = {
    { world = 1, words = '空に浮かぶ五つの島、ヴァントリン。\n星のかけらに守られて、\n人々は穏やかに暮らしていた。', figures = {} },
    { world = 5, words = 'ところがある夜、星は砕け散った。\nその光に誘われて、\n魔物たちが目を覚ます。', figures = { 'em002_01', 'em013_01', 'em001_01' } },
    { world = 3, words = '「かけらを取り戻しに行こう！」\n名乗りを上げたのは、\n小さな勇者たちだった。', figures = { 'pl0004', 'pl0009', 'pl0001' } },
    { world = 2, words = '「あとは、背中をひと押しするだけ」\nさあ、きみの指先で\n冒険をはじき出そう！', figures = { 'pl0007', 'pl0012', 'pl0005' } },
}

local FIGURE_PLACES = { { at = { -320, 20 }, size = 500, period = 2.3 }, { at = { 320, 20 }, size = 500, period = 2.7 }, { at = { 0, -70 }, size = 620 } }

local function cut_picture(cut, number)
    return ui.group {
        name = 'Cut' .. number, alpha = 0,
        startup.scenery(cut.world, { name = 'Scenery' .. number }),
        map(cut.figures, function(id, place) return startup.figure(id, FIGURE_PLACES[place]) end),
        ui.image { sprite = 'shade', color = theme.ink, anchor = 'bottom_wide', size = 900 },
        ui.label { cut.words, name = 'Words' .. number, alpha = 0, font = 48, at = { 0, -520 }, size = { 1000, 280 }, LineSpacing = 1.2 },
    }
end

local function cut_state(_, number)
    local function shown_from(start) return { 0, 0, start, 0, start + FADE_SECONDS, 1, CUT_SECONDS - FADE_SECONDS, 1, CUT_SECONDS, 0 } end
    return {
        ('Cut%02d'):format(number), ease = 'Linear',
        trigger = number == 1 and 'StartCut01' or nil, next = CUTS[number + 1] and ('Cut%02d'):format(number + 1) or 'End',
        ['Cut' .. number .. ':alpha'] = shown_from(0.01), ['Words' .. number .. ':alpha'] = shown_from(0.5),
        ['Scenery' .. number .. ':scale'] = { 0, 1, CUT_SECONDS, 1.08 },
    }
end

scene('prologue', node('prologue') {
    ui.menu('PrologueRoot') {
        order = 'scene',
        ui.block { color = theme.ink },
        ui.group {
            bind = 'PrologueAnimator', active = false,
            ui.motion.animator(concat({ { 'Wait' } }, map(CUTS, cut_state), { { 'End' } })),
            map(CUTS, cut_picture),
        },
        download_bar(),
        ui.button { 'スキップ', bind = 'SkipButton', click = 'OnSkip', style = 'quiet', active = false, anchor = 'top_right', at = { -32, -32 }, size = { 280, 104 } },
    },
})

scene('prologueskip', node('prologueskip') { node('PrologueRoot') { obj('PrologueRoot') { Skip = true } } })

-- The tutorial and the name ------------------------------------------------------------------------------------------

local function guide(id)
    return { startup.scenery(1), ui.dim { color = '#060a2260', touch = false }, startup.back_key('TRANSITION_TO_TITLE'), startup.figure(id, { at = { 0, 330 }, size = 760 }) }
end

scene('tutorialentry', node('tutorialentry') {
    ui.menu('TutorialEntryRoot') {
        order = 'scene', guide('pl0001'),
        ui.window {
            title = 'チュートリアル', at = { 0, -250 }, padding = { 56, 110, 56, 60 }, spacing = 36,
            ui.text { 'はじいて戦うバトルの基本を\n練習してみませんか？', size = { 820, 130 }, font = 42, LineSpacing = 1.15 },
            ui.button { 'チュートリアルを遊ぶ', name = 'StartTutorial', click = 'OnStartTutorial', style = 'primary', size = { 680, 136 } },
            ui.button { 'スキップする', name = 'SkipTutorial', click = 'OnSkipTutorial', style = 'quiet', size = { 680, 116 } },
        },
    },
})

scene('tutorialinitialize', node('tutorialinitialize') { node('TutorialInitializeRoot') { obj('TutorialInitializeRoot') {} } })

local name_field = ui.input {
    bind = 'PlayerName', placeholder = 'タップして入力', CharacterLimit = 10, size = { 760, 120 },
    change = 'OnInputChange', finish = 'OnInputEnd', select = 'OnSelect',
}

scene('usercreate', node('usercreate') {
    ui.menu('UserCreateRootManager') {
        order = 'scene', guide('pl0007'),
        ui.window {
            title = 'プレイヤー名', at = { 0, -250 }, padding = { 56, 110, 56, 60 }, spacing = 32,
            ui.text { 'きみの名前を教えてください。', size = { 820, 64 }, font = 42 },
            name_field,
            ui.text { '10文字まで。他のプレイヤーにも表示されます。', size = { 820, 44 }, font = 30, color = theme.mist },
            ui.button { '決定', bind = 'OkButton', click = 'OnOK', style = 'primary', active = false },
            ui.button { '決定', bind = 'grayoutButton', style = 'quiet', disabled = true },
        },
    },
})

-- The download ---------------------------------------------------------------------------------------------------------

local function asset_wait(name, load_order, next_scene)
    scene(name, node(name) {
        ui.menu('AssetWaitRootManager') {
            order = 'scene', LoadOrder = load_order, NextScene = next_scene, ShowTips = true,
            ui.backdrop {},
            map({ 'pl0007', 'pl0001', 'pl0012' }, function(id, place)
                return startup.figure(id, { at = { (place - 2) * 270, -540 }, size = 340, period = 0.5 + place * 0.06 })
            end),
            download_bar(),
        },
    })
end

asset_wait('assetwait_default', 'ALL', 'homeinitialize')
asset_wait('assetwait_aftertutorial', 'ALL', 'homeinitialize')
asset_wait('assetwait_beforesuddenmulti', 'ORDER_0', 'suddenmultientry')

-- Sudden multiplayer: an invited player's way from the title into the battle, and everybody's way out of it.
scene('suddenmultientry', node('suddenmultientry') {
    ui.menu('SuddenMultiEntryRoot') { order = 'scene', startup.scenery(1), ui.dim { color = '#060a2260', touch = false } },
})
