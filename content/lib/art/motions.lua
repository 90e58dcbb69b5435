-- Makes clips, controllers and motion lists out of the stock motions, for any rig.
local fields = require('fields')
local library = require('art.motion_library')
local poses = require('art.poses')
local rigs = require('art.rigs')
local shapes = require('art.shapes')

local motions = {}

local FRAMES_PER_SECOND = 60

local function stock_of(rig) return rig == 'prop' and library.prop_motions or library.motions end

-- A rig without legs hops wherever others walk.
local function find_stock(rig, name)
    local known = rigs[rig] or fail(("there is no rig '%s'%s"):format(tostring(rig), fields.suggestion(rig, rigs)))
    local hops = known.gait == 'hop' and (name == 'walk' or name == 'run')
    local stock = stock_of(rig)[hops and 'hop' or name]
    if not stock then
        fail(("there is no stock motion '%s' for rig %s%s"):format(name, rig, fields.suggestion(name, stock_of(rig))))
    end
    return stock
end

local function is_constant(keys)
    for i = 5, #keys do
        if i % 4 ~= 1 and keys[i] ~= keys[i - 4] then return false end
    end
    return true
end

local function build_tracks(rig, motion, seconds)
    local keys = concat(motion)
    if motion.loop and keys[#keys][1] < 1 then keys[#keys + 1] = { 1, keys[1][2] } end

    local tracks = {}
    for _, key in ipairs(keys) do
        local index = 0
        poses.apply(rig, key[2], function(joint, property, x, y, z)
            index = index + 1
            tracks[index] = tracks[index]
                or { Node = joint, Property = property, Width = 3, Keys = {}, Ease = motion.linear and 'Linear' or nil }
            local list = tracks[index].Keys
            table.move(shapes.tidy_all { key[1] * seconds, x, y, z }, 1, 4, #list + 1, list)
        end)
    end
    for _, track in ipairs(tracks) do
        if is_constant(track.Keys) then track.Keys = table.move(track.Keys, 1, 4, 1, {}) end
    end
    return tracks
end

local declared_clips = {}

-- A reference to the clip of a stock motion, made to last `frames` and to `loop` or not where those are given.
function motions.clip(rig, name, frames, loop)
    local motion = find_stock(rig, name)
    frames = frames or motion.frames
    if loop == nil then loop = motion.loop or false end
    local path = ('motion/%s/%s_%s%s.anim'):format(rig, name, frames, loop and '_loop' or '')
    local seconds = frames / FRAMES_PER_SECOND
    declared_clips[path] = declared_clips[path]
        or asset(path, obj('AnimationClip') { Length = seconds, Loop = loop, Tracks = build_tracks(rig, motion, seconds) })
    return declared_clips[path], loop
end

-- A clip of its own of a stock motion, with animation events: `events` is a list of { fraction of the motion,
-- method, argument }. `key` tells it apart from the other clips made of the same motion.
function motions.evented_clip(rig, name, frames, key, events)
    local motion = find_stock(rig, name)
    frames = frames or motion.frames
    local seconds = frames / FRAMES_PER_SECOND
    local path = ('motion/%s/%s_%s_%s.anim'):format(rig, name, frames, key)
    if declared_clips[path] then fail("the clip '" .. path .. "' is made twice") end
    declared_clips[path] = asset(path, obj('AnimationClip') {
        Length = seconds, Loop = false, Tracks = build_tracks(rig, motion, seconds),
        Events = map(events, function(event) return { Time = event[1] * seconds, Method = event[2], Argument = event[3] } end),
    })
    return declared_clips[path]
end

-- The animator controller and the motion list of a battle unit. They hold every stock motion of the rig under its own
-- name, and the given ones: name = { like = stock motion, frames =, loop =, and any fields of MotionListData }.
local MOTION = fields.optional { like = 'text', frames = { 'whole', min = 1 }, loop = 'flag' }

function motions.set(rig, own)
    for name, description in pairs(own or {}) do
        need(('the motion %s'):format(tostring(name)), fields.own_options(description), MOTION, 'motions.set')
    end
    local wanted = merge(own)
    for name in pairs(stock_of(rig)) do wanted[name] = wanted[name] or {} end
    for name in pairs(wanted) do made('motion', name) end

    local states, rows = {}, {}
    for name, description in pairs(wanted) do
        local row = merge(description, { Name = name })
        row.like, row.frames, row.loop = nil, nil, nil
        row.AnimationClip, row.Loop = motions.clip(rig, description.like or name, description.frames, description.loop)
        rows[#rows + 1] = row
        table.insert(states, name == 'fw' and 1 or #states + 1, { Name = name, Clip = row.AnimationClip })
    end
    return {
        Controller = obj('AnimatorController') { States = states, WriteDefaults = true },
        List = obj('MotionList') { List = rows },
    }
end

return motions
