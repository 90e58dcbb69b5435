-- The 3D views behind the home's menus. The module is the node with HomeViewRootManager, whose Id is 'HomeViews'.
local colors = require('art.colors')
local layers = require('art.layers')
local models = require('art.models')
local motions = require('art.motions')
local s = require('art.shapes')
local vistas = require('art.places.vistas')
local world_map = require('home.world_map')

local last_id = 0

local function ref(target)
    last_id = last_id + 1
    target.Id = target.Id or 'view' .. last_id
    return node_ref(target.Id)
end

local function camera(position, rotation, fields, extra)
    return node('Camera') {
        Position = position, Rotation = rotation,
        obj('Camera', merge({ FieldOfView = 45, FarClip = 200, CullingMask = layers.mask('HomeStage'), BackgroundColor = colors.rgba(0x111A44) }, fields)),
        not (fields and fields.TargetTexture) and obj('RenderTargetDrawCamera') {},
        extra,
    }
end

-- An anchor of one of the four kinds, whose model faces a camera at -Z when `turn` is 180.
local function anchor(kind, position, turn, root_fields)
    local root = node('Root' .. kind)(root_fields or {})
    local rotator = node('Rotator') { Rotation = { 0, turn or 180, 0 }, root }
    return node(kind .. 'Anchor') { Position = position, obj('Home' .. kind .. 'Anchor') { Rotator = ref(rotator), [kind .. 'Root'] = ref(root) }, rotator }
end

local function view(name, class, fields, children)
    return node(name) { Active = false, obj(class, merge({ FadeTime = 0.2 }, fields)), children }
end

local function entrance(kind, scale, lens) return { Fade = kind, FadeScale = scale, FadeCamera = ref(lens), FadeTime = 0.3, DemoRate = 0.8 } end

-- A pedestal before a plain backdrop, which lies `depth` away along Z.
local function studio(width, depth)
    local backdrop = { Shape = 'Quad', Size = { 40, 24, 1 }, Position = { 0, 2, 0 }, Tint = 0x4A62B8, EndTint = 0x111A44, Unlit = true }
    return node('Studio') {
        obj('MeshRenderer') {
            SortingOrder = -2,
            Mesh = s.mesh {
                s.place(backdrop, { 0, 0, depth }, { 0, depth > 0 and 0 or 180, 0 }),
                width > 0 and s.cylinder(colors.gold, { width, 0.24 }, { 0, -0.16, 0 }, { round = 0.06, gloss = true }),
                width > 0 and s.cylinder(colors.cream, { width - 0.25, 0.1 }, { 0, -0.05, 0 }),
            },
        },
    }
end

-- The home stage ------------------------------------------------------------------------------------------------------

-- HomeOm calls for the next one when it is 54 along its way.
local CROSSING, CROSSING_SCALE = 60, 0.45

local function passer_by(id, motion, height, behind, seconds)
    local model = models.enemy(id)
    local crossing = obj('AnimationClip') { Length = seconds, Tracks = { { Property = 'Position.z', Ease = 'Linear', Keys = { 0, 0, seconds, -CROSSING } } } }
    local size = 0.6 / CROSSING_SCALE
    local traveller = node(id) {
        Active = false, Position = { -behind / CROSSING_SCALE, height / CROSSING_SCALE, 0 },
        obj('Animator') { Controller = obj('AnimatorController') { States = { { Name = 'Cross', Clip = crossing } } } },
        node('Model') {
            Rotation = { 0, 180, 0 }, Scale = { size, size, size }, models.figure(model),
            obj('Animator') { Controller = obj('AnimatorController') { States = { { Name = motion, Clip = motions.clip(model.Rig, motion) } } } },
        },
    }
    return attach(traveller, obj('HomeOm') { anim = ref(traveller) })
end

-- The first stands in front and the last at the back, as the focus expects.
local PARTY_PLACES = { { -0.8, 0, -1.5 }, { 0.95, 0, -0.6 }, { -2.15, 0, 1.1 }, { 2.3, 0, 1.6 } }

