-- The magician's way of casting: gather under a magic circle, then let go of the spell's shells.
local acts = require('battle.acts')
local fields = require('fields')
local flow = require('flow')
local melee = require('battle.melee_skills')

local state, to = flow.state, flow.to

local casting = {}

casting.RELEASE = 4 -- Frames into the end motion at which a spell lets go.
casting.WIND_UP = 16 -- Frames of the start motion, before the gathering begins.

-- Magic power alone decides a spell's strength; each blow takes its share of it.
function casting.magic_row() return { power_rate = 0, magic_flag = 1, magic_zero = 0 } end

-- A spell in three motions: it gathers for `frames` under its magic circle, then lets go of `shells`.
--   circle; optional: shells, frames (12), clips (further shapes of the caster while it gathers), release_se, fields
--   (further fields of the act), exits (to 'End' once the act ends)
local SPELL = fields.optional {
    circle = { 'text', optional = false }, shells = 'list', frames = { 'number', min = 0 }, clips = 'list',
    release_se = 'text', fields = 'table', exits = 'list',
}
function casting.spell(name, class, cast)
    need(('the spell %s'):format(tostring(name)), cast, SPELL, 'casting.spell')
    local circle = { acts.vfx(cast.circle) }
    return state(name) {
        acts.act(class or 'PlActSpell', merge({
            motions = {
                melee.motion('cast_s', nil, { vfx = circle, se = { acts.sound('se_cast') } }),
                melee.motion('cast_l', cast.clips, { vfx = circle }),
                melee.motion('cast_e', nil, { se = cast.release_se and { acts.sound(cast.release_se) } or nil }),
            },
            float3 = cast.frames or 12, Shl = cast.shells, TurnTo = 'INPUT_DIR', physics = { SpeedXZ = 0 },
            Camera = { acts.camera('FocusAll') },
        }, cast.fields)),
        table.unpack(cast.exits or { to('End', 'IsActionEnd') }),
    }
end

local END_MOTION = 34 -- Frames of the end motion.

-- The frames of a whole cast that gathers for `frames`.
function casting.cast_frames(frames) return casting.WIND_UP + frames + END_MOTION end

-- A shell let go of in the end motion, which starts after the wind-up and `frames` of gathering.
function casting.released(shell, frames, fields)
    return acts.spawn(shell, merge({ Delay = casting.WIND_UP + frames + casting.RELEASE, Position = { 0, 0, 0.8 } }, fields))
end

return casting
