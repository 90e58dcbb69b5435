-- The archer's shots: straight arrows that glance off walls, lobbed arrows, fans, volleys and a held great bow.
local acts = require('battle.acts')
local flow = require('flow')
local melee = require('battle.melee_skills')
local shells = require('battle.shells')
local skills = require('battle.skills')

local state, to, act, shell_act = flow.state, flow.to, acts.act, acts.shell_act
local blow, motion = melee.blow, melee.motion

local SHOT, MULTI_SHOT, CHOU_DO_KYUU, EAGLE_ARROW, STUN_SHOT, FIRE_ARROW, SPIRAL_SHOCK = 6000, 6001, 6002, 6003, 6004, 6005, 6007
local GATLING_SHOT, THOUSANDS_SHADOW, HELIX, REVERSE_SHOT, WIDE_FIRE, FIRE_CANNON, GUILTY_PAIN, ACCEL_ARROW = 6006, 6008, 6009, 6011, 6012, 6013, 6014, 6015
local FIRE, WOOD, LIGHT, DARK = 1, 3, 4, 5
local THUNDER_STUN = 60
local RELEASE = 13 -- The frame of the shooting motion at which the string lets go.
local ARROW_RADIUS = 0.35

-- An arrow in flight: it rebounds from `rebounds` walls, then dies at the next; unless it `pierce`s, the first unit
-- that it strikes stops it.
--   attack; optional: act, class, rebounds, speed, radius, vfx, end_vfx, pierce, frames, fields, bools
local function arrow(shot)
    local radius = shot.radius or ARROW_RADIUS
    return shells.setup({
        state('Fly') {
            shell_act(shot.act or 'ShlActArrow', merge({
                physics = { SpeedXZ = shot.speed or 0.6 },
                collision = { acts.strike(merge({ VfxArrowStick = true, Range = 'LONG' }, shot.attack), acts.sphere(radius)) },
                ActionVfx = { acts.vfx(shot.vfx or 'efp_flyingarrow_00') }, SE = { acts.sound('se_arrow') },
                Timeout = shot.frames or 240, int0 = shot.rebounds or 0,
            }, shot.fields)),
            not shot.pierce and to('Die', 'IsHit'), to('Die', 'IsLimit'), to('Die', 'IsActionEnd'), to('Die', 'IsTimeout'),
        },
        shells.die { physics = { SpeedXZ = 0 }, ActionVfx = shot.end_vfx and { acts.burst(shot.end_vfx) } or nil },
        bools = shot.bools,
    }, { ClassName = shot.class or 'ShlArrow', BgCollisionSize = radius })
end

local function loosed(shell, fields) return acts.spawn(shell, merge({ Delay = RELEASE, Position = { 0, 0, 0.7 } }, fields)) end

-- A state that aims along the flick and looses its `shells` during the shooting motion.
local function shot_state(name, class, shells_list, fields)
    return state(name) {
        act(class, merge({
            motion = motion('shoot', nil, { se = { acts.sound('se_swing_s', RELEASE) } }),
            TurnTo = 'INPUT_DIR', physics = { SpeedXZ = 0 }, ActionType = 'ATTACK', Shl = shells_list, Camera = { acts.camera('FocusAll') },
        }, fields)),
        to('End', 'IsMotionEnd'),
    }
end

local function fan(shell, angles, fields)
    return map(angles, function(angle) return loosed(shell, merge({ Rotation = { 0, angle, 0 } }, fields)) end)
end

-- Shot -----------------------------------------------------------------------------------------------------------------

-- A strong arrow that glances off two walls; while the archer is brave it strikes harder and stops at the wall after
-- a hit.
local shot_blow = blow(SHOT, 'pierce', 'm', 100)
local shot_arrow = arrow {
    act = 'ShlActShot', attack = shot_blow, rebounds = 2, bools = { 'IsBrave' },
    fields = { CollisionSequencePool = { acts.collision { acts.strike(blow(SHOT, 'pierce', 'l', 140, { VfxArrowStick = true, Range = 'LONG' }), acts.sphere(0.5)) } } },
}
skills.define {
    id = SHOT, name = 'ショット', description = '壁で二度はね返る鋭い矢を放つ。', emoji = '🏹', mana = 1, power = 160, range = 18,
    flow = { shot_state('Start', nil, { loosed(shot_arrow) }) },
}

-- Multi Shot -----------------------------------------------------------------------------------------------------------

