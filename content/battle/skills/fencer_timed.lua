-- The fencer's skills timed by their motions: Land Breaker, Sword Dancer, Tri Slash, Maximum Blade, Final Attack and
-- Enchant Hell Blaze.
local acts = require('battle.acts')
local flow = require('flow')
local melee = require('battle.melee_skills')
local shells = require('battle.shells')
local skills = require('battle.skills')

local state, to, act = flow.state, flow.to, acts.act
local blow, jab, motion = melee.blow, melee.jab, melee.motion

local LAND_BREAKER, SWORD_DANCER, TRY_SLASH, MAXIMUM_BLADE, FINAL_ATTACK, ENCHANT_HELL_BLAZE = 1004, 1005, 1016, 1021, 1023, 1024
local LIGHT, DARK = 4, 5
local LAND_BREAKER_BLOW = 100 -- The first frame after the slow phase.

-- Land Breaker: the fencer leaps, hangs over the ground, and splits it around where it lands.
skills.define {
    id = LAND_BREAKER, name = 'ランドブレイカー', description = '高く跳び上がり、\n大地ごと周りの敵を叩き割る。', emoji = '🪨', mana = 3, power = 280, range = 4,
    effects = { 'efp_swd01_26' },
    flow = {
        state('Start') {
            act('PlActLandBreaker', {
                motion = motion('land_breaker', { acts.strike(blow(LAND_BREAKER, 'blunt', 'l', 100, { HitDir = 'BLOW_SPREAD' }), acts.sphere(3.2, 1), LAND_BREAKER_BLOW, LAND_BREAKER_BLOW + 6) }, {
                    vfx = { acts.vfx('efp_swing_heavy', 40), acts.burst('efp_swd01_26', LAND_BREAKER_BLOW - 2, { PositionOffset = { 0, 0, 1 } }) },
                    se = { acts.sound('se_swing_l', 40), acts.sound('se_thunder', LAND_BREAKER_BLOW) },
                    quake = { acts.quake(0.3, 24, { StartFrame = LAND_BREAKER_BLOW }) },
                }),
                TurnTo = 'INPUT_DIR', physics = { SpeedXZ = 0 }, ActionType = 'ATTACK', SuperArmor = true,
                Camera = { acts.camera('FocusUnit') },
            }),
            to('End', 'IsMotionEnd'),
        },
    },
}

-- Sword Dancer: a whirling dance of cuts; nothing is smashed away until its last turn.
skills.define {
    id = SWORD_DANCER, name = 'ソードダンサー', description = '剣の舞で周りの敵を何度も斬り、\n最後に大きく吹き飛ばす。', emoji = '💃', mana = 3, power = 260, range = 2.5,
    flow = {
        state('Start') {
            act('PlActSwordDancer', {
                motion = motion('sword_dancer', {
                    acts.strike(jab(SWORD_DANCER, 'slash', 12, { MultiHit = 6 }), acts.sphere(2.4), 8, 80),
                    acts.strike(blow(SWORD_DANCER, 'slash', 'l', 40, { HitDir = 'BLOW_SPREAD' }), acts.sphere(2.4), 98, 104, { UID = 1 }),
                }, { vfx = { acts.vfx('efp_crossrevolver_00', 6), acts.burst('efp_blast_plain', 98) }, se = { acts.sound('se_swing_l', 8), acts.sound('se_swing_l', 98) } }),
                TurnTo = 'INPUT_DIR', physics = { SpeedXZ = 0 }, ActionType = 'ATTACK', Camera = { acts.camera('FocusUnit') },
            }),
            to('End', 'IsMotionEnd'),
        },
    },
}

-- Tri Slash: three lunges, the first at the foe along the flick, each next at the nearest foe not yet cut.
local HOMING_FRAMES = 14
local function lunge(name, next_state, fields)
    return state(name) {
        act('PlActTriSlashAttack', merge({
            motion = motion('slash', { acts.strike(blow(TRY_SLASH, 'slash', 'm', 34, { HitDir = 'BLOW_FORWARD', Blow = 40 }), acts.capsule(1, 0.3, 1.6), 4, 16) }, {
                vfx = { acts.vfx('efp_swing_slash', 4) }, se = { acts.sound('se_swing_l', 4) },
            }),
            physics = { SpeedXZ = 0.5, Friction = 0.02, SpeedY = 0.35 }, float0 = HOMING_FRAMES, bool1 = true, ActionType = 'ATTACK',
            Camera = { acts.camera('FocusBusy') },
        }, fields)),
        to(next_state, 'IsActionEnd'),
    }
end
skills.define {
    id = TRY_SLASH, name = 'トライスラッシュ', description = '三度踏みこんで斬りつけ、\n近くの敵へ次々に斬りかかる。', emoji = '🔱', mana = 2, power = 210, range = 14,
    flow = { lunge('Start', 'Second', { bool0 = true }), lunge('Second', 'Third'), lunge('Third', 'End') },
}

