-- The smith's enhancement scene: the piece and its materials hang over the anvil, the smith winds up, strikes one of
-- his four blows and the finishing one, and the enhanced piece rises in its place. Its cut ends when he strikes his
-- pose, which raises his "IsExit".
local colors = require('art.colors')
local layers = require('art.layers')
local models = require('art.models')
local motions = require('art.motions')
local pictures = require('art.pictures')
local s = require('art.shapes')
local ui = require('ui.kit')
local theme = ui.theme

local SCENE = 'BlacksmithScene'
local ANVIL_TOP = 0.92
local FADE = 0.15

-- The smith -----------------------------------------------------------------------------------------------------------

local function spark(fraction, effect) return { fraction, 'OnEfcEvent', ('Workbench:AnvilFace:AnvilFace:efp_%s'):format(effect) } end
local function after(target, conditions) return { To = target, Duration = FADE, ExitTime = 1, Conditions = conditions } end

-- The waiting state draws "NextId" every frame; its value at the end of the wind-up picks the blow.
local blows = { { 'smash', 38 }, { 'swing', 40 }, { 'stamp', 48 }, { 'slash', 30 } }
local wind_up = { Name = 'em031_0001', Clip = motions.clip('humanoid', 'raise', 50, false), Transitions = {} }
local smith_states = {
    { Name = 'em031_0000', Clip = motions.clip('humanoid', 'rest'), Transitions = { { To = 'em031_0001', Duration = FADE, Conditions = { { Parameter = 'TriggerStart' } } } } },
    wind_up,
}
for index, blow in ipairs(blows) do
    local name = ('em031_%04d'):format(index + 1)
    table.insert(wind_up.Transitions, after(name, { { Parameter = 'NextId', Mode = 'Equals', Value = index - 1 } }))
    table.insert(smith_states, {
        Name = name, Clip = motions.evented_clip('humanoid', blow[1], blow[2] * 1.4, 'smith', { spark(0.42, 'smith_00') }),
        Transitions = { after('em031_0006') },
    })
end
table.insert(smith_states, {
    Name = 'em031_0006', Clip = motions.evented_clip('humanoid', 'uppercut', 60, 'smith', { spark(0.25, 'smith_00'), spark(0.45, 'smith_01') }),
    Transitions = { after('em031_0007') },
})
-- He strikes his pose, and holds it until he is asked to start again.
table.insert(smith_states, {
    Name = 'em031_0007', Clip = motions.clip('humanoid', 'pose', 100, false),
    Transitions = { { To = 'em031_0001', Duration = FADE, Conditions = { { Parameter = 'TriggerStart' } } } },
})

local smith_controller = obj('AnimatorController') {
    WriteDefaults = true,
    Parameters = { { Name = 'NextId', Type = 'Int' }, { Name = 'IsExit', Type = 'Bool' }, { Name = 'TriggerStart', Type = 'Trigger' } },
    States = smith_states,
}

local hammer = node('Hammer') { Rotation = { 0, 0, 0 }, obj('MeshRenderer') { Mesh = models.weapon('mce0001').Mesh } }

local smith = node('Blacksmith') {
    Id = 'Blacksmith',
    Position = { -0.95, 0, 0.25 }, Rotation = { 0, 90, 0 },
    node('other_em031') {
        obj('Animator') { Controller = smith_controller },
        models.figure(models.hero('pl0005'), { R_Weapon = hammer }),
    },
}

-- The workbench -------------------------------------------------------------------------------------------------------

-- Where the materials float about the anvil, and where they meet.
local MATERIAL_PLACES = { { -0.3, 1.5, -0.5 }, { 0.2, 1.75, -0.3 }, { 0.7, 1.45, -0.2 } }
local MEET = { 0, ANVIL_TOP + 0.25, 0 }

local function track(bone, property, keys) return { Node = bone, Property = property, Width = 3, Ease = 'Smooth', Keys = keys } end

local function bench_clip(length, loop, tracks) return obj('AnimationClip') { Length = length, Loop = loop, Tracks = tracks } end

local function bobbing()
    local tracks = {}
    for i, at in ipairs(MATERIAL_PLACES) do
        local lift = 0.05 * (i % 2 == 0 and 1 or -1)
        table.insert(tracks, track('Bone' .. (i - 1), 'Position', concat({ 0 }, at, { 1 }, { at[1], at[2] + lift, at[3] }, { 2 }, at)))
        table.insert(tracks, track('Bone' .. (i - 1), 'Scale', { 0, 1, 1, 1 }))
    end
    return tracks
end

