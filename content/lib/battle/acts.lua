-- The pieces of a battle unit's flow: acts with their parameters, attacks, collision shapes and presentation rows.
-- Lower-case keys are shorthands; every capitalised key is a field of the record itself and wins over them.
local fields = require('fields')
local flow = require('flow')
local sequences = require('audio.sequences')

local acts = {}

-- The capitalised keys (and the records' own lower-case free values) of a description.
local function own_fields(description)
    local fields = {}
    for key, value in pairs(description) do
        if type(key) == 'string' and (key:match('^%u') or key:match('^%l+%d$') or key == 'noFreeze') then
            fields[key] = value
        end
    end
    return fields
end

-- The record's own fields of a description whose other keys are the builder's shorthands, held to their `rules`; a key
-- that is neither is refused at the author's line, with the nearest shorthand.
local function check_shorthands(description, rules, what, builder)
    local own, shorthands = own_fields(description), {}
    -- The effects that a record names in its own fields are played by name too.
    given('effect', own.VfxName)
    for _, name in ipairs(type(own.VfxPool) == 'table' and own.VfxPool or {}) do given('effect', name) end
    for key, value in next, description do
        if own[key] == nil then shorthands[key] = value end
    end
    need(what, shorthands, rules, builder)
    return own
end

-- Flows ----------------------------------------------------------------------------------------------------------------

-- A flow that its unit steps, with the parameters that every act uses; `family` adds those of a kind of unit.
function acts.flow(description, family)
    family = family or {}
    return flow.build(description, merge(family, {
        timing = 'NONE',
        bools = concat({ 'IsActionEnd', 'IsActionAbort', 'IsTimeout', 'IsDead' }, family.bools),
    }))
end

-- Physics --------------------------------------------------------------------------------------------------------------

-- physics{ SpeedXZ = 0.4, Friction = 0.01 }: the named values are switched on.
function acts.physics(values)
    local result = {}
    for name, value in pairs(values) do result[name] = { Toggle = true, Value = value } end
    return result
end

-- Presentation rows ----------------------------------------------------------------------------------------------------

-- An effect that follows its unit and stops with the act.
function acts.vfx(name, frame, fields)
    return merge({ VfxName = given('effect', name), StartFrame = frame, PlaceType = 'ATTACH_UNIT', StopType = 'STOP' }, fields)
end

-- An effect that is left where the unit stood and plays to its end.
function acts.burst(name, frame, fields)
    return merge({ VfxName = given('effect', name), StartFrame = frame, PlaceType = 'PLACE_ON_UNIT_POS', StopType = 'KEEP' }, fields)
end

function acts.sound(name, frame) return { SEName = given('sound', name), StartFrame = frame } end

-- A sound that each character names for itself in its sound table.
function acts.voice(alias, frame) return { SEName = alias, StartFrame = frame, CallType = 'ALIAS_NAME' } end

function acts.quake(amplitude, frames, fields) return merge({ Amplitude = amplitude, Frame = frames }, fields) end

function acts.camera(state, fields) return merge({ CameraFsmState = state }, fields) end

-- spawn(setup, { Delay = 10, Joint = 'R_Hand', Position = { 0, 0, 1 }, CreateType = 'ON_HIT' })
function acts.spawn(setup, fields) return merge({ ShlSetup = setup }, fields) end

-- Attacks --------------------------------------------------------------------------------------------------------------

local attack_kinds = {
    slash = { small = 'SLASH_S', large = 'SLASH_L' },
    pierce = { small = 'SPEAR_S', large = 'SPEAR_L' },
    blunt = { small = 'NONE', large = 'NONE' },
}
local magic = { small = 'MAGIC_S', large = 'MAGIC_L' }

local attack_weights = {
    s = { HitStopTimer = 3, Blow = 30, BossBlow = 10, VfxSpark = 'SPARK_S' },
    m = { HitStopTimer = 5, Blow = 60, BossBlow = 25, VfxSpark = 'SPARK_M', Quake = acts.quake(0.08, 10) },
    l = {
        HitStopTimer = 8, Blow = 100, BossBlow = 50, VfxSpark = 'SPARK_L', VfxHitBase = 'BASE_HIT_L',
        Quake = acts.quake(0.18, 16),
    },
}

-- attack{ kind = 'slash', weight = 'm', SkillId = 'ENEMY_SKILL01', AttackRate = 120 }
-- `kind` (slash, pierce, blunt, or fire, water, wood, light, dark) and `weight` (s, m, l) choose look, sound and force.
local ATTACK = fields.optional {
    kind = { 'text', values = { 'slash', 'pierce', 'blunt', 'fire', 'water', 'wood', 'light', 'dark' } },
    weight = { 'text', values = { 's', 'm', 'l' } },
}
function acts.attack(description)
    local own = check_shorthands(description, ATTACK, 'an attack', 'acts.attack')
    local kind, weight = description.kind or 'slash', description.weight or 'm'
    local looks = attack_kinds[kind] or magic
    return obj('AttackParam', merge(attack_weights[weight], {
        VfxHit = weight == 'l' and looks.large or looks.small,
        VfxElementHit = looks == magic and kind:upper() or nil,
        SeName = 'hit_' .. kind .. '_' .. weight,
    }, own))
end

-- Collision ------------------------------------------------------------------------------------------------------------

local attributes = { attack = 1, damage = 2, push = 4, buff = 8, debuff = 16, kantsu_check = 32, rebound = 64, go_through = 128 }

-- Offsets are in the unit's own axes; a number stands for that far ahead.
local function offset_of(offset) return type(offset) == 'number' and { 0, 0, offset } or offset end

function acts.sphere(radius, offset, fields) return merge({ Radius = radius, Offset0 = offset_of(offset) }, fields) end

function acts.capsule(radius, from, to, fields)
    return merge({ Type = 'CAPSULE', Radius = radius, Offset0 = offset_of(from), Offset1 = offset_of(to) }, fields)
end

-- shape('damage push', primitive, ...)
function acts.shape(attribute_names, ...)
    local bits = 0
    for name in attribute_names:gmatch('%S+') do
        bits = bits | (attributes[name] or fail(("there is no shape attribute '%s'%s"):format(name, fields.suggestion(name, attributes))))
    end
    return obj('CollisionShapeAsset') { Attr = bits, List = { ... } }
end

-- A clip: the shape is live from frame `first` to `last`, or always when no frames are given.
function acts.clip(shape, attack, first, last, fields)
    return merge({ CollisionShape = shape, AttackParam = attack, StartFrame = first, EndFrame = last, Always = not first }, fields)
end

-- The clip of a round body that takes hits and pushes; further primitives, such as weak points, may follow.
function acts.body(radius, ...)
    return acts.clip(acts.shape('damage push', acts.sphere(radius, nil, { Main = true }), ...))
end

function acts.strike(attack, primitive, first, last, fields)
    return acts.clip(acts.shape('attack', primitive), attack, first, last, fields)
end

function acts.buff(attack, primitive, first, last) return acts.clip(acts.shape('buff', primitive), attack, first, last) end

function acts.collision(clips) return obj('CollisionSequence') { List = clips } end

-- Acts -----------------------------------------------------------------------------------------------------------------

-- motion{ 'atk', collision = { clips }, vfx = { rows }, se = { rows }, quake = { rows }, frame = 0, keep = true,
-- keeps_hits = true }
-- With `keep`, a motion that is already playing goes on instead of starting over. With `keeps_hits`, its collision
-- goes on with the hits of the motion before it: a unit that the same strike has already hit is not hit again.
local MOTION = fields.optional {
    { 'text', optional = false }, frame = 'number', keep = 'flag', keeps_hits = 'flag', collision = 'list', vfx = 'list',
    se = 'list', quake = 'list',
}
function acts.motion(description)
    if type(description) == 'string' then description = { description } end
    local own = check_shorthands(description, MOTION, ('the motion %s'):format(tostring(description[1])), 'acts.motion')
    sequences.gather(description[1], description.se)
    -- The motion is looked up in every motion list that the pack makes, and an enemy family holds its acts' motions to
    -- its own list as well (given_within). A hero's act cannot be held to one list: a skill is packed in a bundle of its
    -- own and plays on whichever hero holds it, whose list the battle puts together and may swap for another.
    local motion = { Frame = description.frame, SkipSameMotion = description.keep }
    motion.MotionName = given('motion', description[1], nil, motion)
    return merge({
        Motion = motion,
        CollisionSequence = description.collision
            and (description.keeps_hits and obj('CollisionSequence') { List = description.collision, KeepUID = true } or acts.collision(description.collision)),
        Vfx = description.vfx,
        SE = description.se,
        Quake = description.quake,
    }, own)
end

-- act('ActName', { motion = ..., motions = { up to four }, physics = { ... }, Timeout = 60 }): a character state's data.
local ACT = fields.optional {
    motion = 'any', physics = 'table',
    motions = { 'list', say = 'a list of at most four motions', check = function(list) return #list > 4 and 'it has more' or nil end },
}
function acts.act(class, description)
    description = description or {}
    local own = check_shorthands(description, ACT, ('the act %s'):format(tostring(class)), 'acts.act')
    local param = { ActionPhysicsParam = description.physics and acts.physics(description.physics) }
    for index, motion in ipairs(description.motions or { description.motion }) do
        param['Motion' .. index - 1] = acts.motion(motion)
    end
    param = merge(param, own)
    return obj('FsmComponentActionState') { ActionName = class, ActParam = next(param) and param or nil }
end

-- shell_act('ShlActName', { collision = { clips }, physics = { ... }, ActionVfx = { rows } }): a shell state's data.
local SHELL_ACT = fields.optional { collision = 'list', physics = 'table' }
function acts.shell_act(class, description)
    description = description or {}
    local own = check_shorthands(description, SHELL_ACT, ('the shell act %s'):format(tostring(class)), 'acts.shell_act')
    local param = merge({
        ActionPhysicsParam = description.physics and acts.physics(description.physics),
        CollisionSequence = description.collision and acts.collision(description.collision),
    }, own)
    return obj('FsmComponentShlState') { ActionName = class, ShlParam = next(param) and param or nil }
end

return acts
