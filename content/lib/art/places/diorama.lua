-- A landscape that is photographed once and then shown as a flat picture, so that it can be as rich as it likes.
-- Places are given as the camera sees the ground: (x, y) from the middle of the picture, in world units.
local s = require('art.shapes')

local Diorama = {}
Diorama.__index = Diorama

-- `elevation` is the camera's height in degrees.
function Diorama.new(elevation)
    return setmetatable({ elevation = elevation, depth = 1 / s.sin(elevation), joints = {}, pieces = {}, taken = {} }, Diorama)
end

-- The point of the world, `height` above the ground, whose foot is seen at (x, y).
function Diorama:at(x, y, height) return { x, height or 0, y * self.depth } end

function Diorama:add_parts(parts) table.insert(self.pieces, { Mesh = s.mesh(parts) }) end

function Diorama:add(mesh, x, y, scale, turn, height)
    local name = 'Place' .. #self.joints + 1
    scale = s.tidy(scale or 1)
    table.insert(self.joints, { Name = name, Position = s.tidy_all(self:at(x, y, height)), Scale = { scale, scale, scale }, Rotation = { 0, s.tidy(turn or 0), 0 } })
    table.insert(self.pieces, { Mesh = mesh, Joint = name })
end

function Diorama:reserve(x, y, radius) table.insert(self.taken, { x, y, radius }) end

function Diorama:is_free(x, y, radius)
    for _, other in ipairs(self.taken) do
        if (x - other[1]) ^ 2 + (y - other[2]) ^ 2 < (radius + other[3]) ^ 2 then return false end
    end
    return true
end

local function between(low, high) return low + (high - low) * math.random() end

-- Tries `tries` random places within `extent` = { half width, half height }, and puts one of the meshes on each that is
-- `allowed` and has `radius` of room. A radius of 0 takes no room.
function Diorama:scatter(meshes, tries, extent, radius, allowed, scale)
    for _ = 1, tries do
        local x, y = between(-extent[1], extent[1]), between(-extent[2], extent[2])
        if allowed(x, y) and self:is_free(x, y, radius) then
            self:add(meshes[math.random(#meshes)], x, y, between(0.85, 1.15) * (scale or 1), between(-20, 20))
            if radius > 0 then self:reserve(x, y, radius) end
        end
    end
end

-- The fields of its ModelPicture.
function Diorama:view(half_height, background)
    return { Joints = self.joints, Pieces = self.pieces, ViewRotation = { s.tidy(self.elevation), 0, 0 }, HalfHeight = half_height, Background = background }
end

return Diorama
