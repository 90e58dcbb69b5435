-- The states of a character's main flow that hits and ailments shift it to.
--
--   acts.flow({ own states..., reactions.states { damage_end = 'EmActDamageEnd', body = { acts.body(0.6) } } }, family)
--
-- Options:
--   damage_end, get_up  the classes of those two acts
--   die_standing        the class of the act in which a character that was on its feet collapses
--   stand_up            the class of the act that rises from lying after a blow; without one, 'Down' ends in 'GetUp'
--   down                { class =, seconds = }: an act that keeps a blown character lying for that long, in place
--                       of the short random wait
--   spin                { class =, frames = }: an act that spins the character on the spot for that long, in place of
--                       the spin that flings it and lays it down
--   body                the clips of the character's body, to which a flight adds its attack
--   lie_down            the class of the act that waits in 'Down_fw' until it raises "ToAttack"; without one, a
--                       character that is knocked down gets up at once
--   resume              an exit from the end of a reaction that is tried before the one to 'Footwork'
--   own                 { StateName = true }: states that the caller supplies itself
--
-- Every reaction ends in the caller's 'Footwork', or in its 'Die', where the character arrives lying down.
-- The flow needs the parameters of `reactions.bools` and the trigger "IsMotionEnd".
local acts = require('battle.acts')
local flow = require('flow')

local to = flow.to

local reactions = { bools = { 'IsInDown', 'ToWallDamage' } }

-- What a flying body does to those of its own side that it meets.
local function crash(rate)
    return acts.attack {
        kind = 'blunt', weight = 's', SkillId = 'BLOWN', AttackRate = rate, FriendHit = true, NoCritical = true,
        Orientation = 'WIDE', HitDir = 'BLOW_SPREAD', HitStopTimer = 2, Blow = 100, BlownReaction = 'MIDDLE_BLOWN',
    }
end

