-- The golem's graph: the shared skeleton with its own footwork, knock-down and death, and from its think the punch
-- (twice, or into the pile), the drill (into mines), the pile held a turn ahead, the mines (into the pile or the beam)
-- and the beam announced a turn ahead; the re-unite after a knock-down, with the blow-off of dead limbs, and the
-- forced break when its countdown runs out.
local acts = require('battle.acts')
local bosses = require('battle.bosses')
local flow = require('flow')
local shells = require('battle.em022.shells')

local state, to, act, sphere, strike = flow.state, flow.to, acts.act, acts.sphere, acts.strike
local ENDED, ABORTED, TIMEOUT, DONE = 'IsActionEnd', 'IsActionAbort', 'IsTimeout', 'IsMotionEnd'
local PUNCH, PUNCH_PUNCH, PUNCH_PILE, DRILL, DRILL_MINE, PILE, MINE, MINE_PILE, MINE_BEAM, BEAM = 100, 110, 130, 200, 240, 300, 400, 420, 450, 500
-- The combo counts on in each punch: a second punch comes at 12, the pile after a punch at 14.
local SECOND_PUNCH, PILE_AFTER_PUNCH, MINE_AFTER_DRILL, PILE_AFTER_MINE, BEAM_AFTER_MINE = 12, 14, 24, 42, 45

local function chosen(attack) return ('AttackType == %d'):format(attack) end
local function combo(value) return ('ComboType == %d'):format(value) end
local function still(fields) return merge({ physics = { SpeedXZ = 0 } }, fields) end
local function later(setup, fields) return acts.spawn(setup, merge({ CreateType = 'NEVER' }, fields)) end

