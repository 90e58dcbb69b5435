-- The brave awakening: the page with the brave picture and the awaken button, the wipe and the result, and the
-- cut-scene in which the card before gives way to the awakened card.
local cards = require('ui.cards')
local colors = require('art.colors')
local layers = require('art.layers')
local ui = require('ui.kit')
local theme, motion = ui.theme, ui.motion

local ROOT, AWAKENING, AWAKENING_RESULT, AWAKENING_BG, DEMOWIPE = 0, 1, 2, 3, 4
local MENU_ORDER = theme.order.menu + 90

local page = ui.canvas {
    slot = AWAKENING, style = 'bottom',
    ui.group {
        anchor = 'top_wide', at = { 0, -240 }, size = 140,
        ui.back_button { name = 'AwakeningBack', click = 'OnBackButtonClick', anchor = 'left', at = { 24, 0 } },
        ui.title { '勇者覚醒', anchor = 'center' },
    },
    -- The picture is moved by its offsets from the middle of this frame.
    ui.group {
        anchor = 'top', at = { 0, -380 }, size = { 1040, 860 }, clip = true,
        ui.image { sprite = 'rays', color = theme.rgba(theme.gold, 0.35), size = 1100, motion.spin(20) },
        ui.group {
            anchor = 'center', size = 0,
            ui.image { bind = 'characterImage', anchor = 'center', size = 896, PreserveAspect = true, active = false, touch = false },
        },
    },
    -- The dock stays in view under the page, so the panel stands on it, and the button beside the card.
    ui.panel {
        anchor = 'bottom', at = { 0, 236 }, size = { 1040, 440 },
        cards.character { bind = 'characterStatus', anchor = 'top_left', at = { 40, -40 } },
        ui.text { '勇者の力を呼び覚まし、\n真の姿へと覚醒させます。', font = theme.body, wrap = true, align = 'left', anchor = 'top_left', at = { 300, -60 }, size = { 680, 160 } },
        ui.button { '覚醒する', bind = 'awakeningButton', name = 'Awaken', click = 'OnAwakenButtonClick', style = 'primary', anchor = 'bottom', at = { 150, 40 }, size = { 560, 130 }, font = 46 },
    },
}

local result = ui.canvas {
    slot = AWAKENING_RESULT, style = 'zoom',
    ui.group {
        anchor = 'bottom', at = { 0, 140 }, size = { 1000, 360 },
        ui.image { sprite = 'rays', color = theme.rgba(theme.gold, 0.5), size = { 900, 360 }, motion.spin(10) },
        ui.label { '覚醒成功！', font = 96, color = theme.gold, anchor = 'top', size = { 900, 130 } },
        ui.button { 'とじる', name = 'AwakeningResultClose', click = 'OnAwakeningResultClick', style = 'primary', anchor = 'bottom', size = { 480, 120 } },
    },
}

local wipe = ui.canvas {
    slot = DEMOWIPE,
    ui.block { color = '#fff6d8', touch = true },
    ui.image { sprite = 'rays', color = theme.rgba(theme.gold, 0.6), size = 1700, motion.spin(6) },
    ui.label { '覚醒', font = 140, color = theme.gold },
}

template('hud/prefab/brave_awaking_menu_root.prefab', ui.menu('BraveAwakingMenu') {
    order = MENU_ORDER,
    ui.canvas { slot = ROOT },
    page,
    result,
    ui.canvas { slot = AWAKENING_BG, ui.backdrop { color = '#2c2458' } },
    wipe,
})

-- The cut-scene ------------------------------------------------------------------------------------------------------

-- Cards stand on their lower edge at the origin; the camera looks at the middle of one.
local CARD_MIDDLE = 0.9
local CUT_SECONDS, CLOSING_SECONDS = 4.2, 3

local function cut(name, seconds, from, to, events)
    return { Name = name, Clip = obj('AnimationClip') {
        Length = seconds, Events = events,
        Tracks = {
            { Property = 'Position', Width = 3, Ease = 'Smooth', Keys = concat({ 0 }, from.at, { seconds }, to.at) },
            { Property = 'Rotation', Width = 3, Ease = 'Smooth', Keys = concat({ 0 }, from.turn, { seconds }, to.turn) },
        },
    } }
end