-- Three arrows in a fan that each glance off a wall; the legendary volley strikes once on each leg of its flight.
local multi_blow = blow(MULTI_SHOT, 'pierce', 'm', 45)
local multi_arrow = arrow { attack = multi_blow, rebounds = 1 }
local multi_arrow_legend = arrow { act = 'ShlActMultiArrowLege1', attack = multi_blow, rebounds = 2, pierce = true }
local MULTI_FAN = { -14, 0, 14 }
skills.define {
    id = MULTI_SHOT, name = 'マルチショット', description = '扇状に三本の矢を放つ。\n矢は壁で一度はね返る。', emoji = '🎯', mana = 2, power = 180, range = 16,
    flow = {
        state('Start') {
            act(nil, { motion = motion('charge_s'), TurnTo = 'INPUT_DIR', physics = { SpeedXZ = 0 } }),
            to('Legend', 'IsMotionEnd', 'Effect1'), to('Volley', 'IsMotionEnd'),
        },
        shot_state('Volley', nil, fan(multi_arrow, MULTI_FAN)),
        shot_state('Legend', nil, fan(multi_arrow_legend, MULTI_FAN)),
    },
}

-- Chou Do Kyuu ---------------------------------------------------------------------------------------------------------

-- The great bow is drawn for a while under a darkened sky, then looses one arrow that goes through everything, each
-- once; at every unit it goes through its reach widens for a moment. The legendary arrow stays lodged in the wall it meets,
-- glowing for a while.
local GREAT_BOW_HOLD = 60
local GREAT_RADIUS, GREAT_SPEED, LODGED = 0.9, 0.9, 60
local great_blow = blow(CHOU_DO_KYUU, 'light', 'l', 100, { HitDir = 'BLOW_FORWARD', Orientation = 'WIDE', VfxArrowStick = true, Range = 'LONG' })
local function great_flight(class, clips)
    return shell_act(class, {
        physics = { SpeedXZ = GREAT_SPEED }, collision = clips, Timeout = 240,
        ActionVfx = { acts.vfx('efp_bow01_23'), acts.vfx('efp_flyingarrow_00') }, SE = { acts.sound('se_arrow') },
    })
end
local great_arrow = shells.setup({
    state('Fly') {
        great_flight('ShlActChoDoKyu', { acts.strike(great_blow, acts.sphere(GREAT_RADIUS)) }),
        to('Pierce', 'IsHit'), to('Lodged', 'IsHitScr', 'Effect1'), to('Die', 'IsHitScr'), to('Die', 'IsTimeout'),
    },
    state('Pierce') {
        great_flight('ShlActChoDoKyuuHit', { acts.strike(great_blow, acts.sphere(GREAT_RADIUS)), acts.strike(great_blow, acts.sphere(2 * GREAT_RADIUS), 0, 3) }),
        to('Lodged', 'IsHitScr', 'Effect1'), to('Die', 'IsHitScr'), to('Die', 'IsTimeout'),
    },
    state('Lodged') {
        shell_act('ShlActChoDoKyuuHitScrLege', {
            Busy = false, float0 = LODGED, Timeout = LODGED + 20, physics = { SpeedXZ = 0 },
            BodyVfx = { acts.vfx('efp_bow01_23') }, SE = { acts.sound('hit_arrow_wall_02') }, Quake = { acts.quake(0.2, 12) },
        }),
        to('Die', 'IsTimeout'),
    },
    shells.die { physics = { SpeedXZ = 0 }, ActionVfx = { acts.burst('efp_blast_light') } },
    bools = { 'Effect1' }, ints = { EffectId1 = CHOU_DO_KYUU * 10 + 1 },
}, { ClassName = 'ShlChouDoKyuu', BgCollisionSize = GREAT_RADIUS })
skills.define {
    id = CHOU_DO_KYUU, name = '超弩級', description = '力をためて巨大な矢を放ち、\n直線上の敵をすべて貫く。', emoji = '🌠', element = LIGHT, mana = 3, power = 320, range = 22,
    effects = { 'efp_wallrefrect_00' },
    flow = {
        state('Start') {
            act('PlActChouDoKyu', {
                motions = {
                    motion('charge_s', nil, { vfx = { acts.vfx('efp_cast_light') }, se = { acts.sound('se_cast') } }),
                    motion('aim_l', nil, { vfx = { acts.vfx('efp_bow01_27') } }),
                    motion('shoot', nil, { se = { acts.sound('se_swing_l', RELEASE) } }),
                },
                TurnTo = 'INPUT_DIR', physics = { SpeedXZ = 0 }, ActionType = 'ATTACK', Timeout = GREAT_BOW_HOLD,
                Shl = { loosed(great_arrow, { Delay = GREAT_BOW_HOLD + RELEASE }) },
                Camera = { acts.camera('FocusAll') }, BgColor = { { In = 10, Keep = 70, Out = 20 } },
            }),
            to('Wait', 'IsActionEnd'),
        },
        state('Wait') { act('PlActChouDoKyuWait', { motion = motion('fw', nil, { keep = true }), Timeout = 240 }), to('End', 'IsActionEnd'), to('End', 'IsTimeout') },
    },
}

