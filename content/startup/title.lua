-- The launch scene, and the title that its flow loads on top of it.
local flow = require('flow')
local startup = require('startup')
local ui = require('ui.kit')
local theme = ui.theme
local state, to = flow.state, flow.to

-- No transition is immediate: the title sets "IsSuddenMulti" after "IsInitializeSucceeded".
local launch_flow = flow.build {
    timing = 'UPDATE',
    bools = { 'IsAdditiveSceneReady', 'IsAdditiveSceneDisposable', 'IsInitializeSucceeded', 'IsSuddenMulti', 'IsUserValid' },
    triggers = { 'IsFaded', 'IsFadeCleared', 'IsDialogOk', 'IsDialogCancel' },
    state('Cover') { obj('FsmComponentFaderOut') { Time = 0 }, to('LoadTitle', 'IsFaded') },
    state('LoadTitle') { obj('FsmComponentAdditiveSceneRegister') { Scene = 'title' }, to('Title', 'IsAdditiveSceneReady') },
    state('Title') { obj('FsmComponentFaderIn') { Time = 0.6 }, to('DisposeTitle', 'IsInitializeSucceeded') },
    state('DisposeTitle') {
        obj('FsmComponentAdditiveSceneEndChecker') { SceneRoot = 'TitleRoot' }, obj('FsmComponentAdditiveSceneDisposer') {},
        to('IsTitleFlowEndSM', 'IsAdditiveSceneDisposable', 'IsSuddenMulti'), to('IsTitleFlowEnd', 'IsAdditiveSceneDisposable'),
    },
    state('IsTitleFlowEnd') {},
    state('IsTitleFlowEndSM') {},
}

scene('launch', node('launch') {
    node('LaunchRoot') {
        obj('Fsm') { Flow = launch_flow },
        obj('AdditiveSceneManager') { AdditiveSceneRoot = node_ref('additive') },
        obj('LaunchRootManager') {},
        node('AdditiveScenes') { Id = 'additive' },
    },
})

scene('relaunch', node('relaunch') { node('RelaunchRoot') { obj('RelaunchRootManager') {} } })

local TERMS = [[
<color=#f4c659>第1条　はじめに</color>
この規約は「ヴァントリン」を遊ぶときの約束です。同意すると冒険を始められます。

<color=#f4c659>第2条　データについて</color>
プレイヤー名と冒険の記録は、接続しているゲームサーバーに保存されます。それ以外の場所には送信されません。

<color=#f4c659>第3条　料金について</color>
このゲームのショップはお試し用です。実際のお金が請求されることはありません。

<color=#f4c659>第4条　マナーについて</color>
プレイヤー名は他のプレイヤーにも表示されます。本名や、人を傷つける言葉は使わないでください。

<color=#f4c659>第5条　データの消失について</color>
プロフィールのフォルダーを削除すると、記録は元に戻せません。]]

local function answers(no, no_click, yes, yes_click, p)
    return ui.row(merge({
        size = { 820, 116 }, spacing = 40,
        ui.button { no, click = no_click, style = 'quiet', obj('AndroidBackButton') {} },
        ui.button { yes, click = yes_click, style = 'primary' },
    }, p))
end

local function corner_button(p)
    return ui.round_button(merge({ style = 'quiet', size = 116, anchor = 'bottom_left' }, p))
end

local artwork = ui.canvas {
    TransitionTimeStart = 0,
    startup.scenery(1),
    ui.image { sprite = 'rays', color = '#fff6df50', at = { 0, 500 }, size = 1700, ui.motion.spin(60) },
    ui.image { sprite = 'shade', color = theme.rgba(theme.ink, 0.9), anchor = 'bottom_wide', size = 760 },
    startup.figure('pl0007', { at = { -330, -70 }, size = 520, period = 2.3 }),
    startup.figure('pl0012', { at = { 330, -70 }, size = 520, period = 2.6 }),
    startup.figure('pl0001', { at = { 0, -170 }, size = 680 }),
    ui.image { name = 'Logo', sprite = require('ui.logo'), at = { 0, 520 }, size = { 1000, 560 }, ui.motion.pulse(1.025, 3) },
}