local function home_view()
    local whole_party = { Position = { 0, 4.6, -15 }, Rotation = { 9.5, 0, 0 } }
    local lens = camera(whole_party.Position, whole_party.Rotation)
    local anchors = map(PARTY_PLACES, function(place) return anchor('Character', place, 180 + 7 * place[1]) end)
    -- The camera's places: the whole party, and each position from in front, further back for a big character.
    local targets = { PositionForAll = whole_party.Position, RotationForAll = whole_party.Rotation }
    for position, place in ipairs(PARTY_PLACES) do
        for kind, distance in pairs({ [''] = 7, Big = 9 }) do
            targets['PositionFor' .. kind .. position] = { place[1] * 0.85, 2.2, place[3] - distance }
            targets['RotationFor' .. kind .. position] = { 11, 1.3 * place[1], 0 }
        end
    end

    local travellers = { passer_by('em025_02', 'walk', -0.2, 7, 26), passer_by('em037_04', 'run', 7, 12, 16), passer_by('em027_01', 'walk', -0.2, 6.5, 22) }
    local traffic = node('Traffic') {
        Position = { CROSSING * CROSSING_SCALE / 2, 0, 0 }, Rotation = { 0, 90, 0 }, Scale = { CROSSING_SCALE, CROSSING_SCALE, CROSSING_SCALE },
        obj('HomeStageOm') { GroundOms = map(travellers, ref) }, travellers,
    }

    local stage = vistas.stage(1)
    local ground, sky, clouds = stage.Children[1], stage.Children[2], stage.Children[#stage.Children]
    -- The light on the field and the sky's clouds drift the way that the clouds behind the village turn.
    attach(ground, obj('HomeGroundPlane') { scrollSpeed = 0.02 })
    attach(sky, obj('HomeStageBgScroller') { Speed = { -0.005, 0 }, SpeedNoise = { 0.004, 0 }, SpeedNoiseCycle = { 10, 1 } })
    attach(stage, obj('HomeCloud') { trans = ref(clouds), scrollSpeed = 0.6 }, obj('Light') { CullingMask = layers.mask('HomeStage') },
        obj('HomeStageLightFader') { Cycle = 6, IntensityMin = 0.97, IntensityMax = 1.02 })

    return view('Home', 'HomeViewHomeManager', merge(entrance('TopInOut', 1.2, lens), targets, {
        Camera = ref(lens), Anchors = map(anchors, ref), _HomeStageOm = ref(traffic),
    }), { lens, anchors, stage, traffic })
end

-- The other views -----------------------------------------------------------------------------------------------------

local function party_view()
    -- A little wider than the other views: the members on the two sides, with a hat brim or a shoulder out, stand
    -- clear of the screen's edges.
    local lens = camera({ 0, 3, -10 }, { 13, 0, 0 }, { FieldOfView = 50 })
    local anchors = s.times(4, function(i) return anchor('Character', { 1.6 * s.sin(90 + 90 * i), 0, 1.6 * s.cos(90 + 90 * i) }, 90 + 90 * i) end)
    local turn = obj('AnimationClip') { Tracks = { { Property = 'Rotation', Width = 3, Ease = 'Linear', Keys = { 0, 0, 0, 0, 1, 0, 360, 0 } } } }
    -- The members stand on the four sides of a turntable. Between the sides and the member at the back stands a screen
    -- that does not turn: it hides the one at the back, whose hat or plume would otherwise show over the head of the
    -- member in front, and leaves the members beside it whole. It stands near the middle, in front of a plume that
    -- points back from its helmet, and high, over a hat that jumps in its greeting. The screen itself is not drawn: it
    -- comes after the pedestal and before the members, and only keeps what lies behind it from being painted over.
    local screen = node('BackScreen') {
        obj('MeshRenderer') {
            SortingOrder = -1, SharedMaterial = obj('Material') { WritesColor = false },
            Mesh = s.mesh { s.box(0x000000, { 1.9, 5, 0.1 }, { 0, 2.5, 0.2 }, { bare = true }) },
        },
    }
    local turntable = node('Turntable') {
        obj('Animator') { Controller = obj('AnimatorController') { States = { { Name = 'anim_cube_rotation', Clip = turn } } } }, anchors,
    }
    return view('Party', 'HomeViewPartyManager', merge(entrance('RightInOut', 3, lens), {
        Anchors = map(anchors, ref), CubeAnimator = ref(turntable), MoveSpeed = 0.06, AutoMoveSpeed = 1.5,
    }), { lens, turntable, screen, studio(5, 10) })
end

-- `lens` places its camera: { position, rotation }.
local function single_view(name, kind, lens_place)
    local lens_at = lens_place or { { 0, 2, -8 }, { 11, 0, 0 } }
    local lens, place = camera(lens_at[1], lens_at[2]), anchor(kind)
    local list = kind == 'Character' and 'Anchors' or kind .. 'Anchors'
    return view(name, 'HomeViewManager', merge(entrance('LeftInOut', 3, lens), { [list] = { ref(place) } }), { lens, place, studio(2.2, 10) })
end

-- As a single view, with a camera that sways slowly round the place and keeps its eye on the model's middle: the
-- camera's own node only slides for the view's entrance, on a mount that does the swaying.
local function swaying_view(name, kind)
    local lens, place = camera({ 0, 0, 0 }, nil), anchor(kind)
    local mount = node('Mount') {
        Position = { 0, 2, -8 }, Rotation = { 11, 0, 0 },
        obj('HomeWalkCamera') {
            LookAt = { 0, 0.45, 0 }, Offset = { 0, 2, -8 }, Lerp = 2,
            CameraMoveMax = { 0.35, 0.12, 0.2 }, CameraMoveTime = { 0.4, 0.55, 0.3 }, CameraMoveHardness = 1.5,
        },
        lens,
    }
    local list = kind == 'Character' and 'Anchors' or kind .. 'Anchors'
    return view(name, 'HomeViewManager', merge(entrance('LeftInOut', 3, lens), { [list] = { ref(place) } }), { mount, place, studio(2.2, 10) })
end

local function quest_view()
    -- The figure leans towards the camera as far as the map's scenery does.
    local lens = camera({ 0, 0, -10 }, nil, { Orthographic = true }, obj('HomeDragCamera') { MoveSpeed = 10.6 / 1920 })
    local leader = anchor('Character', nil, 180, { Rotation = { 20, 0, 0 }, Scale = { 0.55, 0.55, 0.55 } })
    local points = node('Points') { obj('HomePointManager') { DragCamera = ref(lens), _WorldQuestLineObj = world_map.route_dot } }
    local stages = world_map.stages(ref)
    local area_map = node('AreaMap') { obj('AreaMapController') { _CurrentMapCamera = ref(lens), _StageHolder = ref(stages) } }
    return view('Quest', 'HomeViewQuestManager', {
        Anchor = ref(leader), AreaMapController = ref(area_map), PointManager = ref(points), DragCamera = ref(lens),
        _ParticlePointOpen1 = world_map.gathering, _ParticlePointOpen2 = world_map.opening, WhiteOutMaterial = world_map.flash,
    }, { lens, leader, points, area_map, stages })
end

local function book_view()
    local lens = camera({ 0, 0.15, 3.5 }, { 0, 180, 0 }, { FieldOfView = 60 })
    local places = map({ 'Character', 'Equipment', 'Enemy' }, function(kind) return anchor(kind, { 0, -0.7, 0 }, 0) end)
    return view('Book', 'HomeViewBookManager', { Camera = ref(lens), Anchor = ref(places[1]), Anchor2 = ref(places[2]), Anchor3 = ref(places[3]) },
        { lens, places, studio(0, -10) })
end

-- A character far from all others, with a camera that draws it into a texture.
local function booth(name, index)
    local texture = asset(('home/texture/%s%d.rendertexture'):format(name, index), obj('RenderTexture') { Width = 384, Height = 512 })
    local lens = camera({ 0, 1.4, -10 }, { 1, 0, 0 }, { Orthographic = true, OrthographicSize = 1.6, FarClip = 20, TargetTexture = texture, BackgroundColor = { 0, 0, 0, 0 } })
    local place = anchor('Character')
    return { texture = texture, lens = lens, place = place, node = node('Booth') { Position = { 50 * index, 0, 0 }, lens, place } }
end

local function pluck(list, key, convert) return map(list, function(item) return convert and convert(item[key]) or item[key] end) end

local function room_view()
    local booths = s.times(4, function(index) return booth('room', index) end)
    local pop = obj('AnimationClip') { Length = 0.3, Tracks = { { Property = 'Scale', Keys = { 0, 0.1, 0.2, 1.15, 0.3, 1 } } } }
    for _, each in ipairs(booths) do
        attach(each.place, obj('Animator') {
            Controller = obj('AnimatorController') {
                Parameters = { { Name = 'OnOpen', Type = 'Trigger' } }, States = { { Name = 'Idle' }, { Name = 'Open', Clip = pop } },
                AnyStateTransitions = { { To = 'Open', Conditions = { { Parameter = 'OnOpen' } } } },
            },
        })
    end
    return view('Room', 'HomeMultiViewManager', {
        Camera = ref(booths[1].lens), Anchors = pluck(booths, 'place', ref), CharacterAnimatorList = pluck(booths, 'place', ref),
        MultiRenderTextureOrigins = pluck(booths, 'texture'),
    }, pluck(booths, 'node'))
end

local function gacha_view()
    local stage = booth('gacha', 1)
    return view('Gacha', 'HomeViewGachaManager', { Camera = ref(stage.lens), Anchors = { ref(stage.place) }, TargetTextures = { stage.texture } }, stage.node)
end

-- The defence raid's map: one foe at the back, a little left of the middle, one at the front left and the boss at the
-- front right. The camera looks down a little less than the home's does, so that the front foes stand low, just over
-- the boss's panel, and leave room above their heads for their quest buttons.
local function defence_raid_view()
    local places = s.times(3, function(i) return anchor('Enemy', ({ { -0.3, 0, 3 }, { -2.2, 0, -1 }, { 2.2, 0, -1 } })[i]) end)
    return view('DefenceRaid', 'HomeViewDefenceRaidManager', { EnemyAnchors = map(places, ref) }, { camera({ 0, 4, -15 }, { 8.9, 0, 0 }), places, studio(7, 10) })
end

-- The equipment screen shows its character in the upper half, above its cards.
local DETAIL_LENS = { { 0, -1.0, -13 }, { 2, 0, 0 } }

-- In the order of HomeViewRootManager.ViewType.
local views = {
    home_view(), party_view(), single_view('Detail', 'Character', DETAIL_LENS), quest_view(), book_view(), single_view('Smith', 'Other'),
    swaying_view('Lobby', 'Other'), room_view(), gacha_view(), single_view('Profile', 'Character'), defence_raid_view(),
}

return layers.assign('HomeStage', node('HomeViews') { Id = 'HomeViews', obj('HomeViewRootManager') { Views = map(views, ref) }, views })
