-- The battle's cameras: the one over the arena with its flow, the close-up that introduces a boss, and the winners' stage.
local colors = require('art.colors')
local effects = require('art.effects')
local flow = require('flow')
local layers = require('art.layers')
local motion_library = require('art.motion_library')
local s = require('art.shapes')

local p = effects.parts

-- A request names a state, and each state runs the act of its name.
local ACTS = {
    'FocusNone', 'FocusAll', 'FocusBusy', 'FocusStage', 'FocusFull', 'FocusFullHeight', 'FocusPlayer', 'FocusEnemy',
    'FocusUnit', 'FocusUnitActive', 'FocusUnitNodeZero', 'FocusTrack', 'FocusBuffed', 'FocusDead',
    'FocusSmash', 'FocusBlown', 'FocusAttacked', 'FocusAttackedLast', 'FocusForward', 'FocusEmForward',
    'FocusShl', 'FocusShlAll', 'FocusEmShl', 'FocusTargetPos', 'FocusTargetUnit', 'FreeCamera',
    'FocusSunflower', 'FocusReflectArrow', 'Iaikiri', 'DengerouSwitch', 'Blizzard', 'KameCamera', 'Judgement', 'IronMaiden',
    'CatBumper', 'BlackRain', 'ThunderBreak',
    'EvZoomTarget', 'EmDieDemo', 'PlDieDemo', 'PlDieDemoAll', 'QuestClear',
}

local function state(name, act)
    return flow.state(name) { obj('FsmComponentCamera') { ActionName = 'CameraAct' .. act } }
end

local camera_flow = flow.build {
    timing = 'NONE', bools = { 'IsActionEnd', 'IsActionAbort', 'IsTimeout' }, ints = { 'Priority' },
    -- An act needs a request, so the first state has none.
    flow.state('Init') {},
    map(ACTS, function(act) return state(act, act) end),
    state('PlResurrect', 'FocusPlResurrect'),
}

-- Something flat that faces the camera from `distance` away, behind all that the camera shows.
local function backdrop(shape, color, size, distance, order, changes)
    return p.lasting(shape, color, size, merge({ at = { 0, 0, distance }, queue = 'Backdrop', SortingOrder = order }, changes))
end

local function rays(count)
    return s.times(count, function(i)
        return s.disc(colors.white, 1, nil, { taper = 0.02, flat = true, alpha = 1, to_alpha = 0, arc = { i * 360 / count, (i + 0.5) * 360 / count } })
    end)
end

local game_camera = template('battle/common/game_camera.prefab', node('GameCamera') {
    Tag = 'MainCamera',
    obj('Camera') { Orthographic = true, OrthographicSize = 14, FarClip = 250, CullingMask = layers.mask('Default') },
    obj('RenderTargetDrawCamera') {},
    obj('PlDieShaderHold') {}, obj('AddColorShaderHold') {}, obj('StencilDarkMaskHold') { Mask = node_ref('mask') },
    node('DarkMask') {
        Id = 'mask', Active = false,
        effects.nodes(backdrop('Square', colors.ink, 400, 100, -1, { alpha = 0.6, queue = 'Ground', unbounded = true })),
    },
})

local function close_up_camera(name, sky, light)
    return template('battle/common/' .. name .. '.prefab', layers.assign('3DTarget', node('CloseUpCamera') {
        obj('Camera') { FieldOfView = 50, FarClip = 200, Depth = 2, BackgroundColor = colors.rgba(sky), CullingMask = layers.mask('3DTarget') },
        effects.nodes {
            backdrop('Glow', light, 130, 100, 0, { alpha = 0.8 }),
            backdrop(rays(14), light, 170, 100, 1, { alpha = 0.55, Spin = -16 }),
        },
    }))
end

-- The winners face the world's origin, above which the camera stands; the first is nearest.
local STANDS = { { -0.64, 0, 11 }, { -2.25, 0, 12.6 }, { 2.25, 0, 12.6 }, { 0.74, 0, 11.8 } }