-- Maximum Blade: a strong flick brings the blade down from high above, a weak one cuts across.
skills.define {
    id = MAXIMUM_BLADE, name = 'マキシマムブレード', description = '強くはじくほど大きく振りかぶり、\n渾身の一太刀を浴びせる。', emoji = '🗡️', element = LIGHT, mana = 3, power = 300, range = 6,
    flow = {
        state('Start') {
            act('PlActMaximumBladeFork', { motion = motion('charge_s'), TurnTo = 'INPUT_DIR', physics = { SpeedXZ = 0 }, ActionType = 'ATTACK' }),
            to('High', 'IsActionEnd', 'ToHigh'), to('Low', 'IsActionEnd'),
        },
        state('High') {
            act(nil, {
                motion = motion('smash', { acts.strike(blow(MAXIMUM_BLADE, 'light', 'l', 130, { HitDir = 'BLOW_SPREAD' }), acts.capsule(1.8, 0.5, 4.5), 12, 20) }, {
                    vfx = { acts.vfx('efp_swing_heavy', 10), acts.burst('efp_blast_light', 14, { PositionOffset = { 0, 0, 2.5 } }) }, se = { acts.sound('se_thunder', 14) },
                }),
                physics = { SpeedXZ = 0.15, Friction = 0.02 }, ActionType = 'ATTACK', SuperArmor = true, Camera = { acts.camera('FocusUnit') }, BgColor = { { In = 4, Keep = 20, Out = 10 } },
            }),
            to('End', 'IsMotionEnd'),
        },
        state('Low') {
            act(nil, {
                motion = motion('slash', { acts.strike(blow(MAXIMUM_BLADE, 'light', 'm', 80), acts.capsule(1.5, 0.4, 2.8), 8, 18) }, {
                    vfx = { acts.vfx('efp_swing_heavy', 8) }, se = { acts.sound('se_swing_l', 8) },
                }),
                physics = { SpeedXZ = 0.1, Friction = 0.02 }, ActionType = 'ATTACK', Camera = { acts.camera('FocusUnit') },
            }),
            to('End', 'IsMotionEnd'),
        },
        triggers = { 'ToHigh' },
    },
}

-- Final Attack: a flurry that keeps its foe in place, then a finishing swing while the fencer stands its ground. The
-- legendary swing ends in a blast that spends the fencer's own strength: the more HP it has left, the harder the blast,
-- which strikes the foes and the fencer, and leaves the fencer with 1 HP.
local last_blast = shells.setup({
    state('Blast') {
        acts.shell_act('ShlActFinalAttackExplode', {
            TurnTo = 'NONE', Timeout = 10, BodyVfx = { acts.burst('efp_blast_fire') }, SE = { acts.sound('se_explosion') }, Quake = { acts.quake(0.3, 18) },
            collision = {
                acts.strike(blow(FINAL_ATTACK, 'fire', 'l', 80, { HitDir = 'BLOW_SPREAD' }), acts.sphere(3), 0, 4),
                acts.strike(blow(FINAL_ATTACK, 'fire', 'm', 20, { FriendHit = true, HitSelf = true, Blow = 0, NoSmash = true }), acts.sphere(3), 0, 4, { UID = 1 }),
            },
        }),
        to('Die', 'IsTimeout'),
    },
    shells.die(),
})
local function final_blow(name, blast)
    return state(name) {
        act('PlActFinalAttackLoop2', {
            motion = motion('final_blow', { acts.strike(blow(FINAL_ATTACK, 'slash', 'l', 60, { HitDir = 'BLOW_SPREAD', BlownReaction = 'ROLLING_BLOWN' }), acts.sphere(2.4, 1), 44, 50) }, {
                vfx = { acts.vfx('efp_swing_heavy', 42), acts.burst('efp_blast_plain', 46, { PositionOffset = { 0, 0, 1 } }) }, se = { acts.sound('se_thunder', 46) },
            }),
            physics = { SpeedXZ = 0 }, ActionType = 'ATTACK', SuperArmor = true, BgColor = { { In = 30, Keep = 20, Out = 10 } },
            Shl = blast and { acts.spawn(blast, { Delay = 52 }) } or nil,
        }),
        to('End', 'IsMotionEnd'),
    }
end
skills.define {
    id = FINAL_ATTACK, name = 'ファイナルアタック', description = '目にも止まらぬ連撃のあと、\nとどめの一撃をたたきこむ。', emoji = '🎆', mana = 4, power = 400, range = 14,
    flow = {
        melee.run_up('PlActMove'), melee.run_out(),
        state('Attack') {
            act('PlActFinalAttackLoop1', {
                motion = motion('final_flurry', { acts.strike(jab(FINAL_ATTACK, 'slash', 8, { MultiHit = 8 }), acts.sphere(2, 0.8), 2, 56) }, {
                    vfx = { acts.vfx('efp_crossrevolver_00', 2) }, se = { acts.sound('se_swing_l', 2) },
                }),
                physics = { SpeedXZ = 0 }, ActionType = 'ATTACK', SuperArmor = true, Camera = { acts.camera('FocusUnit') },
            }),
            to('Finish_lege', 'IsMotionEnd', 'Effect1'), to('Finish', 'IsMotionEnd'),
        },
        final_blow('Finish'), final_blow('Finish_lege', last_blast),
    },
}

-- Enchant Hell Blaze: the blade burns with black flame, and what it cuts keeps burning.
skills.define {
    id = ENCHANT_HELL_BLAZE, name = 'エンチャントヘルブレイズ', description = '黒い炎をまとった剣で斬りつけ、\n消えない炎で焼きつづける。', emoji = '🖤', element = DARK, mana = 3, power = 240, range = 14,
    flow = {
        melee.run_up('PlActMove'), melee.run_out(),
        state('Attack') {
            act('PlActSkill1024Attack', {
                motion = motion('slash', { acts.strike(blow(ENCHANT_HELL_BLAZE, 'dark', 'l', 100, { HitDir = 'BLOW_SPREAD' }), acts.capsule(1.6, 0.4, 2.2), 8, 18) }, {
                    vfx = { acts.vfx('efp_rush_dark', 0), acts.vfx('efp_swing_heavy', 8), acts.burst('efp_blast_dark', 12) }, se = { acts.sound('se_fire', 2), acts.sound('se_swing_l', 8) },
                }),
                physics = { SpeedXZ = 0 }, ActionType = 'ATTACK', Camera = { acts.camera('FocusUnit') },
            }),
            to('End', 'IsMotionEnd'),
        },
    },
}
