-- Turns a pose into the values of a rig's joints. A pose is a table of any of these, in units and degrees:
--   x, y, z            the whole body moves          squash       + flattens it, - stretches it
--   pitch, yaw, roll   it turns about the hip        size         it shrinks (1 is normal)
--   bend, twist, tilt  the chest turns               nod, look, cock   the head turns
--   ra, la             an arm: { forwards, outwards, round to the side, elbow, wrist }
--   rl, ll             a leg swings forwards         spread       the legs part
--   eyes               1 open, 0 shut                mouth        0 shut, 1 wide open
--   flap               wings and tail, -1 to 1       down         0 standing, 1 lying
local fields = require('fields')
local rigs = require('art.rigs')

local poses = {}

-- The names that a pose may give, in the words above.
local POSE = { ra = { 'list', of = 'number' }, la = { 'list', of = 'number' } }
for name in ('x y z squash pitch yaw roll size bend twist tilt nod look cock rl ll spread eyes mouth flap down lid'):gmatch('%S+') do
    POSE[name] = 'number'
end
POSE = fields.optional(merge(POSE, { tumbles = 'flag' }))
poses.POSE = POSE

local REST_ARM = { 8, 22, 0, 22, 0 }

-- How a rig that slumps lies: its chest tips to the ground, it lists a little, its legs splay, and a winged one's long
-- neck lets its head sink.
local SLUMP = { pitch = 14, roll = 9, nod = 26, spread = 48 }

-- How a rig with arms that sprawls lies where it fell: it lists to one side, its chest turns away from its hips, one
-- leg is drawn up (or out to the side, face down), and one arm is flung out over its head while the other stays near.
local SPRAWL = { roll = 12, tilt = 14, twist = 18, leg = 34, other_leg = 6, fling = 40, near = -38, elbow = 30 }

local function sprawled_arm(arm, side, down)
    local out, elbow = side > 0 and SPRAWL.fling or SPRAWL.near, side > 0 and 0 or SPRAWL.elbow
    return { arm[1], arm[2] + out * down, arm[3] or 0, (arm[4] or 0) + elbow * down, arm[5] or 0 }
end

local function limb_values(rig, pose, side, prefix, set)
    local arm = pose[side > 0 and 'ra' or 'la'] or REST_ARM
    local leg = pose[side > 0 and 'rl' or 'll'] or 0
    local other_leg = pose[side > 0 and 'll' or 'rl'] or 0
    local down = pose.down or 0
    local spread = (pose.spread or 0) + (rig.slumps and SLUMP.spread * down or 0)
    if rig.sprawls and down > 0 then
        arm = sprawled_arm(arm, side, down)
        local drawn = (side > 0 and SPRAWL.leg or SPRAWL.other_leg) * down
        -- Face down, a leg drawn up would go into the ground: it is drawn out to the side instead.
        if rig.falls_forward then spread = spread + drawn else leg = leg + drawn end
    end

    if rig.limbs == 'arms' then
        set(prefix .. 'Shoulder', 'Rotation', -arm[1], (arm[3] or 0) * side, arm[2] * side)
        set(prefix .. 'Arm', 'Rotation', -(arm[4] or 0), 0, 0)
        -- The wrist turns against the arm, so that a raised weapon leans away from the face and a shield stays upright.
        local wrist = arm[5] or 0
        local lean_out = (math.min(arm[2], 35) + (side > 0 and 16 or 0)) * math.max(0, 1 - wrist / 70)
        set(prefix .. 'Weapon', 'Rotation', 90 + wrist, 0, -lean_out * side)
    elseif rig.limbs == 'wings' then
        local raise = 38 * (pose.flap or 0) + 0.2 * (math.max(arm[1], arm[2]) - REST_ARM[2])
        set(prefix .. 'Shoulder', 'Rotation', 0, -0.15 * arm[1] * side, raise * side)
    elseif rig.scuttles then
        set(prefix .. 'Shoulder', 'Rotation', 0, -0.4 * other_leg * side, 0.2 * math.max(0, arm[1] - 30) * side)
    elseif rig.limbs == 'legs' then
        -- Forelegs step with the opposite hind leg, and paw at the air when arms would be raised.
        set(prefix .. 'Shoulder', 'Rotation', -other_leg - 0.45 * math.max(0, arm[1] - 70), 0, spread * side)
    end

    if rig.scuttles then
        set(prefix .. 'Leg', 'Rotation', 0, -0.4 * leg * side, 0.3 * spread * side)
    elseif rig.limbs ~= 'none' then
        set(prefix .. 'Leg', 'Rotation', -leg, 0, spread * side)
    end