local camera_controller = obj('AnimatorController') {
    Parameters = { { Name = 'IsExit', Type = 'Bool' } },
    States = {
        { Name = 'Idle' },
        cut('awakening_0001_cam', CUT_SECONDS, { at = { 1.1, 1.6, -4.6 }, turn = { 8, -12, 0 } }, { at = { 0, CARD_MIDDLE, -2.2 }, turn = { 0, 0, 0 } }, {
            { Time = CUT_SECONDS * 0.52, Method = 'OnEfcEvent', Argument = 'Card After Awakening:Body:efp_eve01_brave_01' },
            { Time = CUT_SECONDS, Method = 'SetExit' },
        }),
        cut('awakening_0002_cam', CLOSING_SECONDS, { at = { 0, CARD_MIDDLE, -2.2 }, turn = { 0, 0, 0 } }, { at = { 0, CARD_MIDDLE + 0.1, -2.6 }, turn = { -2, 0, 0 } }),
    },
}

-- The card pops into place and lights up.
local card_controller = obj('AnimatorController') {
    States = {
        { Name = 'DemoEnd', Clip = obj('AnimationClip') {
            Length = 0.4,
            Tracks = { { Node = 'Pivot', Property = 'Scale', Width = 3, Keys = { 0, 0.85, 0.85, 1, 0.25, 1.06, 1.06, 1, 0.4, 1, 1, 1 } } },
            Events = { { Time = 0.05, Method = 'OnEfcEvent', Argument = 'Body:efp_eve01_brave_00' } },
        } },
    },
}

local view = asset('home/texture/awakening.rendertexture', obj('RenderTexture') { Width = 540, Height = 960 })

local card = layers.assign('Presentation', node('Card') {
    Id = 'awakening_card', Active = false,
    obj('HomeCard') { cardBody = node_ref('awakening_card_body'), cardAnimator = node_ref('awakening_card') },
    obj('Animator') {},
    node('Pivot') {
        -- The body is turned to face the camera, and the picture on it faces the body's front.
        node('Body') {
            Id = 'awakening_card_body',
            node('Face') {
                Rotation = { 0, 180, 0 },
                obj('MeshRenderer') {
                    Mesh = obj('Mesh') { Parts = { { Shape = 'Quad', Size = { 1, 1, 1 } } } },
                    SharedMaterial = obj('Material') { Shader = 'Unlit', Queue = 'Transparent' },
                },
            },
        },
    },
})

local rig = layers.assign('Presentation', node('CameraRig') {
    Id = 'awakening_rig',
    node('CameraArm') {
        Position = { 0, CARD_MIDDLE, -2.2 },
        obj('Animator') {},
        node('Camera') {
            Id = 'awakening_lens',
            obj('Camera') {
                FieldOfView = 35.5, FarClip = 60, TargetTexture = view, CullingMask = layers.mask('Default', 'Presentation'),
                BackgroundColor = colors.rgba(0x1A1240),
            },
        },
    },
})

-- The backdrop: a sunburst far behind the cards.
local backdrop = layers.assign('Presentation', node('Backdrop') {
    Position = { 0, CARD_MIDDLE, 6 },
    obj('MeshRenderer') {
        Mesh = obj('Mesh') { Parts = {
            { Shape = 'Quad', Size = { 14, 14, 1 }, Tint = 0x5B3FB0, EndTint = 0x150E36, Unlit = true },
        } },
    },
})

local screen = ui.screen {
    order = MENU_ORDER - 5,
    ui.raw_image { name = 'View', Texture = view, touch = false },
    ui.image { id = 'awakening_bloom', sprite = 'glow', color = theme.rgba('#fff2b0', 0.25), size = 1400, touch = false, Additive = true },
    ui.block { id = 'awakening_fade', color = '#000000', touch = false },
    ui.button { 'Start', id = 'awakening_debug_start', anchor = 'top_left', size = { 200, 100 }, font = 30, active = false },
}

-- The scene stands at the origin, where its canvas expects it, and on a layer that the home's own cameras ignore.
template('home/prefab/awakening_demo.prefab', node('AwakeningDemo') {
    Layer = layers.Presentation,
    obj('AwakeningDemoCtrl') {
        CameraObj = node_ref('awakening_rig'), CameraController = camera_controller, CharaController = card_controller,
        cardPrefab = node_ref('awakening_card'), cardRenderingCamera = node_ref('awakening_lens'),
        Bloom = node_ref('awakening_bloom'), fadeTexture = node_ref('awakening_fade'), DebugStartButton = node_ref('awakening_debug_start'),
    },
    rig, backdrop, card, screen,
})