-- Eagle Arrow ----------------------------------------------------------------------------------------------------------

-- Arrows that swing out wide and dive onto the enemies ahead; the legendary ones all take the same and fly on.
local eagle_arrow = shells.setup({
    state('Fly') {
        shell_act('ShlActEagleArrowMove', {
            physics = { SpeedXZ = 0.5 }, TurnTo = 'VELOCITY', Timeout = 200,
            collision = { acts.strike(blow(EAGLE_ARROW, 'pierce', 'm', 40, { Range = 'LONG', VfxArrowStick = true }), acts.sphere(ARROW_RADIUS)) },
            ActionVfx = { acts.vfx('efp_flyingarrow_00'), acts.vfx('efp_bow01_23') }, SE = { acts.sound('se_arrow') },
        }),
        to('Die', 'IsActionEnd'), to('Die', 'IsTimeout'),
    },
    shells.die(),
    bools = { 'Effect1' }, ints = { EffectId1 = EAGLE_ARROW * 10 + 1 },
}, { ClassName = 'ShlArrow', BgCollisionSize = ARROW_RADIUS })
skills.define {
    id = EAGLE_ARROW, name = 'イーグルアロー', description = '大きく弧を描いて飛び、\n前方の敵に襲いかかる矢を三本放つ。', emoji = '🦅', mana = 2, power = 200, range = 18,
    flow = {
        state('Start') {
            act('PlActEagleArrow', {
                motions = { motion('shoot', nil, { se = { acts.sound('se_swing_s', RELEASE) } }), motion('fw') },
                TurnTo = 'INPUT_DIR', physics = { SpeedXZ = 0 }, ActionType = 'ATTACK', Timeout = 60,
                Shl = fan(eagle_arrow, { -60, 0, 60 }), Camera = { acts.camera('FocusAll') },
            }),
            to('End', 'IsTimeout'),
        },
    },
}

-- Stun Shot ------------------------------------------------------------------------------------------------------------

-- An arrow lobbed high over whoever stands between: it strikes only where it comes down, and stuns.
local stun_arrow = shells.setup({
    state('Fly') {
        shell_act('ShlActArchArrowMove', {
            Timeout = 240, TurnTo = 'NONE',
            CollisionSequencePool = { acts.collision { acts.strike(blow(STUN_SHOT, 'pierce', 'm', 100, { Range = 'LONG', StunValue = 60, HitDir = 'BLOW_SPREAD' }), acts.sphere(0.8)) } },
        }),
        to('Die', 'IsHit'), to('Die', 'IsActionEnd'), to('Die', 'IsTimeout'),
    },
    shells.die { ActionVfx = { acts.burst('efp_stun_00') }, SE = { acts.sound('hit_arrow_wall_02') } },
}, { ClassName = 'ShlArchArrow', BgCollisionSize = ARROW_RADIUS })
skills.define {
    id = STUN_SHOT, name = 'スタンショット', description = '山なりに矢を射かけ、\n落ちた先の敵をしびれさせる。', emoji = '💫', mana = 1, power = 140, range = 8,
    flow = { shot_state('Start', nil, { loosed(stun_arrow) }, { motion = motion('shoot_up', nil, { se = { acts.sound('se_swing_s', RELEASE) } }) }) },
}

-- Fire Arrow -----------------------------------------------------------------------------------------------------------