end

-- Calls `set(joint, property, x, y, z)` for everything that the pose moves, always in the same order.
function poses.apply(rig_name, pose, set)
    need('a pose', pose, POSE, 'a pose')
    local rig = rigs[rig_name] or fail(("there is no rig '%s'%s"):format(tostring(rig_name), fields.suggestion(rig_name, rigs)))
    local lean, bend, down = rig.lean or 1, rig.bend or 1, pose.down or 0
    local squash = (pose.squash or 0) * (rig.squash or 1) + (rig.melts and 0.45 * down or 0)
    local size = pose.size or 1
    local height = (pose.y or 0) + (rig.hover or 0) * (1 - down) - rig.lying * down
    local fall = rig.slumps and SLUMP.pitch or rig.melts and 0 or rig.falls_forward and 84 or -84
    -- Whole somersaults must stay whole on rigs that lean less.
    local pitch = (pose.pitch or 0) * (pose.tumbles and 1 or lean)

    set('Trans', 'Offset', pose.x or 0, height, pose.z or 0)
    set('Trans', 'Scale', size * (1 + 0.6 * squash), size * (1 - math.min(squash, 0.7)), size * (1 + 0.6 * squash))
    local list = rig.slumps and SLUMP.roll or rig.sprawls and SPRAWL.roll or 0
    set('Hip', 'Rotation', pitch + fall * down, pose.yaw or 0, (pose.roll or 0) + list * down)
    if rig.limbs == 'none' then
        set('Mouth', 'Rotation', 105 * (pose.lid or 0), 0, 0)
        return
    end

    local twist, tilt = (pose.twist or 0) * bend, (pose.tilt or 0) * bend
    if rig.sprawls then twist, tilt = twist + SPRAWL.twist * down, tilt + SPRAWL.tilt * down end
    set('Chest', 'Rotation', (pose.bend or 0) * bend, twist, tilt)
    -- Face down, it raises its head to the players.
    local lift = rig.falls_forward and 70 * down or rig.slumps and rig.limbs == 'wings' and -SLUMP.nod * down or 0
    set('Head', 'Rotation', (pose.nod or 0) - (rig.melts and 0 or 7) - lift, pose.look or 0, pose.cock or 0)
    set('Eyes', 'Scale', 1, math.max(0.12, pose.eyes or 1), 1)
    if rig.limbs == 'arms' then
        set('Mouth', 'Scale', 1 + 0.3 * (pose.mouth or 0), 1 + 1.3 * (pose.mouth or 0), 1)
    else
        set('Mouth', 'Rotation', 34 * (pose.mouth or 0), 0, 0)
    end
    set('Tail', 'Rotation', 0, 22 * (pose.flap or 0) - 0.4 * (pose.twist or 0), 0)
    limb_values(rig, pose, 1, 'R_', set)
    limb_values(rig, pose, -1, 'L_', set)
end

-- The rig's joints held in a pose, for a picture.
function poses.joints(rig_name, pose)
    local joints, by_name = rigs.joints(rig_name), {}
    for _, joint in ipairs(joints) do by_name[joint.Name] = joint end
    poses.apply(rig_name, pose, function(name, property, x, y, z)
        by_name[name][property == 'Offset' and 'Position' or property] = { x, y, z }
    end)
    return joints
end

return poses
