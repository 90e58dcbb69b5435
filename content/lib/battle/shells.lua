-- Shell set-ups, and the few flows that most shells follow. Each builder gives a ShlSetup, ready for acts.spawn.
local acts = require('battle.acts')
local fields = require('fields')
local flow = require('flow')

local state, to, act = flow.state, flow.to, acts.shell_act

local shells = {}

local DEFAULT_RADIUS = 0.3
local BALL_DROP = 3 -- A buff ball lands above its target's head, and reaches down from there.

function shells.flow(description)
    return acts.flow(description, { triggers = { 'IsHit', 'IsHitScr', 'IsLimit' }, ints = { 'Level' } })
end

-- The flow of an enemy shell whose acts read the hits themselves: "IsHit" and "IsHitScr" stay set until the next
-- state's act starts.
function shells.enemy_flow(description)
    return acts.flow(description, { bools = { 'IsHit', 'IsHitScr' }, triggers = { 'IsLimit' }, ints = { 'Level' } })
end

-- An enemy shell of the common life cycle: a ShlEmCommon unless `fields` name another class.
function shells.enemy_setup(description, fields)
    return obj('ShlSetup', merge({
        FsmFlow = shells.enemy_flow(description), BgCollisionSize = DEFAULT_RADIUS, BgCollisionOfsZ = 0, ClassName = 'ShlEmCommon',
    }, fields))
end

-- The last state of a shell that is done.
function shells.die(fields) return state('Die') { act('ShlActDie', merge({ Busy = false }, fields)) } end

-- setup({ states and parameters }, { ClassName = 'ShlArrow', ... })
function shells.setup(description, fields)
    return obj('ShlSetup', merge({
        FsmFlow = shells.flow(description), BgCollisionSize = DEFAULT_RADIUS, BgCollisionOfsZ = 0,
    }, fields))
end

local function rows(build, name) return name and { build(name) } or nil end

-- The options that the shells below share.
local SHELL = {
    attack = { 'table', optional = false }, vfx = 'text', sound = 'text', end_vfx = 'text', act = 'text', class = 'text',
    fields = 'table', radius = { 'number', above = 0 }, frames = { 'number', above = 0 },
}
local REQUIRED_SPEED = { speed = { 'number', optional = false } }
local SHOT = fields.optional(merge(SHELL, REQUIRED_SPEED, { pierce = 'flag', wall_exit = 'text' }))
local ENEMY_SHOT = fields.optional(merge(SHELL, { attack = 'table', speed = 'number' }))
local ARROW = fields.optional(merge(SHOT, { speed = 'number', rebounds = { 'whole', min = 0 } }))
local BLAST = fields.optional(merge(SHELL, { radius = { 'number', above = 0, optional = false }, first = 'number', last = 'number', quake = 'any' }))
local BUFF_BALL = fields.optional { attack = { 'table', optional = false }, act = 'text', arrival = 'text', vfx = 'text', class = 'text' }

local function shot_setup(shot)
    local radius = shot.radius or DEFAULT_RADIUS
    return shells.setup({
        state('Fly') {
            act(shot.act, merge({
                physics = { SpeedXZ = shot.speed },
                collision = { acts.strike(shot.attack, acts.sphere(radius)) },
                ActionVfx = rows(acts.vfx, shot.vfx),
                SE = rows(acts.sound, shot.sound),
                Timeout = shot.frames or 180,
            }, shot.fields)),
            not shot.pierce and to('Die', 'IsHit'),
            to('Die', shot.wall_exit or 'IsHitScr'),
            to('Die', 'IsTimeout'),
        },
        shells.die { physics = { SpeedXZ = 0 }, ActionVfx = rows(acts.burst, shot.end_vfx) },
    }, { ClassName = shot.class, BgCollisionSize = radius })
end

-- A shot that flies straight until it hits a unit or a wall, or runs out of frames.
--   attack, speed; optional: vfx, radius, frames, sound, end_vfx, pierce (flies through units), act, class, fields,
--   wall_exit (the condition that ends it at a wall)
function shells.shot(shot) return shot_setup(need('a shot', shot, SHOT, 'shells.shot')) end

