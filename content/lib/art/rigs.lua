-- The skeletons. All have the same joints, so that every motion and every effect finds what it looks for; they differ
-- in where the joints are and in how much of a pose they take. A beast's shoulders are its forelegs, a flyer's its
-- wings. "Trans" carries jumps, "Swing" what trails behind, and "Eyes" and "Mouth" are scaled to blink and to open.
local fields = require('fields')
local rigs = {}

local JOINTS = {
    { 'Root' }, { 'Trans', 'Root' }, { 'Hip', 'Trans' }, { 'Waist', 'Hip' }, { 'Chest', 'Waist' },
    { 'Head', 'Chest' }, { 'Eyes', 'Head' }, { 'Mouth', 'Head' }, { 'Swing', 'Chest' }, { 'SwingTip', 'Swing' },
    { 'Tail', 'Hip' },
    { 'R_Shoulder', 'Chest' }, { 'R_Arm', 'R_Shoulder' }, { 'R_Hand', 'R_Arm' }, { 'R_Weapon', 'R_Hand' },
    { 'L_Shoulder', 'Chest' }, { 'L_Arm', 'L_Shoulder' }, { 'L_Hand', 'L_Arm' }, { 'L_Weapon', 'L_Hand' },
    { 'R_Leg', 'Hip' }, { 'R_Ankle', 'R_Leg' }, { 'L_Leg', 'Hip' }, { 'L_Ankle', 'L_Leg' },
}

-- `at` gives each joint's place in its parent; left joints mirror the right ones.
-- `limbs` is 'arms', 'legs' or 'wings'. `lean`, `bend` and `squash` scale those parts of a pose, `hover` is the height
-- at which it flies, and `lying` how far its hip sinks when it lies down. A rig lies on its back unless it
-- `slumps` onto its belly with its legs splayed and its head on the ground, `melts` or `falls_forward` onto its face.
-- One that `sprawls` lies unevenly, twisted at the waist and with its limbs thrown apart, as a body falls.
rigs.humanoid = {
    limbs = 'arms', lying = 0.2, sprawls = true,
    at = {
        Hip = { 0, 0.5, 0 }, Waist = { 0, 0.08, 0 }, Chest = { 0, 0.2, 0 }, Head = { 0, 0.28, 0 },
        Eyes = { 0, 0.38, 0 }, Mouth = { 0, 0.2, 0.4 }, Swing = { 0, 0.22, -0.2 }, SwingTip = { 0, -0.3, -0.1 },
        Tail = { 0, 0, -0.2 }, R_Shoulder = { 0.29, 0.16, 0 }, R_Arm = { 0, -0.19, 0 }, R_Hand = { 0, -0.2, 0 },
        R_Leg = { 0.14, -0.05, 0 }, R_Ankle = { 0, -0.33, 0 },
    },
}

-- A towering humanoid falls on its face, towards those who felled it: lying back, its length would reach over the
-- arena's far wall and under the gauges at the top of the screen.
rigs.towering = merge(rigs.humanoid, { falls_forward = true })

rigs.giant = {
    limbs = 'arms', lying = 0.05, sprawls = true,
    at = {
        Hip = { 0, 0.6, 0 }, Waist = { 0, 0.1, 0 }, Chest = { 0, 0.45, 0 }, Head = { 0, 0.42, 0.2 },
        Eyes = { 0, 0.28, 0 }, Mouth = { 0, 0.06, 0.3 }, Swing = { 0, 0.4, -0.45 }, SwingTip = { 0, -0.5, -0.1 },
        Tail = { 0, 0, -0.4 }, R_Shoulder = { 0.72, 0.26, 0 }, R_Arm = { 0.04, -0.4, 0 }, R_Hand = { 0, -0.42, 0 },
        R_Leg = { 0.32, -0.1, 0 }, R_Ankle = { 0, -0.36, 0 },
    },
}

rigs.beast = {
    limbs = 'legs', lean = 0.35, bend = 0.35, lying = 0.24, slumps = true,
    at = {
        Hip = { 0, 0.58, -0.25 }, Waist = { 0, 0, 0.2 }, Chest = { 0, 0.04, 0.3 }, Head = { 0, 0.2, 0.2 },
        Eyes = { 0, 0.28, 0.1 }, Mouth = { 0, 0, 0.3 }, Tail = { 0, 0.14, -0.3 },
        R_Shoulder = { 0.23, -0.14, 0.04 }, R_Arm = { 0, -0.2, 0 }, R_Hand = { 0, -0.18, 0 },
        R_Leg = { 0.24, -0.1, -0.06 }, R_Ankle = { 0, -0.38, 0 },
    },
}