-- Three burning arrows lobbed in a fan; those that miss stand in the ground as burning stakes until the archer's next
-- turn. With the legendary effect the centre arrow raises two fire storms that circle it.
local fire_storm = shells.setup({
    state('Circle') {
        shell_act('ShlActFireArrowStorm', {
            collision = { acts.strike(blow(FIRE_ARROW, 'fire', 's', 15, { MultiHit = 6, Blow = 10, BurningValue = 20, Range = 'LONG' }), acts.sphere(1)) },
            float0 = 120, float1 = 0.02, float2 = 2.6, ActionVfx = { acts.vfx('efp_ball_fire'), acts.vfx('efp_rush_fire') }, SE = { acts.sound('se_fire') },
        }),
        to('Die', 'IsActionEnd'),
    },
    shells.die { ActionVfx = { acts.burst('efp_blast_fire') } },
})
local fire_blow = blow(FIRE_ARROW, 'fire', 'm', 50, { Range = 'LONG', BurningValue = 40, HitDir = 'BLOW_SPREAD' })
local fire_arrow = shells.setup({
    state('Fly') {
        shell_act('ShlActFireArrowMove', {
            Timeout = 240, TurnTo = 'NONE', CollisionSequencePool = { acts.collision { acts.strike(fire_blow, acts.sphere(0.8)) } },
            Shl = { acts.spawn(fire_storm, { CreateType = 'NEVER' }) },
        }),
        to('Die', 'IsHit'), to('Wait', 'IsActionEnd'), to('Die', 'IsTimeout'),
    },
    state('Wait') {
        shell_act('ShlActFireArrowWait', { Busy = false, collision = { acts.strike(fire_blow, acts.sphere(0.6)) }, ActionVfx = { acts.vfx('efp_firelite_00') } }),
        to('Die', 'IsHit'), to('Die', 'IsActionEnd'),
    },
    shells.die { ActionVfx = { acts.burst('efp_blast_fire') } },
    bools = { 'Effect1' }, ints = { EffectId1 = FIRE_ARROW * 10 + 1 },
}, { ClassName = 'ShlFireArrow', BgCollisionSize = ARROW_RADIUS })
skills.define {
    id = FIRE_ARROW, name = 'ファイアアロー', description = '燃える矢を三本射かける。\n外れた矢は地面で燃え続ける。', emoji = '🔥', element = FIRE, mana = 2, power = 210, range = 9,
    effects = { 'efp_arrow_10', 'efp_bow01_24', 'efp_shadowfix_00' },
    flow = {
        shot_state('Start', nil, map({ 0, 1, 2 }, function(side) return loosed(fire_arrow, { IntParam = { side } }) end),
            { motion = motion('shoot_up', nil, { se = { acts.sound('se_swing_s', RELEASE) } }) }),
    },
}

-- Gatling Shot ---------------------------------------------------------------------------------------------------------

-- Ten rapid arrows, the last one heavier; the legendary ones drag whoever they strike along for a moment.
local gatling_blow = merge(blow(GATLING_SHOT, 'pierce', 's', 14, { HitStopTimer = 1 }), { VfxArrowStick = true, Range = 'LONG' })
local function gatling_flight(class, attack, radius)
    return shell_act(class, {
        physics = { SpeedXZ = 0.8 }, Timeout = 120, int0 = 0,
        collision = { acts.strike(attack, acts.sphere(radius)) }, ActionVfx = { acts.vfx('efp_flyingarrow_00') },
    })
end
local gatling_arrow = shells.setup({
    state('Fork') {
        shell_act('ShlActGatlingShotFork', { physics = { SpeedXZ = 0.8 } }),
        to('Finish', 'IsActionEnd', 'IsFinish'), to('Legend', 'IsActionEnd', 'Effect1'), to('Fly', 'IsActionEnd'),
    },
    state('Fly') { gatling_flight('ShlActArrow', gatling_blow, ARROW_RADIUS), to('Die', 'IsHit'), to('Die', 'IsLimit'), to('Die', 'IsTimeout') },
    state('Legend') { gatling_flight('ShlActGatlingShotLege1', gatling_blow, ARROW_RADIUS), to('Die', 'IsHit'), to('Die', 'IsLimit'), to('Die', 'IsTimeout') },
    state('Finish') {
        gatling_flight('ShlActArrow', merge(blow(GATLING_SHOT, 'pierce', 'l', 60), { VfxArrowStick = true, Range = 'LONG' }), 0.6),
        to('Die', 'IsHit'), to('Die', 'IsLimit'), to('Die', 'IsTimeout'),
    },
    shells.die { physics = { SpeedXZ = 0 } },
    bools = { 'IsFinish', 'Effect1' }, ints = { EffectId1 = GATLING_SHOT * 10 + 1 },
}, { ClassName = 'ShlRensha', BgCollisionSize = ARROW_RADIUS })
local GATLING_ARROWS = 10
local gatling = {}
for index = 1, GATLING_ARROWS do
    gatling[index] = loosed(gatling_arrow, {
        Delay = RELEASE + 3 * (index - 1), Rotation = { 0, ((index * 7) % 11 - 5) * 1.5, 0 }, IntParam = { index == GATLING_ARROWS and 1 or 0 },
    })
