-- The cut-scene of an evolution, which the home's demo manager makes and hands the two forms. The camera's cuts and the
-- forms' motions are animations; the camera's first cut ends the scene by raising "IsExit" at its end.
local layers = require('art.layers')
local motions = require('art.motions')
local ui = require('ui.kit')
local theme = ui.theme

local LOOK_AT = { 0, 1.05, 0 }
local SPOT = 'EvolutionSpot'

-- One camera key: where it stands, turned to look at the form.
local function look(time, x, y, z, target)
    local dx, dy, dz = target[1] - x, target[2] - y, target[3] - z
    local yaw = math.deg(math.atan(dx, dz))
    local pitch = -math.deg(math.atan(dy, math.sqrt(dx * dx + dz * dz)))
    return { time, { x, y, z }, { pitch, yaw, 0 } }
end

local function effect_at_spot(time, name)
    return { Time = time, Method = 'OnEfcEvent', Argument = ('%s:%s:%s:%s'):format(SPOT, SPOT, SPOT, name) }
end

-- A camera cut from its keys; `scale` moves every key out for a big form.
local function cut(name, length, keys, scale, events, target)
    local positions, rotations, last_yaw = {}, {}, nil
    for _, key in ipairs(keys) do
        local at = look(key[1], key[2] * scale, LOOK_AT[2] + (key[3] - LOOK_AT[2]) * scale, key[4] * scale, target or LOOK_AT)
        -- The turn between keys takes the short way round.
        while last_yaw and at[3][2] - last_yaw > 180 do at[3][2] = at[3][2] - 360 end
        while last_yaw and at[3][2] - last_yaw < -180 do at[3][2] = at[3][2] + 360 end
        last_yaw = at[3][2]
        positions = concat(positions, { at[1] }, at[2])
        rotations = concat(rotations, { at[1] }, at[3])
    end
    return {
        Name = name,
        Clip = obj('AnimationClip') {
            Name = name, Length = length, Loop = false, Events = events,
            Tracks = {
                { Property = 'Position', Width = 3, Keys = positions },
                { Property = 'Rotation', Width = 3, Keys = rotations },
            },
        },
    }
end

local CIRCLE = { { 0, 0, 1.2, 9.0 }, { 1.6, 3.0, 1.6, 6.6 }, { 3.2, -2.6, 1.4, 6.2 }, { 4.4, 0, 1.2, 7.0 } }
local CLOSE = { { 0, 0, 1.2, 7.0 }, { 2.5, 0, 1.4, 8.6 } }
-- The closing cut looks a little above the new form's feet, so that it stands whole between the result and the top.
local CLOSE_LOOK_AT = { 0, 0.45, 0 }
local FIRST_LENGTH, CLOSING_LENGTH = 4.4, 2.5

local function first_cut(name, scale)
    return cut(name, FIRST_LENGTH, CIRCLE, scale, {
        effect_at_spot(0.2, 'efp_eve01_00'),
        -- The flash covers the change of forms, which comes in the cut's second half.
        effect_at_spot(FIRST_LENGTH * 0.48, 'efp_eve01_01'),
        { Time = FIRST_LENGTH - 0.05, Method = 'OnExitEvent' },
    })
end

local camera_controller = asset('home/animator/animc_evolution_camera.controller', obj('AnimatorController') {
    Parameters = { { Name = 'IsExit', Type = 'Bool' } }, WriteDefaults = true,
    States = {
        first_cut('evolution_0001_cam', 1), cut('evolution_0002_cam', CLOSING_LENGTH, CLOSE, 1, {}, CLOSE_LOOK_AT),
        first_cut('evolution_0003_cam', 1.6), cut('evolution_0004_cam', CLOSING_LENGTH, CLOSE, 1.6, {}, CLOSE_LOOK_AT),
    },
})

-- The forms' motions: the old one gathers power, the new one shows itself and then stands breathing behind the result,
-- rather than holding the last frame of its pose.
local function motion(name, stock, frames, loop, settles)
    local transitions = settles and { { To = 'DemoEnd', Duration = 0.3, ExitTime = 0.95 } } or nil
    return { Name = name, Clip = motions.clip('humanoid', stock, frames, loop), Transitions = transitions }
end

-- The home's own component of a model goes on writing these; the demo reads none of them.
local HOME_PARAMETERS = {
    { Name = 'Special', Type = 'Int' }, { Name = 'IsWalk', Type = 'Bool' }, { Name = 'Personality', Type = 'Int' },
    { Name = 'Action', Type = 'Int' }, { Name = 'IsAction', Type = 'Trigger' }, { Name = 'index', Type = 'Int' },
}

local chara_controller = asset('home/animator/animc_evolution_character.controller', obj('AnimatorController') {
    WriteDefaults = true, Parameters = HOME_PARAMETERS,
    States = {
        motion('DemoEnd', 'rest', nil, true),
        motion('evolution_pl01_0001_x', 'raise', 150, false), motion('evolution_pl01_0002_x', 'pose', 90, false, true),
        motion('evolution_pl02_0001_x', 'roar', 150, false), motion('evolution_pl02_0002_x', 'hands_on_hips', 90, false, true),
    },
})

-- The camera draws into a picture that lies over the home's background and under the menus, with the glow over it;
-- the black lies above everything.
local picture = asset('home/texture/evolution_demo.rendertexture', obj('RenderTexture') { Width = 540, Height = 960 })
local overlays = {
    ui.screen {
        order = theme.order.hud + 50,
        ui.raw_image { name = 'Picture', Texture = picture, touch = false },
        ui.image { name = 'Bloom', bind = 'BloomEffect', sprite = 'glow', color = theme.rgba(theme.gold, 0.22), anchor = 'center', at = { 0, 120 }, size = { 1300, 1500 }, Additive = true, touch = false },
    },
    ui.screen {
        order = theme.order.fader,
        ui.image { name = 'Fade', bind = 'fadeTexture', sprite = 'white', color = '#000000', touch = false },
        ui.button { 'Start', name = 'DebugStart', bind = 'DebugStartButton', click = 'OnDebugStart', anchor = 'top_left', size = { 100, 50 }, font = 28, active = false },
    },
}

local scene = layers.assign('Presentation', node('EvolutionDemo') {
    node(SPOT) { Id = SPOT, Position = { 0, 1, 0 } },
    node('CameraRig') {
        Id = 'CameraRig',
        node('CameraArm') {
            Position = { 0, 1.1, 6.5 }, Rotation = { 0, 180, 0 },
            obj('Animator') {}, obj('EvolutionDemoCameraExit') {}, obj('AnimEventReceiver') {},
            obj('Camera') {
                FieldOfView = 35.5, FarClip = 60, TargetTexture = picture, BackgroundColor = theme.rgba('#0b1030'),
                CullingMask = layers.mask('Presentation', 'Default', 'SubEffect'),
            },
        },
    },
})

template('home/prefab/evolution_demo.prefab', ui.owned('EvolutionDemoCtrl', attach(scene, overlays), {
    CameraController = camera_controller, CharaController = chara_controller, CameraObj = node_ref('CameraRig'),
}))