-- The materials fly into the piece while the smith winds up, and are gone by his blow.
local function gathering()
    local tracks = {}
    for i, at in ipairs(MATERIAL_PLACES) do
        local bone = 'Bone' .. (i - 1)
        table.insert(tracks, track(bone, 'Position', concat({ 0 }, at, { 0.5 }, { at[1], at[2] + 0.15, at[3] }, { 1.1 }, MEET)))
        table.insert(tracks, track(bone, 'Scale', { 0, 1, 1, 1, 0.7, 1.15, 1.15, 1.15, 1.1, 0, 0, 0 }))
    end
    table.insert(tracks, track('EnchantedBone', 'Position', { 0, 0, ANVIL_TOP + 0.05, 0 }))
    return tracks
end

-- The enhanced piece rises, turns and settles above the anvil.
local function showing()
    return {
        track('Bone0', 'Scale', { 0, 0, 0, 0 }), track('Bone1', 'Scale', { 0, 0, 0, 0 }), track('Bone2', 'Scale', { 0, 0, 0, 0 }),
        track('EnchantedBone', 'Position', { 0, 0, ANVIL_TOP + 0.05, 0, 0.6, 0, 1.55, 0, 1.2, 0, 1.45, 0 }),
        track('EnchantedBone', 'Rotation', { 0, 0, 0, 0, 1.2, 0, 360, 0 }),
        track('EnchantedBone', 'Scale', { 0, 1, 1, 1, 0.6, 1.5, 1.5, 1.5, 1.2, 1.35, 1.35, 1.35 }),
    }
end

local bench_controller = obj('AnimatorController') {
    Parameters = { { Name = 'TriggerStart', Type = 'Trigger' } },
    States = {
        { Name = 'blacksmith_0003_om0001', Clip = bench_clip(2, true, bobbing()) },
        { Name = 'blacksmith_0001_om0001', Clip = bench_clip(1.2, false, gathering()),
          Transitions = { { To = 'blacksmith_0004_om0001', Conditions = { { Parameter = 'TriggerStart' } } } } },
        { Name = 'blacksmith_0004_om0001', Clip = bench_clip(1.2, false, showing()) },
    },
}

local anvil = s.mesh {
    s.box(0x3B3550, { 0.7, 0.28, 0.55 }, { 0, 0.14, 0 }, { round = 0.05 }),
    s.box(colors.iron, { 0.34, 0.42, 0.3 }, { 0, 0.48, 0 }, { round = 0.04 }),
    s.box(colors.steel, { 0.95, 0.22, 0.42 }, { 0.05, ANVIL_TOP - 0.11, 0 }, { round = 0.05, gloss = true }),
    s.cone(colors.steel, { 0.2, 0.4 }, { 0.62, ANVIL_TOP - 0.11, 0 }, { rot = { 0, 0, -90 } }),
}

local bench = node('Workbench') {
    Id = 'Workbench', obj('Animator') { Controller = bench_controller },
    node('Anvil') { obj('MeshRenderer') { Mesh = anvil } },
    node('AnvilFace') { Id = 'AnvilFace', Position = { 0, ANVIL_TOP, 0 } },
    node('BaseBone') { Id = 'BaseBone', Position = { 0, ANVIL_TOP + 0.05, 0 }, Rotation = { 0, 0, -90 } },
    node('EnchantedBone') { Id = 'EnchantedBone', Position = { 0, ANVIL_TOP + 0.05, 0 } },
    node('Bone0') { Id = 'Bone0', Position = MATERIAL_PLACES[1] },
    node('Bone1') { Id = 'Bone1', Position = MATERIAL_PLACES[2] },
    node('Bone2') { Id = 'Bone2', Position = MATERIAL_PLACES[3] },
}

-- The forge about them ------------------------------------------------------------------------------------------------

local sign = pictures.parts('SmithSign', {
    s.cylinder(colors.wood, { 1.1, 0.12 }, nil, { rot = { 90, 0, 0 }, round = 0.04 }),
    s.cylinder(colors.gold, { 0.9, 0.14 }, nil, { rot = { 90, 0, 0 }, round = 0.05, gloss = true }),
    s.box(colors.iron, { 0.5, 0.2, 0.1 }, { 0, 0.12, -0.1 }, { round = 0.03 }), s.box(colors.wood, { 0.08, 0.4, 0.1 }, { 0, -0.15, -0.1 }),
}, { 256, 256 })