end
skills.define {
    id = GATLING_SHOT, name = 'ガトリングショット', description = '目にも止まらぬ速さで\n十本の矢を連射する。', emoji = '🌧️', mana = 2, power = 200, range = 16,
    effects = { 'efp_bow01_27' }, -- the flash at the bow with each arrow
    flow = {
        state('Start') {
            act('PlActGatlingShot', {
                motion = motion('gatling', nil, { se = map(gatling, function(spawn) return acts.sound('se_arrow', spawn.Delay) end) }),
                TurnTo = 'INPUT_DIR', physics = { SpeedXZ = 0 }, ActionType = 'ATTACK', Timeout = RELEASE + 3 * GATLING_ARROWS + 10,
                Shl = gatling, Camera = { acts.camera('FocusAll') },
            }),
            to('End', 'IsTimeout'),
        },
    },
}

-- Helix ----------------------------------------------------------------------------------------------------------------

-- Arrows from all round the archer, two a frame, each turned further: a spiral that sweeps the whole arena.
local HELIX_FRAMES = 16
local helix_arrow = arrow { attack = blow(HELIX, 'pierce', 's', 8, { HitStopTimer = 1, Blow = 20 }), speed = 0.3, frames = 90 }
skills.define {
    id = HELIX, name = 'ヘリックス', description = '回りながら全方位に矢を放ち、\n周りの敵をまとめて射抜く。', emoji = '🌀', element = WOOD, mana = 3, power = 260, range = 8,
    flow = {
        state('Start') {
            act('PlActHelix', {
                motion = motion('spin', nil, { vfx = { acts.vfx('efp_bow01_23') }, se = { acts.sound('se_swing_l') } }),
                TurnTo = 'INPUT_DIR', physics = { SpeedXZ = 0 }, ActionType = 'ATTACK', Timeout = HELIX_FRAMES,
                Shl = { acts.spawn(helix_arrow, { CreateType = 'NEVER' }) }, Camera = { acts.camera('FocusAll') },
            }),
            to('Finish', 'IsTimeout'),
        },
        state('Finish') { act(nil, { motion = motion('spin', nil, { frame = HELIX_FRAMES }) }), to('End', 'IsMotionEnd') },
    },
}

-- Reverse Shot ---------------------------------------------------------------------------------------------------------

-- The archer leaps back from the flick and shoots along it an arrow that grows with every wall it glances off.
local reverse_arrow = shells.setup({
    state('Fly') {
        shell_act('ShlActReflectArrow', {
            physics = { SpeedXZ = 0.55 }, Timeout = 300, int0 = 3, float0 = 0.3,
            collision = { acts.strike(blow(REVERSE_SHOT, 'pierce', 'm', 60, { Range = 'LONG', VfxArrowStick = true }), acts.sphere(0.45)) },
            SE = { acts.sound('se_arrow') },
        }),
        to('Die', 'IsHit'), to('Die', 'IsLimit'), to('Die', 'IsTimeout'),
    },
    shells.die { physics = { SpeedXZ = 0 }, ActionVfx = { acts.burst('efp_hit_22') } },
}, { ClassName = 'ShlArrow', BgCollisionSize = 0.45 })
skills.define {
    id = REVERSE_SHOT, name = 'リバースショット', description = '飛びのきながら矢を放つ。\n矢は壁ではね返るたびに強くなる。', emoji = '↩️', mana = 2, power = 220, range = 16,
    -- The arrow's look in flight, and the mark of the legendary shot's overlooked archer.
    effects = { 'efp_arrow3d_00', 'efp_legreverseshot_00' },
    flow = {
        state('Start') {
            act('PlActReverseShot', {
                motion = motion('jump', nil, { se = { acts.sound('se_swing_s', 8) } }),
                TurnTo = 'INPUT_DIR', physics = { SpeedXZ = -0.25, Friction = 0.012 }, ActionType = 'ATTACK',
                Shl = { loosed(reverse_arrow, { Delay = 10 }) }, Camera = { acts.camera('FocusAll') },
            }),
            to('End', 'IsMotionEnd'),
        },
    },
}

-- Wide Fire ------------------------------------------------------------------------------------------------------------

local wide_arrow = arrow { attack = blow(WIDE_FIRE, 'fire', 'm', 35, { BurningValue = 30 }), vfx = 'efp_bow01_24', end_vfx = 'efp_blast_fire', speed = 0.5, frames = 120 }
skills.define {
    id = WIDE_FIRE, name = 'ワイドファイア', description = '前方に大きく広がる\n五本の火矢を放つ。', emoji = '🎆', element = FIRE, mana = 2, power = 190, range = 12,
    flow = { shot_state('Start', nil, fan(wide_arrow, { -36, -18, 0, 18, 36 })) },
}