local win_camera = template('battle/common/win_camera.prefab', layers.assign('3DTarget', node('WinCamera') {
    obj('Camera') { FieldOfView = 50, FarClip = 100, Depth = 2, Clear = 'DepthOnly', CullingMask = layers.mask('3DTarget') },
    obj('RenderTargetDrawCamera') {},
    Position = { 0, 1.8, 0 },
    effects.nodes {
        backdrop('Square', colors.ink, 200, 40, 0, { alpha = 0.62 }),
        backdrop('Glow', 0xFFD977, 38, 40, 1, { alpha = 0.75 }),
        backdrop(rays(12), 0xFFF0B0, 52, 40, 2, { alpha = 0.5, Spin = 12 }),
    },
    map(STANDS, function(at, index) return node('_' .. index - 1) { Position = { at[1], at[2] - 1.8, at[3] } } end),
}))

-- Every win pose stands its winner on the marker, turned to the camera; a row could move, turn or scale one of them.
local placed = {}
for name in pairs(motion_library.win_poses) do placed[#placed + 1] = { motion_name = name } end
local on_the_markers = asset('battle/common/win_camera_offset.asset', obj('WinCameraOffset') { List = placed })

asset('battle/common/camera_setup.asset', obj('CameraSetup') {
    ClassName = 'CameraCtrl', FsmFlow = camera_flow, GameCamera = game_camera, WinCamera = win_camera,
    Target3DBossCamera = close_up_camera('boss_camera', 0x2A0B2E, 0xFF4A4A),
    Target3DPlayerCamera = close_up_camera('rival_camera', 0x101A4A, 0x5CA8FF),
    WinCameraOffsetSmall = on_the_markers, WinCameraOffsetLarge = on_the_markers,
    WinCameraParam = obj('WinCameraParam') {
        AmbientColor = { 0.74, 0.7, 0.82, 1 }, LightColor = { 1, 0.97, 0.9, 1 }, LightIntensity = 0.32, LightDirection = { 35, 25, 0 },
        MotionStartFrame = { 0, 8, 16, 24 },
    },
    -- A sweep from one side to the face, a pause, and a jump back to show the whole body.
    DefaultStageDemoInfo = {
        targetType = 'Boss',
        Info = {
            { Angle = { -4, 55 }, Distance = 1.3, TargetOfs = { 0, 1.2, 0 } },
            { Time = 1.1, Angle = { 4, -18 }, Distance = 1.5, TargetOfs = { 0, 1.8, 0 } },
            { Time = 0.2, Angle = { 10, -8 }, Distance = 2.3, TargetOfs = { 0, 1.8, 0 } },
            { Time = 1.2, Angle = { 12, 0 }, Distance = 2.45, TargetOfs = { 0, 1.8, 0 } },
        },
    },
})

template('battle/common/spark.prefab', p.node('Spark', {
    PlayOnEnable = false, WorldSpace = true, Shape = 'Dome', StartSpeed = 7, Gravity = 30, Lifetime = 0.7, Variation = 0.4, StartSize = 0.6,
    Sprite = 'Streak', Align = 'Velocity', Stretch = { 0.25, 1, 1 }, SizeOverLife = p.SHRINK, ColorOverLife = p.fade(0xFFE9A0, 0xFF9D2E),
    queue = 'Overlay',
}, obj('HitSpark') {}))

-- Speed lines, which rush in from the screen's edges when a player falls.
template('battle/common/intensive_line.prefab', layers.assign('SubEffect', node('IntensiveLine') {
    Rotation = { 90, 0, 0 }, Scale = { 0.7, 1, 1 },
    effects.nodes(p.streaks(colors.white, nil, 11, -22, 0.16, {
        Loop = true, Rate = 260, Shape = 'Circle', Radius = 13, FromRim = true, Drag = 0, Stretch = { 0.03, 1, 1 }, SizeOverLife = { 1, 1 },
    })),
}))
