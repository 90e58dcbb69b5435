-- Portraits and icons, photographed from the models themselves.
local cast = require('art.cast')
local library = require('art.motion_library')
local models = require('art.models')
local poses = require('art.poses')
local s = require('art.shapes')

local pictures = {}

-- Models face +Z, so the view looks back at them, a little from above and from one side.
local THREE_QUARTERS = { 6, 196, 0 }

-- A sprite of `view`, which holds the fields of a ModelPicture. `size` is in canvas units.
function pictures.sprite(name, size, view)
    return obj('Sprite') {
        Name = name, Size = size,
        Texture = obj('ModelPicture', merge({ Width = size[1], Height = size[2], Mipmaps = true, OutlineWidth = 1.2 + size[2] / 240 }, view)),
    }
end

local function tidy_joints(joints)
    for _, joint in ipairs(joints) do
        for _, field in ipairs { 'Position', 'Rotation', 'Scale' } do joint[field] = joint[field] and s.tidy_all(joint[field]) end
    end
    return joints
end

-- The model in a pose, a hero with the job's plain weapon in hand.
function pictures.posed(model, pose, unarmed)
    local hero = not unarmed and cast.by_id[model.Id]
    local weapon = hero and { Mesh = models.weapon(hero.weapon).Mesh, Joint = hero.weapon:find('bow') and 'L_Weapon' or 'R_Weapon' }
    return { Joints = tidy_joints(poses.joints(model.Rig, pose)), Pieces = { { Mesh = model.Mesh }, weapon or nil } }
end

local function head_position(view)
    local position, wanted = { 0, 0, 0 }, 'Head'
    for i = #view.Joints, 1, -1 do
        local joint = view.Joints[i]
        if joint.Name == wanted then
            for axis = 1, 3 do position[axis] = position[axis] + (joint.Position and joint.Position[axis] or 0) end
            wanted = joint.Parent
        end
    end
    return position
end

-- Head and shoulders. `half_height` is how much of the model shows above the middle of the face.
function pictures.face(name, model, size, half_height)
    local view = pictures.posed(model, { mouth = 0.25, nod = 2, flap = 0.4 }, true)
    local head = head_position(view)
    return pictures.sprite(name, size, merge(view, {
        Center = { 0, head[2] + model.Face + 0.06, head[3] }, ViewRotation = THREE_QUARTERS, HalfHeight = half_height or 0.76,
    }))
end

-- The whole figure, a hero in the job's winning pose.
function pictures.figure(name, model, size)
    local hero = cast.by_id[model.Id]
    local pose = hero and library.win_poses[('job%03d'):format(hero.job)] or merge(library.READY, { mouth = 0.5, flap = 0.5 })
    local reach = hero and 1.5 or math.max(0.66 * model.Height, 1.9 * model.Radius) / model.Scale
    return pictures.sprite(name, size, merge(pictures.posed(model, pose), {
        Center = { 0, hero and 1.32 or 0.54 * model.Height / model.Scale, 0 }, ViewRotation = THREE_QUARTERS,
        HalfHeight = reach * math.max(1, size[2] / size[1]),
    }))
end

local WEAPON_FRAMES = cast.weapon_frames

-- A weapon laid from corner to corner.
function pictures.weapon(name, id, size)
    local kind = cast.by_id[id].kind
    local turn = ({ bow = -40, axe = 50 })[kind] or 0
    return pictures.sprite(name, size, {
        Joints = { { Name = 'Grip', Rotation = { 0, turn, 0 } } }, Pieces = { { Mesh = models.weapon(id).Mesh, Joint = 'Grip' } },
        Center = { 0, WEAPON_FRAMES[kind][1], 0 }, ViewRotation = { 0, 0, 45 }, HalfHeight = WEAPON_FRAMES[kind][2],
    })
end

function pictures.prop(name, prop, size, pose)
    return pictures.sprite(name, size, merge(pictures.posed(models.prop(prop), pose or {}), {
        Center = { 0, 0.45, 0 }, ViewRotation = { 18, -22, 0 }, HalfHeight = 0.75,
    }))
end

-- Loose parts that fill about a unit ball, seen from -Z.
function pictures.parts(name, parts, size)
    return pictures.sprite(name, size, { Pieces = { { Mesh = s.mesh(parts) } }, ViewRotation = { 12, 0, 0 }, HalfHeight = 0.6 })
end

return pictures
