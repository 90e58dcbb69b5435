-- The caster, who keeps its distance and fires shots of its element: balls, a laser to the wall, a storm of fire, a
-- gravity ball that draws its foes in, ivy that drains them, poison mist, and a heal for its allies.
local acts = require('battle.acts')
local enemies = require('battle.enemies')
local flow = require('flow')
local shells = require('battle.shells')

local state, to, act, shell_act, sphere, strike, attack = flow.state, flow.to, acts.act, acts.shell_act, acts.sphere, acts.strike, enemies.attack

local ENDED, ABORTED, DONE = 'IsActionEnd', 'IsActionAbort', 'IsMotionEnd'
local ELITE_FIRE, ELITE_WATER, ELITE_WOOD, ELITE_LIGHT, ELITE_DARK, ELITE_HEAL, FOLLOWER = 1221, 1222, 1223, 1224, 1225, 1226, 1240
local LIFE_STEAL, HEAL_BY_MAGIC, MAGIC_PERUP = 73, 64, 6
local LEADER_BOSS, SELF_BUFF = 1230, 14
-- The rows of its skill table.
local FIRE, ICE, POISON, THUNDER, GRAVITY, LASER, ICE_BLAST, MIST, TESLA, GRAVITON, STORM, IVY, HEAL = 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13
local GRAVITON_REACH = 4.5 -- a dark elite within this of a player sends a wave rather than a ball
local RANGE_REACH = 4      -- a fire or wood caster with its target this near casts its storm or mist
local ELITE_REACH = { water = 5, wood = 4.5 }
local ESCAPE_REACH = 2.5 -- a melee fighter this near makes it step away before it casts

local shots = require('battle.caster_shots') {
    fire = FIRE, ice = ICE, poison = POISON, thunder = THUNDER, gravity = GRAVITY, laser = LASER, ice_blast = ICE_BLAST, mist = MIST,
    tesla = TESLA, graviton = GRAVITON, storm = STORM, ivy = IVY, heal = HEAL,
}

local function aside(angle) return { Joint = '', Position = { 0, 0.9, 0.6 }, Rotation = { 0, angle, 0 } } end

local function cast(name, class, shell, fields)
    local spawns = {}
    for index, spawn in ipairs((fields or {}).spawns or { {} }) do
        spawns[index] = acts.spawn(shell, merge({ Delay = 18, Joint = 'R_Hand', TurnTo = 'NONE' }, spawn))
    end
    local own = merge({ motion = { 'cast', vfx = { acts.vfx('efp_cast_' .. ((fields or {}).circle or 'plain'), 0) }, se = { acts.sound('se_cast', 4) } }, Shl = spawns, Timeout = 60 }, fields)
    own.spawns, own.circle = nil, nil
    return state(name) { act(class, own), to('End', DONE), to('End', 'IsTimeout') }
end

