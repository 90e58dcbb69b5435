-- The fencer's skills that run on the common acts alone: elemental slashes, flying blades, waves and the blade storm.
local acts = require('battle.acts')
local flow = require('flow')
local melee = require('battle.melee_skills')
local shells = require('battle.shells')
local skills = require('battle.skills')

local state, to, act = flow.state, flow.to, acts.act
local blow, jab, motion = melee.blow, melee.jab, melee.motion

local SONIC_BLADE, FIRE_SLASH, ICE_SLASH, LEAF_SLASH, SONIC_WAVE = 1001, 1010, 1011, 1012, 1013
local BLADE_STORM, ZENSIN_ZENREI, MAGIC_BLADE = 1031, 1032, 1033
local FIRE, WATER, WOOD, LIGHT = 1, 2, 3, 4

local function swing(effect, frame, sound) return { vfx = { acts.vfx(effect, frame) }, se = { acts.sound(sound or 'se_swing_l', frame) } } end

-- A slash that runs up to the first foe and cuts it with its element; each also leaves the element's ailment.
local function element_slash(skill)
    local cut = blow(skill.id, skill.kind, 'l', 100, merge({ HitDir = 'BLOW_SPREAD' }, skill.ailment))
    skills.define {
        id = skill.id, name = skill.name, description = skill.description, emoji = skill.emoji, element = skill.element, mana = 2, power = 200, range = 14,
        flow = {
            melee.run_up('PlActMove'), melee.run_out(),
            state('Attack') {
                act(nil, {
                    motion = motion('slash', { acts.strike(cut, acts.capsule(1.6, 0.4, 2.2), 8, 18) }, {
                        vfx = { acts.vfx('efp_swing_heavy', 8), acts.burst(skill.burst, 12) }, se = { acts.sound('se_swing_l', 8) },
                    }),
                    physics = { SpeedXZ = 0 }, ActionType = 'ATTACK', Camera = { acts.camera('FocusUnit') },
                }),
                to('End', 'IsMotionEnd'),
            },
        },
    }
end

element_slash { id = FIRE_SLASH, name = 'ファイアスラッシュ', description = '駆け寄って炎の剣で斬りつけ、\n敵をやけどさせる。', emoji = '🔥', element = FIRE, kind = 'fire', burst = 'efp_blast_fire', ailment = { BurningValue = 60 } }
element_slash { id = ICE_SLASH, name = 'アイススラッシュ', description = '駆け寄って氷の剣で斬りつけ、\n敵を凍らせる。', emoji = '❄️', element = WATER, kind = 'water', burst = 'efp_blast_water', ailment = { FreezeValue = 60 } }
element_slash { id = LEAF_SLASH, name = 'リーフスラッシュ', description = '駆け寄って木の葉の剣で斬りつけ、\n敵を毒にする。', emoji = '🍃', element = WOOD, kind = 'wood', burst = 'efp_blast_wood', ailment = { PoisonValue = 60 } }

-- Sonic Blade: three crescents thrown in a fan, each flying until it meets a foe or a wall. The legendary blade is
-- drawn first: the fencer holds still while the view opens along the flick, cuts through every foe on a dash that
-- raises no dust, and throws the crescents from where it stops.
local crescent = shells.shot {
    attack = blow(SONIC_BLADE, 'slash', 'm', 60, { Range = 'LONG' }), vfx = 'efp_sonicblade_00', speed = 0.55, radius = 0.7, frames = 60, end_vfx = 'efp_swing_slash',
    act = 'ShlActThrow',
}
local drawing_cut = blow(SONIC_BLADE, 'slash', 'l', 80, { HitDir = 'BLOW_SPREAD' })
skills.define {
    id = SONIC_BLADE, name = 'ソニックブレード', description = '剣を振るって真空の刃を三つ飛ばす。', emoji = '🌙', mana = 2, power = 150, range = 20,
    flow = {
        state('Start') { to('Draw', 'Effect1'), to('Throw') },
        state('Draw') {
            act(nil, {
                motion = motion('charge_s', nil, { vfx = { acts.vfx('efp_cast_light', 0) }, se = { acts.sound('se_cast', 0) } }), TurnTo = 'INPUT_DIR',
                physics = { SpeedXZ = 0 }, ActionType = 'ATTACK', Camera = { acts.camera('Iaikiri') },
            }),
            to('Cut', 'IsMotionEnd'),
        },
        state('Cut') {
            melee.dash('PlActIaikiriMove', {
                speed = 0.7, frames = 24, vfx = { acts.vfx('efp_swing_slash') },
                clips = { acts.strike(drawing_cut, acts.capsule(1.2, 0, 1.4)) }, fields = { Camera = {} }, -- The draw's view goes on.
            }),
            to('Throw', 'IsActionEnd'),
        },
        state('Throw') {
            act(nil, {
                motion = motion('slash', nil, swing('efp_swing_slash', 8)), TurnTo = 'INPUT_DIR', physics = { SpeedXZ = 0 }, ActionType = 'ATTACK',
                Shl = {
                    acts.spawn(crescent, { Delay = 10 }), acts.spawn(crescent, { Delay = 10, Rotation = { 0, -20, 0 } }),
                    acts.spawn(crescent, { Delay = 10, Rotation = { 0, 20, 0 } }),
                },
                Camera = { acts.camera('FocusBusy') },
            }),
            to('End', 'IsMotionEnd'),
        },
    },
}

