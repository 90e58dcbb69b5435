-- The golem boss: a stone body round a glowing core whose four limbs fly off as units of their own when it is knocked
-- down, fight on their own and come back; dead limbs are blown off the body for good, and with none left, or when its
-- countdown runs out, it only lays mines and sweeps the arena with its beam.
local acts = require('battle.acts')
local bosses = require('battle.bosses')
local enemies = require('battle.enemies')
local flow = require('flow')
local golem = require('art.monsters.golem')
local shells = require('battle.em022.shells')

local state, to, act, sphere, strike = flow.state, flow.to, acts.act, acts.sphere, acts.strike
local ENDED, TIMEOUT, DONE = 'IsActionEnd', 'IsTimeout', 'IsMotionEnd'
local HARD, CHALLENGE, ALONE = 2201, 2202, 2299 -- its appear types; a limb set out alone fights from the start

-- The mine and hammer layout, in layout units: two rings round the middle of the arena.
local LAYOUT = {}
for index = 0, 7 do
    local angle = math.rad(index * 45 + 22.5)
    local radius = index % 2 == 0 and 3.2 or 1.9
    LAYOUT[#LAYOUT + 1] = { radius * math.sin(angle), radius * math.cos(angle) }
end

-- One row per way of appearing: the hard golem brings hammers down every second beam and knock-downs toughen it; the
-- challenge golem's final mode comes by countdown, its limbs fly ahead of it and it lays more mines.
local function row(fields)
    return merge({
        LimbWaitingTime = 1, LimbMovePreviously = false, LimbBreakDamage = 1000, LandMineNum = 4, LandMineNumAnger = 8,
        KnockDownDelayTurn = 1, KnockDownCount2Anger = 2, KnockDownGaugeAddRatio = 0, ForceFinalModeTurn = -1,
        DawnHammerParam = { WaitTurn = -1, AddNum = 2, MaxAddNum = 6 },
    }, fields)
end

local tuning = obj('Em022AdjustParam') {
    PersonalParam = {
        row {},
        row { AppearType = HARD, KnockDownGaugeAddRatio = 0.5, DawnHammerParam = { WaitTurn = 2, AddNum = 2, MaxAddNum = 6 } },
        row { AppearType = CHALLENGE, LimbMovePreviously = true, LandMineNum = 6, LandMineNumAnger = 8, ForceFinalModeTurn = 12, DawnHammerParam = { WaitTurn = 1, AddNum = 2, MaxAddNum = 6 } },
    },
    CommonParam = {
        KnockDownBonus = { WeakPoint = 25, WeakElement = 25, Arrow = 25, ArrowWeakPoint = 75, ArrowWeakElement = 75 },
        LimbBreakParam = { Speed = 0.1, Friction = 0.001, Angle = { 40, -40, 140, -140 } },
        LimbShrinkParam = { Speed = 0.06, Friction = 0.005, Timeout = 30 },
        LandMinePositions = LAYOUT,
        DawnHammerShlSetup = shells.hammer,
    },
}

local EFFECTS = {
    'efp_attackrange_00', 'efp_bossbackward_00', 'efp_em004downfw_00', 'efp_bossdeaddown_00',
    'efp_em022magiccircle_00', 'efp_em022magiccircle_01', 'efp_em022magiccircle_02', 'efp_em022beam_00', 'efp_em022beam_01', 'efp_em022beam_02',
    'efp_em022beamline_00', 'efp_em022beamline_01', 'efp_em022beamlanding_00', 'efp_em022thunderbreak_00', 'efp_em022breakcore_00',
    'efp_em022terapile_01', 'efp_em022terapile_02', 'efp_em022spark_00', 'efp_em022spark_01', 'efp_em022spark_02', 'efp_em022spark_03',
    'efp_em022explode_00', 'efp_em022landmine_00', 'efp_em022landmine_01', 'efp_em022landmineblast_00', 'efp_em022landmineblast_01',
    'efp_em022thorshammertarget_00', 'efp_em022thorshammer_00', 'efp_em022punchwave_00', 'efp_em022punchtrail_00', 'efp_em022thunderball_00',
}

local STATS = {
    hp = 7200, atk = 380, defence = 80, speed = 1, weight = 2400, knock_down_max = 60,
    stun_resist = 60, burning_resist = 40, freeze_resist = 40, poison_resist = 40,
}

enemies.family {
    number = 22, name = 'ガーディアンゴーレム', description = '腕と脚を飛ばして戦う石の巨人。\n手足を倒して核をむき出しにしろ。', race = 'CRUST', species = 'GOLEM',
    is_boss = true,
    stats = STATS,
    skills = { { power = 130 }, { power = 110 }, { power = 160 }, { magic = 120 }, { magic = 150 }, { power = 120 }, { magic = 50 }, { power = 70 } }, -- see `shells.skills`
    motions = merge(bosses.motions, {
        fw02 = { like = 'charge_l', frames = 60 },
        walk = { like = 'walk', frames = 48 },
        punch = { like = 'punch', frames = 56, loop = false },
        spin = { like = 'spin', frames = 30, loop = false },
        spin_l = { like = 'spin_l', frames = 40 },
        pile = { like = 'smash', frames = 70, loop = false },
        mines = { like = 'stamp', frames = 90, loop = false },
        beam_s = { like = 'raise', frames = 40, loop = false },
        beam = { like = 'breath_l', frames = 196, loop = false },
    }),
    joints = golem.joints,
    body = function(model) return acts.body(model.Radius, acts.sphere(model.Radius * 0.35, { 0, model.Height * 0.55, model.Radius * 0.5 }, { Weak = true, WeakId = 'ID01' })) end,
    flow = function(enemy) return require('battle.em022.flow')(enemy.body) end,
    setup = { Blown = 320, AdjustParam = tuning },
    effects = EFFECTS,
}

-- A limb: hidden on the body, then flying off, taking its own turns (a tumble at the nearest player) until it re-unites.
local function limb_flow(enemy)
    local ram = acts.attack { kind = 'blunt', weight = 'm', SkillId = shells.skills.limb, Blow = 60 }
    local waiting = merge(enemies.waiting, { physics = { Friction = 0.03 } })
    return enemies.flow({
        state('idle') { act('Em022LimbActIdle', merge(waiting, { motion = 'fw' })), to('dead', 'IsDead') },
        state('appear') { act('Em022LimbActAppear', { motion = 'turn', ActionType = 'SHRINK', Timeout = 60 }), to('dead', 'IsDead'), to('fw', TIMEOUT) },
        state('appear_die') { act('Em022LimbActAppearDie', { motion = 'turn', Timeout = 50 }), to('dead', TIMEOUT) },
        state('fw') { act('Em022LimbActFw', merge(waiting, { motion = { 'float', keep = true } })), to('dead', 'IsDead'), to('atk', ENDED) },
        state('down_fw') { act('Em022LimbActFw', merge(waiting, { motion = { 'fw', keep = true } })), to('dead', 'IsDead'), to('atk', ENDED) },
        state('atk') {
            act('Em022LimbActAttack', {
                motion = { 'tumble', collision = { enemy.body, strike(ram, sphere(enemy.radius + 0.3), 6, 30) }, se = { acts.sound('se_swing_m', 4) } },
                ActionType = 'ATTACK', float0 = 0.22, physics = { Friction = 0.012 },
            }),
            to('dead', 'IsDead'), to('ChangeTurn', ENDED),
        },
        state('ChangeTurn') { act('ActChangeTurn', { motion = { 'float', keep = true }, Busy = false }), to('dead', 'IsDead'), to('fw', ENDED) },
        state('dm_bound') { act('Em022LimbActShrink', { motion = 'knocked', ActionType = 'SHRINK', physics = { Friction = 0.03 } }), to('dead', 'IsDead', DONE), to('fw', DONE) },
        state('trap') { act('Em022LimbActTrap', { motion = 'knocked' }), to('dead', 'IsDead'), to('down_fw', ENDED) },
        state('freeze') { act('Em022LimbActFreeze', { motion = 'fw' }), to('dead', ENDED, 'IsDead'), to('fw', ENDED) },
        state('bigchef') { act('Em022LimbActBigchef', { motion = 'fw' }), to('fw', ENDED) },
        state('dead') { act('Em022LimbActDropItem', { motion = 'knocked', DamageCollisionOff = true }), to('dead_end', ENDED) },
        state('dead_end') { act('Em022LimbActDieEnd', merge(enemies.waiting, { motion = { 'broken', collision = {} }, DamageOff = true })) },
    }, { ints = { 'LimbType' } })
end

local LIMBS = {
    a = { row = 221, name = 'ゴーレムの右腕', bone = 'R_Arm' }, b = { row = 222, name = 'ゴーレムの左腕', bone = 'L_Arm' },
    c = { row = 223, name = 'ゴーレムの右脚', bone = 'R_Leg' }, d = { row = 224, name = 'ゴーレムの左脚', bone = 'L_Leg' },
}
for piece, limb in pairs(LIMBS) do
    enemies.family {
        number = 22, piece = piece, row_number = limb.row, skills = false, name = limb.name, title = limb.name,
        description = 'ゴーレムから飛び出した手足。\n倒すと本体に戻ったとき砕け散る。', race = 'CRUST', species = 'GOLEM',
        stats = { hp = 1400, atk = 300, defence = 60, speed = 2, weight = 600, knock_down_max = 0, stun_resist = 40, burning_resist = 40, freeze_resist = 40, poison_resist = 40 },
        class = 'Em022Limb',
        motions = {
            tumble = { like = 'turn', frames = 40, loop = false },
            knocked = { like = 'shake', frames = 60, loop = false },
            broken = { like = 'fw', frames = 60 },
        },
        joints = { Hip = node(limb.bone) {} },
        flow = limb_flow,
        setup = { Blown = 90, AdjustParam = tuning },
        effects = EFFECTS,
    }
end