enemies.family {
    number = 12, name = 'メイジ', description = '距離をとって魔法を放つ。\n属性ごとに得意な魔法が違う。', race = 'HUMAN', species = 'SORCERER',
    stats = { hp = 360, atk = 150, magic = 230, defence = 30, magic_defence = 60 }, kinds = { enemies.PLAIN, enemies.ELITE, enemies.LEADER },
    skills = {
        { magic = 100 }, { magic = 100 }, { magic = 80 }, { magic = 100 }, { magic = 90 }, { magic = 150 }, { magic = 130 },
        { magic = 35 }, { magic = 110 }, { magic = 130 }, { magic = 45 }, { magic = 70, effect_id = LIFE_STEAL, effect_value = 10000 },
        { magic = 0, effect_id = HEAL_BY_MAGIC, effect_value = 6000 }, { effect_id = MAGIC_PERUP, effect_value = 3000, effect_turn = 3 },
    },
    parameters = { ints = { 'ShotType' }, bools = { 'IsEscape', 'IsUsedOnceMagic' } },
    motions = { cast = { like = 'cast', frames = 44 }, raise = { like = 'raise', frames = 44 } },
    effects = { 'efp_emwnd01_26', 'efp_emwnd01_27', 'efp_em012_laser', 'efp_emwnd01_47', 'efp_overdrive_01', 'efp_overdrive_lv1', 'efp_overdrive_lv2', 'efp_overdrive_lv3', 'efp_wnd01_06', 'efp_blast_fire', 'efp_blast_water', 'efp_blast_wood', 'efp_blast_light', 'efp_blast_dark' },
    turn = function(enemy)
        local function shot_state(value, name) return to(name, ('ShotType == %d'):format(value)) end
        local function appear(value) return ('AppearType == %d'):format(value) end
        return {
            state('Think') {
                act('Em012ActStandby'),
                to('Follower', appear(FOLLOWER)), to('Shy', appear(ELITE_HEAL)), to('SearchHeal', 'EnemyElement == 4'),
                to('Elite', appear(ELITE_WATER)), to('Elite', appear(ELITE_WOOD)),
                to('SelfBuff', appear(LEADER_BOSS)), to('SelfBuff', ('EnemyTypeId == %d'):format(enemies.LEADER)), to('Escape'),
            },
            -- A caster with a melee fighter at its side first steps away from it.
            state('Escape') { act('Em012ActThinkEscape', { Route = { MoveDistance = ESCAPE_REACH } }), to('Flee', ENDED), to('Search', ABORTED) },
            state('Flee') { act('EmActThinkEscapeMeleeAttackers'), to('Step', ENDED), to('Search', ABORTED) },
            enemies.walk('Step', { route_act = 'EmActMoveToEscapeMeleeAttackers', distance = 4, range = 0.5, speed = 7 }, 'Search', 'Search'),
            -- A leader first raises its own magic.
            state('SelfBuff') {
                act('ActBuffSelf', {
                    motion = {
                        'raise', vfx = { acts.vfx('efp_cast_dark', 0) }, se = { acts.sound('se_buff', 16) },
                        collision = { enemy.body, acts.buff(obj('AttackParam') { SkillId = ('ENEMY_SKILL%02d'):format(SELF_BUFF), HitSelf = true }, sphere(enemy.radius), 16, 18) },
                    },
                }),
                to('Escape', DONE),
            },
            state('Follower') { act('Em012ActThinkFollower'), to('OverDrive', ENDED), to('Search', ABORTED) },
            state('OverDrive') {
                act('Em012ActOverDrive', { motion = 'raise', float0 = 18, Shl = { acts.spawn(shells.over_drive(), { CreateType = 'NEVER' }) } }),
                to('End', DONE),
            },
            -- The healer elite keeps clear of the whole party before it mends anybody.
            state('Shy') { act('EmActThinkEscapeAllPlayers'), to('Retreat', ENDED), to('SearchHeal', ABORTED) },
            enemies.walk('Retreat', { distance = 4, range = 0.5, speed = 7 }, 'SearchHeal', 'SearchHeal'),
            -- A light caster, and the healer elite, first mend the most wounded ally.
            state('SearchHeal') { act('Em012ActSearchHeal'), to('AimHeal', ENDED), to('Search', ABORTED) },
            state('AimHeal') { act('Em012ActTurn', { Timeout = 30 }), to('Heal', ENDED), to('Heal', 'IsTimeout') },
            cast('Heal', 'Em012ActAttackHeal', shots.heal, { circle = 'light' }),
            -- A water or wood elite blasts a player who comes too near, and keeps its aim for the turn after.
            state('Elite') {
                act('Em012ActSearchTargetElite', { float0 = ELITE_REACH.water, float1 = ELITE_REACH.wood }),
                to('Backup', ENDED), to('Search', ABORTED),
            },
            state('Backup') { act('Em012BackupTarget'), to('EliteAim', ENDED) },
            state('EliteAim') { act('Em012ActTurn', { Timeout = 30 }), to('EliteCast', ENDED), to('EliteCast', 'IsTimeout') },
            state('EliteCast') { act('EmActStandby'), to('IceBlast', appear(ELITE_WATER)), to('PoisonMist') },
            state('Restore') { act('Em012RestoreTarget'), to('End', ENDED) },
            state('Search') {
                act('Em012ActSearchTarget', { float0 = GRAVITON_REACH, Route = { AttackRange = 100 } }),
                to('Choose', ENDED, appear(0), 'EnemyElement == 1'), to('Choose', ENDED, appear(0), 'EnemyElement == 3'),
                to('Aim', ENDED), to('End', ABORTED),
            },
            state('Choose') { act('Em012ActThinkShotTypeOther', { float0 = RANGE_REACH, float1 = RANGE_REACH }), to('Aim', ENDED), to('End', ABORTED) },
            state('Aim') { act('Em012ActTurn', { Timeout = 30 }), to('Cast', ENDED), to('Cast', 'IsTimeout') },
            state('Cast') {
                act('EmActStandby'),
                shot_state(1, 'FireBall'), shot_state(2, 'IceBall'), shot_state(3, 'PoisonBall'), shot_state(4, 'ThunderBall'),
                shot_state(5, 'GravityBall'), shot_state(21, 'Laser'), shot_state(22, 'IceBlast'), shot_state(23, 'PoisonMist'),
                shot_state(24, 'Tesla'), shot_state(25, 'GravitonWave'), shot_state(31, 'FireStorm'), shot_state(33, 'IvyDrain'),
                to('FireBall'),
            },
            cast('FireBall', 'Em012ActAttack', shots.fire, { circle = 'fire' }),
            cast('IceBall', 'Em012ActAttack', shots.ice, { circle = 'water' }),
            -- A wood caster keeps turning to its target as it casts, and its poison balls can strike only that one.
            cast('PoisonBall', 'Em012ActTurn', shots.poison, { circle = 'wood' }),
            cast('ThunderBall', 'Em012ActAttack', shots.thunder, { circle = 'light' }),
            cast('GravityBall', 'Em012ActAttack', shots.gravity, { circle = 'dark', Timeout = 130 }),
            cast('Laser', 'Em012ActAttack', shots.laser, { circle = 'fire', Timeout = 100 }),
            state('Tesla') {
                act('Em012ActAttack', {
                    motion = { 'cast', vfx = { acts.vfx('efp_cast_light', 0) }, se = { acts.sound('se_cast', 4) } }, Timeout = 90,
                    Shl = { acts.spawn(shots.tesla, { Delay = 18, Joint = 'R_Hand', TurnTo = 'NONE' }), acts.spawn(shots.thunderstorm, merge(aside(-25), { Delay = 22 })), acts.spawn(shots.thunderstorm, merge(aside(25), { Delay = 22 })) },
                }),
                to('End', 'IsTimeout'),
            },
            cast('GravitonWave', 'Em012ActAttack', shots.graviton, { circle = 'dark', spawns = { { Joint = '', Position = { 0, 0, 0 } } } }),
            cast('FireStorm', 'Em012ActShlAttack', shots.storm, { circle = 'fire', Timeout = 210, spawns = { { Joint = '', IntParam = { 0 } }, { Joint = '', IntParam = { 1 } }, { Joint = '', IntParam = { 2 } } } }),
            state('IceBlast') {
                act('Em012ActAttack', { motion = { 'cast', vfx = { acts.vfx('efp_cast_water', 0) }, se = { acts.sound('se_ice', 16) } }, Shl = { acts.spawn(shots.ice_blast, { Delay = 18 }) }, Timeout = 60 }),
                to('Restore', DONE), to('Restore', 'IsTimeout'),
            },
            state('PoisonMist') {
                act('Em012ActPoisonmist', {
                    motion = { 'cast', vfx = { acts.vfx('efp_cast_wood', 0) }, se = { acts.sound('se_debuff', 10) } }, Shl = { acts.spawn(shots.mist, { CreateType = 'NEVER' }) },
                    float0 = 1.5, float1 = 0.3, int0 = 1, int1 = 60, int2 = 0, Timeout = 100,
                }),
                to('Restore', 'IsTimeout'),
            },
            state('IvyDrain') {
                act('Em012ActIvyDrain', {
                    motions = { 'cast_s', 'cast_l', 'cast_e' }, Timeout = 600,
                    Shl = { acts.spawn(shots.ivy, { Delay = 20, Joint = 'R_Hand', TurnTo = 'NONE' }) },
                }),
                to('End', ENDED), to('End', 'IsTimeout'),
            },
        }
    end,
}