-- Fire Cannon ----------------------------------------------------------------------------------------------------------

-- A heavy fire bolt, as fast as the flick is strong, that bursts where it strikes or meets the wall.
local cannon_burst = shells.blast {
    attack = blow(FIRE_CANNON, 'fire', 'l', 70, { Range = 'LONG', BurningValue = 50, HitDir = 'BLOW_SPREAD', Orientation = 'WIDE' }),
    radius = 2.4, vfx = 'efp_em023_burst_fire', sound = 'se_explosion', quake = acts.quake(0.2, 16),
}
local cannon = shells.setup({
    state('Fly') {
        shell_act('ShlActFlick', {
            physics = { SpeedXZ = 0.5 }, Timeout = 200,
            collision = { acts.strike(blow(FIRE_CANNON, 'fire', 'm', 30, { Range = 'LONG' }), acts.sphere(0.7)) },
            ActionVfx = { acts.vfx('efp_ball_fire'), acts.vfx('efp_bow01_24') }, SE = { acts.sound('se_fire') },
        }),
        to('Burst', 'IsHit'), to('Burst', 'IsHitScr'), to('Burst', 'IsTimeout'),
    },
    state('Burst') { shell_act(nil, { physics = { SpeedXZ = 0 }, Shl = { acts.spawn(cannon_burst, { TurnTo = 'NONE' }) }, Timeout = 2 }), to('Die', 'IsTimeout') },
    shells.die(),
}, { BgCollisionSize = 0.7 })
skills.define {
    id = FIRE_CANNON, name = 'ファイアカノン', description = '炎の大砲を撃ち出し、\n当たった所で大爆発させる。', emoji = '💥', element = FIRE, mana = 3, power = 280, range = 16,
    flow = {
        shot_state('Start', nil, { loosed(cannon) }, {
            motion = motion('shoot', nil, { vfx = { acts.vfx('efp_cast_fire') }, se = { acts.sound('se_fire', RELEASE) } }), physics = { SpeedXZ = -0.12, Friction = 0.01 },
        }),
    },
}

-- Accel Arrow ----------------------------------------------------------------------------------------------------------

-- An arrow that speeds up and grows stronger the farther it flies; at the top level it glances off one wall more.
local ACCEL_STEPS = { 'efp_flyingarrow_00', 'efp_bow01_23', 'efp_aurashot_00' }
local function accel_hit(step)
    local rates = { 60, 90, 130 }
    local pool = map({ 1, 1.2, 1.45 }, function(factor)
        return blow(ACCEL_ARROW, 'pierce', step == 3 and 'l' or 'm', math.floor(rates[step] * factor), { Range = 'LONG', VfxArrowStick = true })
    end)
    return acts.collision { acts.strike(merge(pool[1], { AttackParamPool = pool }), acts.sphere(0.4 + 0.15 * step)) }
end
local accel_arrow = shells.setup({
    state('Fly') {
        shell_act('ShlActAccelArrowMove', {
            physics = { SpeedXZ = 0.4 }, Timeout = 300,
            collision = { acts.strike(blow(ACCEL_ARROW, 'pierce', 's', 10, { Range = 'LONG', Blow = 0, NoSmash = true, HitStopTimer = 0 }), acts.sphere(0.45)) },
            ActionVfx = concat({ acts.vfx('efp_bow01_27') }, map(ACCEL_STEPS, function(name) return acts.vfx(name, nil, { CreateType = 'NEVER' }) end)),
            SE = { acts.sound('se_arrow') },
        }),
        to('Hit', 'IsHit'), to('Die', 'IsLimit'), to('Die', 'IsTimeout'),
    },
    state('Hit') {
        shell_act('ShlActAccelArrowHit', { physics = { SpeedXZ = 0 }, CollisionSequencePool = map({ 1, 2, 3 }, accel_hit), Timeout = 4, ActionVfx = { acts.burst('efp_hit_23') } }),
        to('Die', 'IsTimeout'),
    },
    shells.die(),
    ints = { 'Step' },
}, { ClassName = 'ShlAccelArrow', BgCollisionSize = 0.45 })
skills.define {
    id = ACCEL_ARROW, name = 'アクセルアロー', description = '飛ぶほど速く強くなる矢を放つ。', emoji = '⚡', mana = 2, power = 230, range = 20,
    adjust = obj('Skill6015AjustParam') { powerUpStepDistance = { 25, 55, 90 }, speedStepRate = { 1, 1.5, 2.1 }, reflectNum = 1, addRefrectNumForLv3 = 1 },
    effects = ACCEL_STEPS,
    flow = { shot_state('Start', nil, { loosed(accel_arrow) }) },
}