local forge = node('Forge') {
    node('Floor') { obj('MeshRenderer') { Mesh = s.mesh { s.cylinder(0x4A3A52, { 16, 0.1 }, { 0, -0.05, 0 }, { to = 0x2A2036 }) } } },
    node('Wall') {
        Position = { 0, 2.5, 3.2 },
        obj('MeshRenderer') { Mesh = obj('Mesh') { Parts = { { Shape = 'Quad', Size = { 14, 7, 1 }, Tint = 0x7A3E2A, EndTint = 0x24142C, Unlit = true } } } },
    },
    node('Hearth') {
        Position = { 1.9, 0, 1.6 },
        obj('MeshRenderer') { Mesh = s.mesh {
            s.box(0x6B5A6E, { 1.3, 1.1, 0.9 }, { 0, 0.55, 0 }, { round = 0.1 }),
            s.box(0xFF8A2E, { 0.8, 0.45, 0.2 }, { 0, 0.5, -0.42 }, { round = 0.08, to = 0xFFD15A }),
        } },
    },
    node('Sign') {
        Position = { -1.7, 2.6, 3.1 },
        obj('SpriteRenderer') { Sprite = sign, PixelsPerUnit = 256 / 1.2 }, obj('BlacksmithDemoPlate') { Sprite = node_ref('SmithSignPlate') },
        Id = 'SmithSignPlate',
    },
}

-- The camera looks at the anvil from in front and a little above, and closes in through the cut.
local picture = asset('home/texture/blacksmith_demo.rendertexture', obj('RenderTexture') { Width = 540, Height = 960 })
local CUT = 5
local camera_controller = obj('AnimatorController') {
    Parameters = { { Name = 'IsExit', Type = 'Bool' } },
    States = {
        { Name = 'blacksmith_0001_cam', Clip = obj('AnimationClip') {
            Length = CUT,
            Tracks = {
                { Property = 'Position', Width = 3, Ease = 'Smooth', Keys = { 0, 0.5, 2.3, -10.5, CUT, -0.2, 1.85, -8.6 } },
                { Property = 'Rotation', Width = 3, Ease = 'Smooth', Keys = { 0, 4, -4, 0, CUT, 2.5, 0, 0 } },
            },
        } },
    },
}

local rig = node('CameraRig') {
    Id = 'BlacksmithCameraRig',
    node('CameraArm') {
        Position = { 0.5, 2.3, -10.5 }, obj('Animator') { Controller = camera_controller },
        obj('Camera') {
            FieldOfView = 35.5, FarClip = 60, TargetTexture = picture, BackgroundColor = theme.rgba('#1a1020'),
            CullingMask = layers.mask('Presentation', 'Default', 'SubEffect'),
        },
    },
}

-- The samples that fill the scene for a try: a traveller's sword made into a blue-silver one with three ores.
local function sample(name, mesh) return node(name) { Id = name, Active = false, obj('MeshRenderer') { Mesh = mesh } } end
local function ore(color) return s.mesh { s.ball(color, { 0.26, 0.22 }, nil, { gloss = true, sides = 6 }), s.ball(colors.white, 0.07, { 0.05, 0.06, -0.1 }) } end

local harness = node('Samples') {
    obj('BlacksmithDemoTest') {
        BlacksmithDemoCtrlScr = node_ref(SCENE),
        DebugBaseMaterial = { m_ModelObj = node_ref('SampleBase') },
        DebugEnhancedMaterial = { m_ModelObj = node_ref('SampleEnhanced') },
        DebugMaterials = { { m_ModelObj = node_ref('SampleOre0') }, { m_ModelObj = node_ref('SampleOre1') }, { m_ModelObj = node_ref('SampleOre2') } },
    },
    sample('SampleBase', models.weapon('swd0001').Mesh), sample('SampleEnhanced', models.weapon('swd0002').Mesh),
    sample('SampleOre0', ore(0x5FDCFF)), sample('SampleOre1', ore(0xB86BF0)), sample('SampleOre2', ore(0x5FE08A)),
}

local overlays = ui.screen {
    order = theme.order.hud + 50,
    ui.raw_image { name = 'Picture', Texture = picture, touch = false },
    ui.button { 'Start', name = 'DebugStart', bind = 'DebugStartButton', click = 'OnDebugStart', anchor = 'top_left', size = { 100, 50 }, font = 28, active = false },
}

local scene = layers.assign('Presentation', node(SCENE) {
    Id = SCENE, rig, smith, bench, forge, harness,
})

template('home/prefab/blacksmith_demo.prefab', ui.owned('BlacksmithDemoCtrl', attach(scene, overlays), {
    CameraObj = node_ref('BlacksmithCameraRig'), BlacksmithObj = node_ref('Blacksmith'), MaterialBaseObj = node_ref('Workbench'),
    BaseItemBoneObj = node_ref('BaseBone'), EnchantedItemBoneObj = node_ref('EnchantedBone'),
    BoneObj = { node_ref('Bone0'), node_ref('Bone1'), node_ref('Bone2') },
}))