-- Sonic Wave: a wide wave that rolls forward through every foe in its way.
local wave = shells.shot {
    attack = blow(SONIC_WAVE, 'slash', 'm', 100, { Range = 'LONG', HitDir = 'BLOW_SPREAD' }), vfx = 'efp_sonicwave_00', speed = 0.35, radius = 1.3,
    frames = 90, pierce = true, sound = 'se_swing_l',
}
skills.define {
    id = SONIC_WAVE, name = 'ソニックウェーブ', description = '大きな衝撃波を放ち、\n通り道の敵をまとめて斬る。', emoji = '〰️', mana = 3, power = 210, range = 24,
    flow = {
        state('Start') {
            act(nil, {
                motion = motion('smash', nil, swing('efp_swing_heavy', 12)), TurnTo = 'INPUT_DIR', physics = { SpeedXZ = 0 }, ActionType = 'ATTACK',
                Shl = { acts.spawn(wave, { Delay = 14 }) }, Camera = { acts.camera('FocusBusy') },
            }),
            to('End', 'IsMotionEnd'),
        },
    },
}

-- Blade Storm: a storm of blades that crosses the arena; each foe that it catches takes a follow-up, a blast of fire
-- when it burns and a cross cut otherwise.
local burning_follow_up = shells.blast { attack = blow(BLADE_STORM, 'fire', 'l', 60, { HitDir = 'BLOW_SPREAD' }), radius = 1.2, vfx = 'efp_blast_fire', sound = 'se_fire' }
local follow_up = shells.blast { attack = blow(BLADE_STORM, 'slash', 'm', 35), radius = 1.2, vfx = 'efp_mirageedge_01', sound = 'se_swing_l' }
local storm = shells.setup({
    state('Move') {
        acts.shell_act('ShlActBladeStormMainMove', {
            physics = { SpeedXZ = 0.3 }, Timeout = 80,
            collision = { acts.strike(jab(BLADE_STORM, 'slash', 20, { MultiHit = 4, Range = 'LONG' }), acts.sphere(1.8), 0, 80) },
            ActionVfx = { acts.vfx('efp_bladestorm_00') }, SE = { acts.sound('se_swing_l') },
            Shl = { acts.spawn(burning_follow_up, { CreateType = 'NEVER' }), acts.spawn(follow_up, { CreateType = 'NEVER' }) },
        }),
        to('Die', 'IsTimeout'),
    },
    shells.die { physics = { SpeedXZ = 0 } },
}, { BgCollisionSize = 1 })
skills.define {
    id = BLADE_STORM, name = 'ブレードストーム', description = '刃の嵐を放ち、\n巻きこんだ敵に追い打ちをかける。', emoji = '🌪️', mana = 3, power = 260, range = 20,
    flow = {
        state('Start') {
            act(nil, {
                motion = motion('spin', nil, swing('efp_crossrevolver_00', 4)), TurnTo = 'INPUT_DIR', physics = { SpeedXZ = 0 }, ActionType = 'ATTACK',
                Shl = { acts.spawn(storm, { Delay = 12, Position = { 0, 0, 1 } }) }, Camera = { acts.camera('FocusBusy') },
            }),
            to('End', 'IsMotionEnd'),
        },
    },
}

-- Zensin Zenrei: the fencer gathers itself, unshaken, and puts everything into one charging cut.
skills.define {
    id = ZENSIN_ZENREI, name = '全身全霊', description = '力をためて突進し、\n渾身の一撃をたたきこむ。', emoji = '💥', element = LIGHT, mana = 4, power = 400, range = 16,
    flow = {
        state('Start') {
            act(nil, {
                motion = motion('charge_s', nil, { vfx = { acts.vfx('efp_cast_light', 0) }, se = { acts.sound('se_cast', 0) } }), TurnTo = 'INPUT_DIR',
                physics = { SpeedXZ = 0 }, ActionType = 'ATTACK', SuperArmor = true, Camera = { acts.camera('FocusUnit') }, BgColor = { { In = 6, Keep = 40, Out = 12 } },
            }),
            to('Charge', 'IsMotionEnd'),
        },
        state('Charge') {
            melee.dash('PlActMove', {
                speed = 0.7, frames = 24, vfx = { acts.vfx('efp_rush_light') },
                clips = { acts.strike(blow(ZENSIN_ZENREI, 'light', 'l', 100, { HitDir = 'BLOW_SPREAD' }), acts.capsule(1.2, 0, 1.4)) },
                fields = { SuperArmor = true },
            }),
            to('RunOut', 'IsActionEnd'),
        },
        melee.run_out(),
    },
}

-- Magic Blade: the fencer charges its sword with mana, and the blade's edge flies on as a bolt of light.
local bolt = shells.shot { attack = blow(MAGIC_BLADE, 'light', 'm', 70, { Range = 'LONG' }), vfx = 'efp_ball_light', speed = 0.6, radius = 0.6, frames = 60, end_vfx = 'efp_blast_light' }
skills.define {
    id = MAGIC_BLADE, name = 'マジックブレード', description = '魔力をこめた剣で斬りつけ、\nその先へ光の刃を飛ばす。', emoji = '🔮', element = LIGHT, mana = 2, power = 180, range = 14,
    flow = {
        state('Start') {
            act(nil, {
                motion = motion('slash', { acts.strike(blow(MAGIC_BLADE, 'light', 'm', 60), acts.capsule(1.4, 0.4, 2), 8, 18) }, {
                    vfx = { acts.vfx('efp_cast_light', 0), acts.vfx('efp_swing_slash', 8) }, se = { acts.sound('se_cast', 0), acts.sound('se_swing_l', 8) },
                }),
                TurnTo = 'INPUT_DIR', physics = { SpeedXZ = 0.12, Friction = 0.02 }, ActionType = 'ATTACK',
                Shl = { acts.spawn(bolt, { Delay = 12, Position = { 0, 0, 1.5 } }) }, Camera = { acts.camera('FocusBusy') },
            }),
            to('End', 'IsMotionEnd'),
        },
    },
}