rigs.blob = {
    limbs = 'arms', lean = 0.4, bend = 0.4, squash = 2.2, lying = 0, melts = true, gait = 'hop',
    at = {
        Hip = { 0, 0.1, 0 }, Chest = { 0, 0.3, 0 }, Head = { 0, 0.1, 0 }, Eyes = { 0, 0.12, 0 },
        Mouth = { 0, -0.08, 0.6 }, Tail = { 0, 0.2, -0.5 }, R_Shoulder = { 0.42, 0.1, 0.05 }, R_Arm = { 0, -0.12, 0 },
        R_Hand = { 0, -0.12, 0 }, R_Leg = { 0.24, 0.05, 0.05 },
    },
}

rigs.winged = {
    limbs = 'wings', lean = 0.8, bend = 0.4, hover = 0.55, lying = 0.1,
    at = {
        Hip = { 0, 0.5, 0 }, Chest = { 0, 0.1, 0 }, Head = { 0, 0.1, 0.05 }, Eyes = { 0, 0.06, 0 },
        Mouth = { 0, -0.14, 0.4 }, Tail = { 0, -0.1, -0.3 }, R_Shoulder = { 0.34, 0.12, -0.1 }, R_Arm = { 0.4, 0, 0 },
        R_Hand = { 0.3, 0, 0 }, R_Leg = { 0.16, -0.22, 0 }, R_Ankle = { 0, -0.16, 0 },
    },
}

rigs.crawler = {
    limbs = 'legs', lean = 0.3, bend = 0.3, lying = 0.2, slumps = true, scuttles = true,
    at = {
        Hip = { 0, 0.5, 0 }, Chest = { 0, 0, 0.15 }, Head = { 0, 0.05, 0.2 }, Eyes = { 0, 0.1, 0 },
        Mouth = { 0, -0.14, 0.34 }, Tail = { 0, 0.1, -0.2 }, R_Shoulder = { 0.24, 0, 0 }, R_Leg = { 0.24, 0, -0.1 },
    },
}

-- A crawler whose eyes stand on stalks: its eyes' joint sits up where the balls do, so that a blink, a hurt or a daze
-- narrows each ball where it stands instead of drawing it down the stalk into the shell.
rigs.stalk_eyed = merge(rigs.crawler, { at = merge(rigs.crawler.at, { Eyes = { 0, 0.5, -0.06 } }) })

-- Stands on its hind legs, with wings on its shoulders' joints.
rigs.drake = {
    limbs = 'wings', lean = 0.45, bend = 0.6, lying = 0.25, slumps = true,
    at = {
        Hip = { 0, 0.72, 0 }, Waist = { 0, 0.15, 0.05 }, Chest = { 0, 0.3, 0.08 }, Head = { 0, 0.42, 0.16 },
        Eyes = { 0, 0.36, 0.1 }, Mouth = { 0, 0.08, 0.28 }, Tail = { 0, -0.2, -0.42 },
        R_Shoulder = { 0.28, 0.2, -0.3 }, R_Arm = { 0.5, 0.3, 0 }, R_Hand = { 0.4, 0, 0 },
        R_Leg = { 0.42, -0.2, 0 }, R_Ankle = { 0.04, -0.4, 0.05 },
    },
}

-- Things without limbs: chests, barrels, coins. "Mouth" is a lid's hinge.
rigs.prop = { limbs = 'none', lying = 0, at = { Hip = { 0, 0.4, 0 }, Mouth = { 0, 0.1, 0.36 } } }

local HAND_GRIP = { 90, 0, 0 }

-- The joints in order, each as { Name, Parent, Position, Rotation }.
function rigs.joints(rig_name)
    local rig = rigs[rig_name] or fail(("there is no rig '%s'%s"):format(tostring(rig_name), fields.suggestion(rig_name, rigs)))
    return map(JOINTS, function(joint)
        local name = joint[1]
        local right = name:find('^L_') and rig.at[name:gsub('^L_', 'R_')]
        return {
            Name = name, Parent = joint[2],
            Position = right and { -right[1], right[2], right[3] } or rig.at[name],
            Rotation = name:find('Weapon') and HAND_GRIP or nil,
        }
    end)
end

-- The skeleton as nodes. `extras` adds components or children to joints by name.
function rigs.nodes(rig_name, extras)
    local nodes = {}
    for _, joint in ipairs(rigs.joints(rig_name)) do
        nodes[joint.Name] = node(joint.Name) {
            Position = joint.Position, Rotation = joint.Rotation, extras and extras[joint.Name],
        }
        if joint.Parent then attach(nodes[joint.Parent], nodes[joint.Name]) end
    end
    return nodes.Root
end

return rigs