-- The controls stand ready as soon as the title comes into sight: a returning player taps it at once.
local controls = ui.canvas {
    TransitionTimeStart = 0,
    ui.tap_area { name = 'Start', still = true, click = 'OnTitle' },
    startup.back_key('QUIT_APPLICATION'),
    -- Above the invitation button, which a fresh player sees under it.
    ui.group {
        at = { 0, -525 }, size = { 1080, 130 }, touch = false, alpha = 1,
        ui.motion.animator { { 'blink', loop = true, [':alpha'] = { 0, 1, 0.8, 0.45, 1.6, 1 } } },
        ui.band { name = 'TapToStart' }, ui.number { 'TAP TO START', font = 62 },
    },
    ui.label { bind = 'Version', font = theme.small, align = 'right', anchor = 'top_right', at = { -28, -24 }, size = { 400, 44 } },
    ui.text { '© VELMAR', font = theme.small, color = theme.mist, anchor = 'bottom', at = { 0, 20 }, size = { 400, 44 } },
    corner_button { 'キャッシュ', name = 'ClearCache', icon = '🧹', click = 'OnConfirmClearCache', anchor = 'bottom_right', at = { -56, 92 } },
    corner_button { '引き継ぎ', name = 'Migrate', icon = '📦', click = 'OnMigrate', at = { 56, 92 } },
    corner_button { 'メンバー', bind = 'VelmarMembersButton', icon = '🔑', click = 'OnVelmarMembers', at = { 240, 92 }, active = false },
    -- The sudden multiplayer road, in the words of the invitation.
    ui.button {
        '友達に招待された人はこちらから', bind = 'MultiButton', icon = '🤝', click = 'OnMulti', style = 'normal', font = 36,
        anchor = 'bottom', at = { 0, 250 }, size = { 780, 110 }, active = false,
    },
}

scene('title', node('title') {
    ui.menu('TitleRootManager') {
        name = 'TitleRoot', tag = 'AdditiveSceneRoot', order = 'scene',
        FlickCustomValue = asset_ref('battle/common/flick_custom_value.asset'),
        artwork, controls, ui.canvas { ui.dim {} },
        ui.canvas {
            style = 'zoom',
            ui.window {
                title = 'データのダウンロード', padding = { 56, 116, 56, 56 }, spacing = 52,
                ui.text { '冒険に必要なデータをダウンロードします。\nよろしいですか？', size = { 820, 120 }, wrap = true, LineSpacing = 1.15 },
                answers('やめる', 'OnDownLoadConfirmClose', 'ダウンロード', 'OnDownLoadConfirmAccept'),
            },
        },
        ui.canvas {
            style = 'zoom',
            ui.window {
                title = '利用規約', size = { 960, 1400 },
                ui.inset {
                    inset = { 48, 96, 48, 216 },
                    ui.scroll { inset = 8, padding = 28, ui.text { TERMS, size = { 780, 0 }, align = 'top_left', wrap = true, fit = 'height', LineSpacing = 1.15 } },
                },
                answers('とじる', 'OnEulaClose', '同意する', 'OnEulaAgree', { anchor = 'bottom', at = { 0, 56 } }),
            },
        },
    },
})

scene('maintenance', node('maintenance') {
    ui.menu('MaintenanceRootManager') {
        order = 'scene',
        ui.backdrop {},
        ui.window {
            bind = { 'MaintenanceWindow', 'MaintenanceWindowCanvas' }, active = false, obj('CanvasGroup') { Interactable = false },
            title = 'メンテナンス中', padding = { 56, 110, 56, 56 }, spacing = 44,
            ui.icon { '🔧', size = 160 },
            ui.text { bind = 'MaintenanceMessage', size = { 820, 0 }, wrap = true, fit = 'height', plain = true, LineSpacing = 1.15 },
            ui.button { 'タイトルへ', click = 'OnClose', style = 'primary', obj('AndroidBackButton') {} },
        },
    },
})