-- `body` is the clip of the golem's own shape, which every collision of its states keeps.
return function(body)
    local punch = acts.attack { kind = 'blunt', weight = 'l', SkillId = shells.skills.punch, Blow = 110 }
    local drill_weak = acts.attack { kind = 'pierce', weight = 'm', SkillId = shells.skills.drill, Blow = 40 }
    local drill = acts.attack { kind = 'pierce', weight = 'l', SkillId = shells.skills.drill, Blow = 70, AttackParamPool = { drill_weak } }
    local pile = acts.attack { kind = 'light', weight = 'l', SkillId = shells.skills.pile, Blow = 140, Range = 'LONG' }
    local function blow(attack, radius, reach, first, last) return { body, strike(attack, sphere(radius, reach), first, last) } end

    local function walk(name, next_state, reach)
        return state(name) {
            act('Em022ActMoveTo', { motion = 'walk', ActionType = 'MOVE', physics = { SpeedXZ = 4 }, float1 = reach, Timeout = 150 }),
            to(next_state, ENDED), to(next_state, TIMEOUT),
        }
    end
    -- A punch of the left fist, with its rolling wave and the floor cracks along its path (the eighth effect row).
    local function punching(name, ...)
        local dust = function(frame) return acts.burst('efp_em022punchtrail_00', frame) end
        return state(name) {
            act('Em022ActPunch', still {
                motion = {
                    'punch', collision = blow(punch, 1.6, 2, 22, 30), se = { acts.sound('se_swing_l', 18) },
                    vfx = {
                        dust(2), dust(8), dust(14), acts.vfx('efp_em022terapile_02', 10, { AttachJoint = 'L_Hand' }), dust(20), dust(26), dust(32),
                        acts.vfx('efp_em022punchtrail_00', 20, { EndFrame = 34, CreateType = 'NEVER', AttachJoint = 'L_Hand' }),
                    },
                },
                ActionType = 'ATTACK', float0 = 4, Shl = { acts.spawn(shells.punch, { Delay = 26, Joint = 'L_Hand' }) },
            }),
            ...,
        }
    end
    local function flinch(name, back_to)
        return state(name) { act('Em022ActShrink', { motions = { 'dm_f', 'sign_l' }, ActionType = 'SHRINK' }), to(back_to, ENDED) }
    end
    local function with_core(fields, core_motion) return merge(fields, { motions = { fields.motion, core_motion }, motion = nil }) end
    local fall = { 'down', se = { acts.sound('se_down', 16) }, quake = { acts.quake(0.3, 18, { StartFrame = 16 }) } }

    return bosses.flow {
        family = 'Em022',
        classes = { ShrinkWithoutSign = 'Em022ActStun', DamageEnd = 'Em022ActDamageEnd' },
        decisions = {},
        ints = { 'AttackType', 'ComboType' },
        bools = { 'IsAnger', 'IsBroken', 'ToUnite' },
        triggers = { 'ToBreak' },
        think_exits = {
            to('force_break', 'ToBreak'),
            to('dash_l', 'ToAttack', chosen(PUNCH)), to('dash_l', 'ToAttack', chosen(PUNCH_PUNCH)), to('dash_l', 'ToAttack', chosen(PUNCH_PILE)),
            to('move_drill', 'ToAttack', chosen(DRILL)), to('move_drill', 'ToAttack', chosen(DRILL_MINE)),
            to('move_pile', 'ToAttack', chosen(PILE)),
            to('land_mine', 'ToAttack', chosen(MINE)), to('land_mine', 'ToAttack', chosen(MINE_PILE)), to('land_mine', 'ToAttack', chosen(MINE_BEAM)),
            to('beam_sign_s', 'ToAttack', chosen(BEAM)),
        },

        -- Its entrance, at three times its size, and the countdown shown when its final mode is timed.
        state('BossDemoStart') {
            act('Em022ActBossDemoStart', { motion = { 'roar', se = { acts.sound('se_roar', 22) }, quake = { acts.quake(0.3, 30, { StartFrame = 24 }) } } }),
            to('fw', DONE),
        },
        state('final_mode_demo') { act('Em022ActFinalModeDemo', merge(bosses.waiting, { motion = { 'fw', keep = true } })), to('fw', ENDED) },

        -- Down: it gets up, or gathers its limbs back when any is left.
        state('down_fw') {
            act('Em022ActDownFw', merge(bosses.waiting, { motion = { 'down_fw', keep = true } })),
            to('getup_to_die', 'IsDead'), to('getup_unite', ENDED, 'ToUnite'), to('getup', ENDED),
        },
        state('getup_unite') { act('Em022ActUnite', { motions = { 'getup', 'fw' } }), to('unite_shrink', ENDED, 'IsBroken'), to('ChangeTurn', ENDED) },
        state('unite_shrink') {
            act('Em022ActUniteBlown', { motions = { 'dm_heavy', { 'dm_f', se = { acts.sound('se_explosion', 0) } } }, float0 = 8, float1 = 14 }),
            to('ChangeTurn', ENDED),
        },
        -- The countdown has run out: the limbs fly off for good.
        state('force_break') {
            act('Em022ActForceBreak', { motions = { { 'dm_heavy', se = { acts.sound('cast_em_022_modechange_01', 0) } }, 'fw02' }, Timeout = 90 }),
            to('wait_getup', TIMEOUT),
        },
        state('wait_getup') { act('Em022ActWaitGetup', { motion = 'fw02', Timeout = 24 }), to('ChangeTurn', TIMEOUT) },

        -- Knock-downs: the limbs fly off as the blow's motion ends.
        state('dm_blow_head') {
            act('Em022ActBlowHead', { motion = 'dm_heavy', ActionType = 'BLOWN' }),
            to('dm_blow_head_bound', ENDED, 'IsInDown'), to('DamageEnd', ENDED),
        },
        state('dm_blow_head_bound') { act('Em022ActBlownHeadBound', { motion = fall, physics = { AngularFriction = 0.2 } }), to('DamageEnd', ENDED) },
        state('dm_blow_roll_s') { act('Em022ActShrink', { motion = 'dm_blow_s', ActionType = 'SHRINK' }), to('dm_blow_roll_l', ENDED) },
        state('dm_blow_roll_l') { act('Em022ActBlown', { motion = 'dm_tumble', ActionType = 'BLOWN', Timeout = 40 }), to('dm_blow_roll_e', DONE), to('dm_blow_roll_e', TIMEOUT) },
        state('dm_blow_roll_e') { act('Em022ActBlowRollEnd', { motion = fall, ActionType = 'BLOWN' }), to('dm_blow_roll_bound', DONE) },
        state('dm_blow_roll_bound') {
            act('Em022ActBlownRollBound', { motions = { 'down_dm', 'down_fw' } }),
            to('DamageEnd', ENDED, 'IsInDown'), to('dm_blow_roll_getup', ENDED),
        },

        -- Death: with its core bare it dies in its final-mode motions.
        state('dead') {
            act('Em022ActDie', with_core({
                motion = { 'boss_die', se = { acts.sound('se_roar', 0), acts.sound('se_down', 70) }, vfx = { acts.burst('efp_bossdeaddown_00', 70) } },
                physics = { SpeedXZ = 0 },
            }, 'boss_die')),
            to('dead_end', ENDED),
        },
        state('dead_end') { act('Em022ActDieEnd', with_core({ motion = 'dead' }, 'dead')), to('dead_fw', ENDED) },
        state('dead_bound') { act('Em022ActDeadBound', with_core({ motion = 'down_dm' }, 'down_dm')), to('dead_end', DONE) },
        state('dead_fw') { act('Em022ActDieEnd', merge(bosses.waiting, with_core({ motion = { 'dead', keep = true } }, 'dead'))) },

        -- Punches: the second of a pair at once, or the pile after one.
        state('dash_l') {
            act('Em022ActDashLoop', { motion = { 'run', se = { acts.sound('se_dash') } }, ActionType = 'MOVE', physics = { SpeedXZ = 6 }, float1 = 2.6, Timeout = 150 }),
            to('punch', ENDED), to('punch', TIMEOUT), to('ChangeTurn', ABORTED),
        },
        punching('punch', to('atk', ENDED, combo(SECOND_PUNCH)), to('move_pile', ENDED, combo(PILE_AFTER_PUNCH)), to('ChangeTurn', ENDED)),
        punching('atk', to('move_pile', ENDED, combo(PILE_AFTER_PUNCH)), to('ChangeTurn', ENDED)),

        -- The drill: it walks close, spins where it stands, then drives forward; a combo lays mines after it.
        walk('move_drill', 'drill_s', 2.4),
        state('drill_s') { act('Em022ActDefault', still { motion = { 'spin', se = { acts.sound('se_cast', 0) } } }), to('drill_l_stay', ENDED) },
        state('drill_l_stay') {
            act('Em022ActDrillStay', still { motion = { 'spin_l', collision = blow(drill, 2, 0), se = { acts.sound('se_swing_m', 0) } }, ActionType = 'ATTACK', Timeout = 60 }),
            to('drill_l_move', TIMEOUT),
        },
        state('drill_l_move') {
            act('Em022ActDrillMove', { motion = { 'spin_l', collision = blow(drill, 1.8, 0.6) }, ActionType = 'ATTACK', physics = { SpeedXZ = 9, Friction = 0.02 }, Timeout = 50 }),
            to('drill_e', TIMEOUT),
        },
        state('drill_e') { act('Em022ActDefault', still { motion = 'dash_e' }), to('land_mine', ENDED, combo(MINE_AFTER_DRILL)), to('ChangeTurn', ENDED) },

        -- The pile: held ready over the players' turns, the circle shows its reach; angry, a ring of thunder follows.
        walk('move_pile', 'pile_sign_s', 2.2),
        state('pile_sign_s') { act('Em022ActPileSignStart', still { motion = { 'sign_s', se = { acts.sound('se_cast', 0) } } }), to('pile_sign_l', ENDED) },
        state('pile_sign_l') { act('Em022ActPileSignLoop', merge(bosses.waiting, { motion = { 'sign_l', keep = true } })), to('pile_atk', ENDED) },
        flinch('dm_pile', 'pile_sign_l'),
        state('pile_atk') {
            act('Em022ActPileAttack', still {
                motion = { 'pile', collision = blow(pile, 3, 2.4, 30, 36), se = { acts.sound('se_explosion', 30) }, quake = { acts.quake(0.35, 20, { StartFrame = 30 }) }, vfx = { acts.burst('efp_em022thunderbreak_00', 30, { PositionOffset = { 0, 0, 2.4 } }) } },
                ActionType = 'ATTACK', float0 = 32, Shl = { later(shells.thunder_ball) },
            }),
            to('force_break', 'ToBreak'), to('ChangeTurn', ENDED),
        },

        -- Mines laid round the arena, then the pile or the beam in a combo.
        state('land_mine') {
            act('Em022ActLandMine', still { motion = { 'mines', se = { acts.sound('se_down', 40) }, quake = { acts.quake(0.15, 12, { StartFrame = 40 }) } }, ActionType = 'ATTACK', float0 = 40, float1 = 8, Shl = { later(shells.mine) } }),
            to('move_pile', ENDED, combo(PILE_AFTER_MINE)), to('beam_sign_s', ENDED, combo(BEAM_AFTER_MINE)), to('ChangeTurn', ENDED),
        },

        -- The beam: its path is chosen and shown, the core glows over the players' turns, and the sweep comes after.
        state('beam_sign_s') { act('Em022ActBeamSignStart', still { motion = { 'beam_s', se = { acts.sound('se_cast', 0) } } }), to('beam_sign_l', ENDED) },
        state('beam_sign_l') { act('Em022ActBeamSignLoop', merge(bosses.waiting, { motion = { 'sign_l', keep = true } })), to('beam_atk', ENDED) },
        flinch('dm_beam', 'beam_sign_l'),
        state('beam_atk') {
            act('Em022ActBeamAttack', still { motion = { 'beam', se = { acts.sound('se_roar', 6) } }, ActionType = 'ATTACK', Shl = { acts.spawn(shells.beam, { Delay = 10 }) } }),
            to('beam_end', ENDED),
        },
        state('beam_end') { act('Em022ActBeamEnd', still { motion = { 'fw', keep = true } }), to('beam_move', ENDED) },
        state('beam_move') {
            act('Em022ActMoveTo', { motion = 'walk', ActionType = 'MOVE', physics = { SpeedXZ = 5 }, float1 = 0.3, Timeout = 180 }),
            to('ChangeTurn', ENDED), to('ChangeTurn', TIMEOUT),
        },
    }
end