local STATES = require('fields').optional {
    body = 'list', own = 'table', damage_end = 'any', die_standing = 'any', down = 'any', get_up = 'any', lie_down = 'any',
    resume = 'any', spin = 'any', stand_up = 'any',
}
function reactions.states(options)
    need('the reactions', options, STATES, 'reactions.states')
    local body = options.body or { acts.body(0.6) }
    local reach = acts.sphere(body[1].CollisionShape.List[1].Radius)
    local states = {}

    local function add(name, class, description, ...)
        if options.own and options.own[name] then return end
        states[#states + 1] = flow.state(name) { acts.act(class, description), ... }
    end
    local function pose(motion) return { motion, collision = body } end
    local function flight(motion, rate) return { motion, collision = concat(body, { acts.strike(crash(rate or 50), reach) }) } end
    local function blown(fields) return merge({ ActionType = 'BLOWN', ResetBlown = true, TurnTo = 'INV_DAMAGE_DIR' }, fields) end
    local function after_motion(next) return to(next, 'IsMotionEnd') end
    local function after_act(next) return to(next, 'IsActionEnd') end
    local function braked(fields) return merge({ physics = { Friction = 0.03 } }, fields) end
    local collapse = to('NoReactionDie', 'IsDead', 'IsMotionEnd')

    add('Shrink', 'ActShrink', { motions = map({ 'dm_f', 'dm_b', 'dm_r', 'dm_l' }, pose), ActionType = 'SHRINK' }, collapse, after_motion('DamageEnd'))
    add('Weak', 'ActShrink', { motions = map({ 'dm_heavy', 'dm_heavy', 'dm_heavy', 'dm_heavy' }, pose), ActionType = 'SHRINK' }, collapse, after_motion('DamageEnd'))

    -- Flights: a short start, a loop that lasts as long as the blow, and a landing.
    for _, kind in ipairs {
        { 'BodyBlown', 'dm_blow_l' }, { 'MiddleBlown', 'dm_blow_l' }, { 'RollingBlown', 'dm_roll' },
        { 'Kirimomi', 'dm_roll' }, { 'DrillBlown', 'dm_roll' },
    } do
        local name, loop = kind[1], kind[1] .. 'Loop'
        add(name, 'ActBlown', blown { motion = flight('dm_blow_s'), Timeout = 3, JointCrush = true }, to(loop, 'IsTimeout'))
        add(loop, 'ActBlownLoop', blown { motion = flight(kind[2]) }, to('BlownEnd', 'IsTimeout'))
    end
    add('BlownEnd', 'ActBlownEnd', { motion = pose('dm_blow_e'), ActionType = 'BLOWN' }, after_motion('Down'))

    for _, name in ipairs { 'HeadBlown1', 'HeadBlown2', 'HeadBlown3' } do
        add(name, 'ActBlownHead', blown { motion = pose('dm_bound'), float0 = 22 }, after_motion('LandHead'))
    end
    add('LandHead', 'ActLandHead', braked { motion = pose('down_dm') }, after_motion('Down'))
    add('PressBlown', 'ActBlown', blown { motion = pose('down') }, after_motion('Land'))
    add('Land', 'ActLand', braked { motion = pose('down_dm') }, after_motion('Down'))

    add('GroundBlown1', 'ActGroundBlownLoop', blown { motion = pose('dm_blow_s'), physics = { SpeedXZ = 0 } }, after_motion('GroundBlownEnd'))
    add('GroundBlown2', 'ActGroundBlownLoop', blown { motion = pose('dm_bound'), physics = { SpeedXZ = 0 }, Timeout = 16 }, to('GroundBlownEnd', 'IsTimeout'))
    add('GroundBlownEnd', 'ActGroundBlownEnd', blown { motion = flight('dm_blow_e') }, after_motion('Down'))
    if options.spin then
        add('SpinBlown', options.spin.class, { motion = pose('dm_heavy'), ActionType = 'SHRINK', Timeout = options.spin.frames }, to('DamageEnd', 'IsTimeout'))
    else
        add('SpinBlown', 'ActSpinBlown', blown { motions = { flight('dm_piyo'), 'down' }, TurnTo = 'NONE' }, after_act('Down'))
    end

    local against_wall = { flight('dm_blow_l'), { collision = { acts.strike(crash(80), reach) } } }
    local crashes = to('WallDamage', 'ToWallDamage')
    add('WallBlown', 'ActWallBlownStart', blown { motions = against_wall, Timeout = 3 }, crashes, to('WallBlownLoop', 'IsTimeout'))
    add('WallBlownLoop', 'ActWallBlownLoop', blown { motions = against_wall, TurnTo = 'INV_VELOCITY', Timeout = 60 }, crashes, to('BlownEnd', 'IsTimeout'))
    add('WallDamage', 'ActWallDamage', {
        motion = merge(pose('dm_wall'), { se = { acts.sound('hit_blunt_l') }, quake = { acts.quake(0.2, 14) } }),
        physics = { SpeedXZ = 0.12, Friction = 0.003 }, ActionType = 'BLOWN', TurnTo = 'SCR_NORMAL', float0 = 4, float1 = 4, float2 = 4.5,
        VfxPool = { 'efp_dbuttobi_00', 'efp_spark_00', 'efp_wallrefrect_00', 'efp_smashwallimpact_00' },
    }, after_motion('WallBlownRolling'))
    add('WallBlownRolling', 'ActWallBlownRolling', { motion = pose('dm_roll'), ActionType = 'BLOWN', float0 = 0.04 }, after_act('BlownEnd'))

    -- Lying down.
    local rise = options.stand_up and 'StandUp' or 'GetUp'
    if options.down then
        add('Down', options.down.class, braked { motion = pose('down_fw'), float0 = options.down.seconds }, to('DamageEnd', 'IsDead'), after_act(rise))
    else
        add('Down', 'ActDownLoop', braked { motion = pose('down_fw') }, to('DamageEnd', 'IsDead'), to(rise, 'IsTimeout'))
    end
    add('GetUp', options.get_up or 'ActGetUp', braked { motions = { pose('getup'), pose('fw') } }, after_act('DamageEnd'))
    if options.stand_up then add('StandUp', options.stand_up, braked { motion = pose('getup') }, after_motion('DamageEnd')) end
    add('DownBlown', 'ActDownBlown', braked { motion = pose('down'), ResetBlown = true }, after_act('DamageEnd'))
    add('DownDamage', 'ActDownDamage', braked { motion = pose('down_dm') }, after_act('DamageEnd'))
    add('DownDie', 'ActDownDamage', braked { motion = pose('down_dm') }, after_act('DamageEnd'))
    add('NoReactionDie', options.die_standing, braked { motion = pose('die') }, after_motion('DamageEnd'))
    if options.lie_down then
        add('Down_fw', options.lie_down, { motion = merge(pose('down_fw'), { keep = true }), Busy = false, SyncChangeTurn = 'SYNC_FSM_STATE' }, to('GetUp', 'ToAttack'))
    end

    -- Ailments.
    add('Trap', 'ActTrap', { motion = pose('down'), physics = { SpeedXZ = 0 } }, after_act('DamageEnd'))
    add('TrapLand', 'ActTrap', { motion = pose('down_dm'), physics = { SpeedXZ = 0 } }, after_act('DamageEnd'))
    add('Bigchef', 'ActBigchef', braked {}, after_act('DamageEnd'))
    add('Freeze', 'ActFreeze', braked { motion = pose('freeze') }, to('FreezeDie', 'IsActionEnd', 'IsDead'), after_act('DamageEnd'))
    add('FreezeDie', 'ActFreezeDie', {}, after_act('NoReactionDie'))

    add('DamageEnd', options.damage_end or 'ActDamageEnd', braked { DamageDisp = true },
        to('Die', 'IsActionEnd', 'IsDead'),
        to(options.lie_down and 'Down_fw' or 'GetUp', 'IsActionEnd', 'IsInDown'),
        options.resume or {},
        after_act('Footwork'))
    return states
end

return reactions