-- Spiral Shock ---------------------------------------------------------------------------------------------------------

-- An arrow that trails a rope along its bounces; where it strikes, it binds and pulls the enemies around it in.
local ROPE = acts.vfx('efp_spiralshock_00', nil, { CreateType = 'NEVER' })
local rope_arrow = shells.setup({
    state('Move') {
        shell_act('ShlActSkill6007Move', {
            physics = { SpeedXZ = 0.55 }, Timeout = 240, int0 = 2, int3 = 1,
            collision = { acts.strike(blow(SPIRAL_SHOCK, 'light', 'm', 100, { Range = 'LONG', StunValue = THUNDER_STUN }), acts.sphere(ARROW_RADIUS)) },
            ActionVfx = { acts.vfx('efp_flyingarrow_00'), ROPE }, SE = { acts.sound('se_arrow') },
        }),
        to('Hit', 'IsActionEnd'), to('Die', 'IsLimit'), to('Die', 'IsTimeout'),
    },
    state('Hit') {
        shell_act('ShlActSkill6007Move', {
            physics = { SpeedXZ = 0 }, float0 = 4, float1 = 0.12, float2 = 60, Timeout = 120,
            ActionVfx = { acts.vfx('efp_tesla_00'), ROPE }, SE = { acts.sound('se_thunder') },
        }),
        to('Die', 'IsActionEnd'), to('Die', 'IsTimeout'),
    },
    shells.die { ActionVfx = { acts.burst('efp_blast_light') } },
}, { ClassName = 'ShlArrow', BgCollisionSize = ARROW_RADIUS })
skills.define {
    id = SPIRAL_SHOCK, name = 'スパイラルショック', description = '縄を引く矢を放ち、当たった敵を\nしびれさせて周りの敵を引き寄せる。', emoji = '🪢', element = LIGHT, mana = 2, power = 200, range = 16,
    effects = { 'efp_spiralshock_00' },
    flow = { shot_state('Start', 'PlActSkill6007Attack', { loosed(rope_arrow) }) },
}

-- Guilty Pain ----------------------------------------------------------------------------------------------------------

-- An arrow that glances off two walls; if it strikes, the field freezes under a dark tint, the arrow slows to a stop
-- on its target, and three finishing blows fall. Used up without a strike, the skill comes to nothing.
local FINISH_BLOWS = 3
local FINISH_START = 64 -- In the arrow's own frames, by which it stands still on its target.
local judgement = blow(GUILTY_PAIN, 'dark', 'l', 33, { AttackName = 'guilty_pain_attack', MultiHit = 10, HitDir = 'BLOW_SPREAD', Range = 'LONG' })
local guilty_arrow = shells.setup({
    state('Move') {
        shell_act('ShlActGuiltyPainMove', {
            physics = { SpeedXZ = 0.6 }, Timeout = 240, int0 = 2,
            collision = { acts.strike(blow(GUILTY_PAIN, 'pierce', 's', 1, { Range = 'LONG', Blow = 0, NoSmash = true }), acts.sphere(ARROW_RADIUS)) },
            ActionVfx = { acts.vfx('efp_flyingarrow_00'), acts.vfx('efp_ball_dark') }, SE = { acts.sound('se_arrow') },
        }),
        to('Finish', 'IsHit'), to('Die', 'IsLimit'), to('Die', 'IsTimeout'),
    },
    state('Finish') {
        shell_act('ShlActGuiltyPainFinish', {
            physics = { SpeedXZ = 0 }, float0 = 20, float1 = 0.3, float2 = 40, float3 = 0.08, int0 = FINISH_BLOWS, Timeout = 900,
            collision = { acts.strike(judgement, acts.sphere(1.4), FINISH_START, FINISH_START + 60) },
            ActionVfx = { acts.vfx('efp_stopspell_00', nil, { CreateType = 'NEVER' }), acts.vfx('efp_markercircle_10', nil, { CreateType = 'NEVER' }) },
            SE = { acts.sound('se_debuff') },
        }),
        to('Die', 'IsActionEnd'), to('Die', 'IsTimeout'),
    },
    shells.die { ActionVfx = { acts.burst('efp_blast_dark') } },
}, { ClassName = 'ShlGuiltyPain', BgCollisionSize = ARROW_RADIUS })
skills.define {
    id = GUILTY_PAIN, name = 'ギルティペイン', description = '当たった敵の時を止め、\n裁きの三連撃を叩きこむ。', emoji = '⚖️', element = DARK, mana = 3, power = 320, range = 18,
    effects = { 'efp_stopspell_00', 'efp_markercircle_10' },
    flow = {
        state('Start') {
            act('PlActGuiltyPain', {
                motions = { motion('shoot', nil, { se = { acts.sound('se_swing_s', RELEASE) } }), motion('aim_l') },
                TurnTo = 'INPUT_DIR', physics = { SpeedXZ = 0 }, ActionType = 'ATTACK', Timeout = 600,
                Shl = { loosed(guilty_arrow) }, Camera = { acts.camera('FocusAll') },
            }),
            to('Verdict', 'IsActionEnd'), to('End', 'IsActionAbort'), to('End', 'IsTimeout'),
        },
        state('Verdict') { act(nil, { motion = motion('pose'), TurnTo = 'TARGET', physics = { SpeedXZ = 0 } }), to('End', 'IsMotionEnd') },
    },
}

