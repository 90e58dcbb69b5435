-- Pieces of the magician's spells: a cast in three motions under a magic circle, its release timing, and the row of a
-- spell whose strength is magic alone.
local acts = require('battle.acts')
local flow = require('flow')
local melee = require('battle.melee_skills')

local state, to = flow.state, flow.to

local casts = {}

casts.RELEASE = 4 -- Frames into the end motion at which a spell lets go.
casts.WIND_UP = 16 -- The start motion's frames, before the gathering begins.

-- Magic power alone decides a spell's strength; each blow takes its share of it.
function casts.magic_row() return { power_rate = 0, magic_flag = 1, magic_zero = 0 } end

-- A spell in three motions: it gathers for `frames` under its magic circle, then lets go of `shells`.
--   circle, frames, shells; optional: release_se, fields (further fields of the act), exits (instead of the end)
function casts.spell(name, class, cast)
    local circle = { acts.vfx(cast.circle) }
    return state(name) {
        acts.act(class or 'PlActSpell', merge({
            motions = {
                melee.motion('cast_s', nil, { vfx = circle, se = { acts.sound('se_cast') } }),
                melee.motion('cast_l', nil, { vfx = circle }),
                melee.motion('cast_e', nil, { se = cast.release_se and { acts.sound(cast.release_se) } or nil }),
            },
            float3 = cast.frames or 12, Shl = cast.shells, TurnTo = 'INPUT_DIR', physics = { SpeedXZ = 0 },
            Camera = { acts.camera('FocusAll') },
        }, cast.fields)),
        table.unpack(cast.exits or { to('End', 'IsActionEnd') }),
    }
end

-- The shells are let go of in the end motion, which starts after the wind-up and the gathering.
function casts.released(shell, frames, fields)
    return acts.spawn(shell, merge({ Delay = casts.WIND_UP + frames + casts.RELEASE, Position = { 0, 0, 0.8 } }, fields))
end

return casts