-- An enemy's shot on the common life cycle: it flies in 'Move' until it hits, meets a wall or runs out of frames, and
-- is killed as it enters 'Die', where `end_vfx` plays once where it died.
--   optional: attack, speed (or its act's own physics in fields), vfx, radius, frames, sound, end_vfx, act (a derivative
--   of ShlActEmCommon), class, fields
function shells.enemy_shot(shot)
    need('an enemy shot', shot, ENEMY_SHOT, 'shells.enemy_shot')
    local radius = shot.radius or DEFAULT_RADIUS
    local class = shot.act or 'ShlActEmCommon'
    return shells.enemy_setup({
        state('Move') {
            act(class, merge({
                physics = { SpeedXZ = shot.speed },
                collision = shot.attack and { acts.strike(shot.attack, acts.sphere(radius)) } or nil,
                ActionVfx = rows(acts.vfx, shot.vfx),
                SE = rows(acts.sound, shot.sound),
                Timeout = shot.frames or 180,
            }, shot.fields)),
            to('Die', 'IsActionEnd'),
            to('Die', 'IsHitScr'),
            to('Die', 'IsTimeout'),
        },
        state('Die') {
            act(class, {
                Busy = false, physics = { SpeedXZ = 0 },
                BodyVfx = shot.end_vfx and { acts.burst(shot.end_vfx, 0, { CreateType = 'NEVER' }) } or nil,
            }),
        },
    }, { ClassName = shot.class, BgCollisionSize = radius })
end

-- An arrow: a shot that rebounds from `rebounds` walls and sticks in what it hits last. The options are a shot's.
function shells.arrow(arrow)
    need('an arrow', arrow, ARROW, 'shells.arrow')
    return shot_setup(merge({
        class = 'ShlArrow', act = 'ShlActArrow', vfx = 'efp_flyingarrow_00', sound = 'se_arrow', speed = 0.6,
        wall_exit = 'IsLimit',
    }, arrow, {
        attack = merge({ VfxArrowStick = true, Range = 'LONG' }, arrow.attack),
        fields = merge({ int0 = arrow.rebounds or 0 }, arrow.fields),
    }))
end

-- A blast that stands still and hits once whatever is within `radius` from frame `first` to `last`.
--   attack, radius; optional: vfx, first, last, sound, quake, act, class, fields
function shells.blast(blast)
    need('a blast', blast, BLAST, 'shells.blast')
    local first = blast.first or 0
    local last = blast.last or first + 6
    return shells.setup({
        state('Blast') {
            act(blast.act, merge({
                collision = { acts.strike(blast.attack, acts.sphere(blast.radius), first, last) },
                BodyVfx = rows(acts.burst, blast.vfx),
                SE = rows(acts.sound, blast.sound),
                Quake = { blast.quake },
                Timeout = last + 2,
            }, blast.fields)),
            to('Die', 'IsTimeout'),
        },
        shells.die(),
    }, { ClassName = blast.class })
end

-- A ball that is lobbed at the shell's target and gives it the buff of `attack`'s skill.
--   attack; optional: act (a flight that derives from ShlActBuffFlicMove), arrival (the act that gives the buff), vfx,
--   class
function shells.buff_ball(ball)
    need('a buff ball', ball, BUFF_BALL, 'shells.buff_ball')
    return shells.setup({
        state('Fly') {
            act(ball.act or 'ShlActBuffFlicMove', { ActionVfx = rows(acts.vfx, ball.vfx), TurnTo = 'NONE' }),
            to('Buff', 'IsActionEnd'),
        },
        state('Buff') {
            act(ball.arrival or 'ShlActBuff', { collision = { acts.buff(ball.attack, acts.capsule(DEFAULT_RADIUS, 0, { 0, -BALL_DROP, 0 })) }, Timeout = 4 }),
            to('Die', 'IsHit'),
            to('Die', 'IsTimeout'),
        },
        shells.die(),
    }, { ClassName = ball.class })
end

-- The over-drive controller that rides on a caster: an aura for each of its three levels, the next one at each
-- "ToUpper", until its owner falls. An over-drive act raises the one that is there or starts this.
function shells.over_drive()
    local function level(number, next_level)
        return state('Move' .. number) {
            act(nil, { Busy = false, TurnTo = 'NONE', ActionVfx = { acts.vfx('efp_overdrive_lv' .. number) } }),
            next_level and to('Move' .. next_level, 'ToUpper') or false, to('Die', 'IsActionEnd'),
        }
    end
    return shells.setup({ level(1, 2), level(2, 3), level(3), shells.die(), triggers = { 'ToUpper' } },
        { ClassName = 'ShlOverDrive', AttachParam = { IsAttached = true, AttachType = 'OVER_DRIVE' } })
end

return shells