-- Thousands Shadow -----------------------------------------------------------------------------------------------------

-- Three shadows of the archer slide out along the flick and brake on their target, cutting what they pass; then
-- shadow arrows fall around each of them.
local shadow_cut = blow(THOUSANDS_SHADOW, 'dark', 's', 12, { MultiHit = 12, HitStopTimer = 1, Blow = 15, HitDir = 'BLOW_SPREAD', Range = 'LONG' })
local falling_shadow = shells.setup({
    state('Fall') {
        shell_act('ShlActThousandsShadowDrop', { physics = { SpeedY = -0.3 }, ActionVfx = { acts.vfx('efp_arrow3d_01') }, Timeout = 40, TurnTo = 'NONE' }),
        to('Strike', 'IsActionEnd'), to('Strike', 'IsTimeout'),
    },
    state('Strike') {
        shell_act(nil, {
            physics = { SpeedXZ = 0 }, collision = { acts.strike(blow(THOUSANDS_SHADOW, 'dark', 'm', 20, { HitDir = 'BLOW_SPREAD', Range = 'LONG' }), acts.sphere(0.9), 0, 3) },
            ActionVfx = { acts.burst('efp_hit_24') }, SE = { acts.sound('hit_arrow_wall_02') }, Timeout = 6,
        }),
        to('Die', 'IsTimeout'),
    },
    shells.die(),
}, { BgCollisionSize = 0.3 })
local FALL_PLACES = { { 0.9, 5, 0.6 }, { -0.9, 5, 0.3 }, { 0, 5, -0.9 } }
local shadow = shells.setup({
    state('Slide') {
        shell_act('ShlActThousandsShadow', {
            physics = { SpeedXZ = 0.5 }, collision = { acts.strike(shadow_cut, acts.sphere(0.7)) },
            ActionVfx = { acts.vfx('efp_airkilling_00'), acts.vfx('efp_rush_dark') }, SE = { acts.sound('se_swing_l') }, Timeout = 240, TurnTo = 'VELOCITY',
        }),
        to('Rain', 'IsActionEnd'), to('Rain', 'IsTimeout'),
    },
    state('Rain') {
        shell_act(nil, {
            physics = { SpeedXZ = 0 }, Timeout = 30, TurnTo = 'NONE',
            Shl = map(FALL_PLACES, function(place, index) return acts.spawn(falling_shadow, { Position = place, Delay = 4 * index, TurnTo = 'NONE' }) end),
        }),
        to('Die', 'IsTimeout'),
    },
    shells.die { ActionVfx = { acts.burst('efp_blast_dark') } },
}, { BgCollisionSize = 0.5 })
skills.define {
    id = THOUSANDS_SHADOW, name = 'サウザンドシャドウ', description = '三つの影を走らせて切り裂き、\n影の矢を降らせる。', emoji = '👥', element = DARK, mana = 3, power = 280, range = 14,
    effects = { 'efp_arrow3d_01' },
    flow = {
        shot_state('Start', nil, fan(shadow, { -12, 0, 12 }, { Delay = 8 }), {
            motion = motion('spin', nil, { vfx = { acts.vfx('efp_cast_dark') }, se = { acts.sound('se_swing_l', 8) } }), Camera = { acts.camera('FocusBusy') },
        }),
    },
}
