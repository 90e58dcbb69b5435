-- The kinds of effect. Each gives a list of emitters (see art.effects.parts); lists may be nested to combine kinds.
-- Kinds in the first half end by themselves, those in the second last until they are stopped. A `tone` is one of
-- `kinds.tones`, and a `size` is 1 for something made for one hero.
local colors = require('art.colors')
local p = require('art.effects.parts')
local s = require('art.shapes')

local kinds = {}

local WHITE, DUST = colors.white, 0xF3EAD9
local CHEST = { 0, 0.9, 0 }

-- The main colour, the colour of its hottest part, and the shape of its pieces.
local function tone(color, hot, piece) return { color = color, hot = hot, piece = piece } end

kinds.tones = {
    plain = tone(0xFFB52E, 0xFFFBE0, 'Sparkle'), fire = tone(0xFF5A2E, 0xFFE25A, 'Flame'), water = tone(0x3DAEFF, 0xD8F6FF, 'Bubble'),
    ice = tone(0x7FD8FF, 0xF2FDFF, 'Shard'), wood = tone(0x35B54A, 0xE4FF9A, 'Leaf'), light = tone(0xFFDD3F, 0xFFFFE8, 'Sparkle'),
    dark = tone(0x9B4DF0, 0xF0B8FF, 'Crescent'), thunder = tone(0xFFE53F, 0xFFFFFF, 'Bolt'), poison = tone(0xB04DD8, 0xC6F56B, 'Bubble'),
    wind = tone(0x8FF0CE, 0xFFFFFF, 'Crescent'), earth = tone(0xB98A5A, 0xF0D9A8, 'Shard'), heal = tone(0x5FE88F, 0xF0FFE0, 'Plus'),
    mana = tone(0x5FB8FF, 0xE8F8FF, 'Star'), rage = tone(0xFF3D4F, 0xFFB08A, 'Flame'), steel = tone(0xA9C8F0, 0xFFFFFF, 'Sparkle'),
    love = tone(0xFF7AB8, 0xFFE8F2, 'Heart'),
}

local function upright(piece) return piece == 'Flame' or piece == 'Plus' or piece == 'Heart' or piece == 'Bubble' end

local function pieces(t, count, size, speed, life, changes)
    local held = upright(t.piece) and { RandomRotation = false, Spin = 0 } or nil
    return p.spray(t.piece, t.color, count, size, speed, life, merge(held, changes))
end

local function hot_colors(t) return { colors.rgba(t.hot), colors.rgba(t.color), colors.rgba(t.color) } end

-- Moves every emitter of a kind by an offset, or changes any other of their fields.
function kinds.with(changes, effect)
    if effect[1] == nil then return merge(effect, changes) end
    return map(effect, function(inner) return kinds.with(changes, inner) end)
end

function kinds.raised(height, effect) return kinds.with({ at = { 0, height, 0 } }, effect) end

-- Effects that end by themselves -------------------------------------------------------------------------------------

function kinds.hit(t, size)
    return {
        p.flash('Burst', t.color, 2.6 * size, 0.24, { RandomRotation = true, SizeOverLife = { 0.6, 1, 0.9, 0.5 } }),
        p.flash('Burst', t.hot, 1.7 * size, 0.2, { RandomRotation = true, SizeOverLife = { 0.7, 1, 0.3 }, SortingOrder = 1 }),
        p.streaks(t.color, 7, 1.2 * size, 15 * size, 0.26),
    }
end

function kinds.burst(t, size, count)
    return {
        p.flash('Halo', t.color, 2.6 * size, 0.26, { Glow = 0.3 }),
        pieces(t, count or 9, 0.9 * size, 10 * size, 0.55, { ColorOverLife = hot_colors(t), queue = 'Overlay' }),
    }
end

function kinds.sparkle(color, size, count)
    return { p.spray('Sparkle', color, count or 8, 0.7 * size, 5 * size, 0.6, { RandomRotation = false, Spin = 0, queue = 'Overlay' }) }
end

function kinds.smoke(size, color, count)
    return { p.spray('Puff', color or DUST, count or 8, 1.2 * size, 4.5 * size, 0.6, { Shape = 'Dome', Radius = 0.3 * size, Spin = 60, Gravity = -1.5 }) }
end

function kinds.dust(size, count)
    return { p.spray('Puff', DUST, count or 9, 0.75 * size, 6 * size, 0.5, { Shape = 'Circle', FromRim = true, Radius = 0.35 * size, Spin = 60, at = { 0, 0.2, 0 } }) }
end

function kinds.debris(sprite, color, size, count)
    return { p.spray(sprite, color, count or 10, 0.55 * size, 10, 0.7, { Shape = 'Fountain', Spread = 55, Radius = 0.4 * size, Gravity = 24, Drag = 0.5, Spin = 500, SizeOverLife = { 1, 1, 1, 0.3 } }) }
end

-- A shock wave that reaches exactly `radius`.
function kinds.ring(t, radius) return { p.wave(t.color, radius, 0.4), p.wave(t.hot, radius * 0.7, 0.4, { Delay = 0.08 }) } end

function kinds.explosion(t, radius)
    local size = radius / 2
    return {
        kinds.ring(t, radius), p.flash('Burst', t.hot, 4 * size, 0.2, { at = CHEST, RandomRotation = true }),
        p.spray('Puff', t.color, 13, 2 * size, 6.5 * size, 0.65, {
            Shape = 'Dome', Radius = 0.5 * size, Spin = 70, Gravity = -3, at = { 0, 0.5, 0 },
            ColorOverLife = { colors.rgba(t.hot), colors.rgba(t.color), colors.rgba(colors.darker(t.color, 0.6)) },
        }),
        pieces(t, 9, 0.65 * size, 13 * size, 0.6, { at = CHEST, queue = 'Overlay' }),
    }
end

function kinds.quake(radius)
    return { kinds.ring(kinds.tones.earth, radius), kinds.dust(radius * 0.55, 12), kinds.debris('Shard', kinds.tones.earth.color, 1, 8) }
end

-- A cut across whatever was hit, `angle` degrees from level.
function kinds.cut(t, size, angle)
    local function stroke(color, width, order)
        return p.flash('Sparkle', color, 3.6 * size, 0.22, { Stretch = { 1, 1, width }, StartRotation = angle, SizeOverLife = { 0.5, 1, 1, 0.9 }, SortingOrder = order })
    end
    return { stroke(t.color, 0.3, 0), stroke(t.hot, 0.14, 1) }
end

-- The arc of a swing in front of a unit, `reach` from it.
function kinds.slash(t, reach)
    local function arc(color, size, order)
        return p.flash('Crescent', color, size, 0.24, { Align = 'Heading', StartRotation = 50, Spin = -420, SizeOverLife = { 0.85, 1, 1 }, at = { 0, 0.7, 0 }, SortingOrder = order })
    end
    return { arc(t.color, 2 * reach, 0), arc(t.hot, 1.8 * reach, 1) }
end

function kinds.thrust(t, reach)
    return {
        p.flash('Streak', t.hot, reach, 0.22, { Align = 'Heading', Stretch = { 0.22, 1, 1 }, Lift = 0.55, at = { 0, 0.7, 0 }, ColorOverLife = p.fade(t.hot, t.color) }),
        p.streaks(t.color, 6, 1, 6 * reach, 0.3, { Shape = 'Jet', Spread = 16, Radius = 0.3, at = { 0, 0.7, 0.4 } }),
    }
end

-- A cone of pieces blown forwards for `duration`, as far as `reach`.
function kinds.breath(t, reach, duration, sprite)
    return {
        p.rise(sprite or 'Puff', t.color, 55, 0.42 * reach, 0.1, duration, {
            Shape = 'Jet', Spread = 17, StartSpeed = reach / 0.4, Lifetime = 0.45, RandomRotation = true, Spin = 120, WorldSpace = true,
            SizeOverLife = { 0.15, 0.55, 0.9, 1, 0.2 }, ColorOverLife = hot_colors(t),
        }),
    }
end

function kinds.pillar(t, size, life)
    local function shaft(color, width, glow) return p.flash('Beam', color, 7 * size, life or 0.6, { Stretch = { width, 1, 1 }, Lift = 0.4, Glow = glow, SizeOverLife = { 0.6, 1, 1, 1 } }) end
    return { shaft(t.color, 0.36, 0.3), shaft(t.hot, 0.16, 0.5), p.wave(t.color, 1.4 * size, 0.45), p.rise(t.piece, t.color, 30, 0.55 * size, 0.8 * size, 0.35, { StartSpeed = 6 * size }) }
end

function kinds.lightning(t, size)
    local function bolt(color, width, order)
        return p.flash('Bolt', color, 8 * size, 0.28, { Stretch = { width, 1, 1 }, Lift = 0.5, SizeOverLife = { 1 }, SortingOrder = order })
    end
    return { bolt(t.color, 0.36, 0), bolt(t.hot, 0.2, 1), kinds.hit(t, 1.2 * size), p.wave(t.color, 1.6 * size, 0.35) }
end

-- Pieces that well up round a unit: healing, blessings.
function kinds.blessing(t, size)
    return {
        p.wave(t.color, 1.1 * size, 0.5, { Align = 'Local' }), p.flash('Glow', t.color, 3 * size, 0.6, { at = { 0, 0.9 * size, 0 }, Glow = 0.7, ColorOverLife = p.swell(t.color, 0.7) }),
        p.rise(t.piece, t.color, 18, 0.55 * size, 0.75 * size, 0.5, { StartSpeed = 2.8 * size, queue = 'Overlay', at = { 0, 0.3, 0 } }),
        p.rise('Sparkle', t.hot, 16, 0.4 * size, 0.9 * size, 0.5, { StartSpeed = 3.4 * size }),
    }
end

-- A symbol over a unit with arrows that rise (`way` 1) or fall (-1): a statistic has changed.
function kinds.change(symbol, color, way, size)
    return {
        p.flash(symbol, color, 1.15 * size, 0.9, { at = { 0, 2.3 * size, 0 }, SizeOverLife = { 0.3, 1.1, 1, 1, 1, 0.9 } }),
        p.rise('Arrow', color, 13, 0.55 * size, 0.85 * size, 0.55, { FromRim = true, StartSpeed = 2.6 * size * way, StartRotation = way > 0 and 0 or 180, Lifetime = 0.6, at = { 0, way > 0 and 0.2 or 1.9 * size, 0 } }),
        p.wave(color, 1.1 * size, 0.5, { Align = 'Local' }),
    }
end

function kinds.symbol(sprite, color, size, height)
    return { p.flash(sprite, color, size, 0.9, { at = { 0, height or 0, 0 }, SizeOverLife = { 0.3, 1.15, 1, 1, 1, 0.9 } }) }
end

-- Rays that rush inwards.
function kinds.focus(t, size)
    return {
        p.streaks(t.color, 12, 1.3 * size, -9 * size, 0.3, { Radius = 2.8 * size, FromRim = true, Drag = 0, at = CHEST }),
        p.flash('Halo', t.hot, 4 * size, 0.3, { at = CHEST, SizeOverLife = { 1, 0.5, 0.1 }, Glow = 0.4 }),
    }
end

function kinds.vanish(t, size)
    return { kinds.raised(0.6 * size, kinds.smoke(size, t.hot, 10)), kinds.raised(0.8 * size, { pieces(t, 7, 0.6 * size, 9 * size, 0.7, { queue = 'Overlay' }) }), p.wave(t.hot, 1.5 * size, 0.35) }
end

-- Effects that last until they are stopped ---------------------------------------------------------------------------

function kinds.trail(t, size)
    return {
        p.wake('Glow', t.color, 5, 1.5 * size, { at = { 0, 0.6, 0 }, Lifetime = 0.26, StartSpeed = 0, Radius = 0, Variation = 0, Glow = 0.4, SizeOverLife = p.SHRINK, ColorOverLife = p.fade(t.hot, t.color, 0.6) }),
        p.wake(t.piece, t.color, 1.6, 0.55 * size, { at = { 0, 0.6, 0 }, Radius = 0.5 * size, RandomRotation = not upright(t.piece) }),
    }
end

function kinds.dust_trail(size) return { p.wake('Puff', DUST, 1.7, 0.85 * size, { at = { 0, 0.15, 0 }, Spin = 60, Radius = 0.25 * size }) } end

function kinds.aura(t, size, rate)
    return {
        p.flow(t.piece, t.color, rate or 14, 0.6 * size, 0.65 * size, { StartSpeed = 2.3 * size, FromRim = true, ColorOverLife = hot_colors(t), at = { 0, 0.2, 0 } }),
        p.lasting('Glow', t.color, 3 * size, { Align = 'Local', queue = 'Ground', Pulse = 0.08, PulseRate = 2, alpha = 0.7 }),
    }
end

function kinds.flames(t, size)
    return { p.flow('Flame', t.color, 16, 0.95 * size, 0.35 * size, { StartSpeed = 2 * size, Lifetime = 0.55, ColorOverLife = hot_colors(t), queue = 'Overlay' }) }
end

function kinds.glitter(color, size)
    return { p.flow('Sparkle', color, 7, 0.55 * size, 0.6 * size, { StartSpeed = 0.9, queue = 'Overlay', at = { 0, 0.3, 0 } }), p.lasting('Glow', color, 2.2 * size, { queue = 'Ground', Pulse = 0.1, alpha = 0.7, at = { 0, 0.3, 0 } }) }
end

-- A ball of magic, `size` across, with a tail.
function kinds.orb(t, size)
    return {
        p.lasting('Glow', t.color, 2.3 * size, { Glow = 0.4, Pulse = 0.1, PulseRate = 6 }), p.lasting('Disc', t.color, size, { SortingOrder = 1 }),
        p.lasting('Disc', t.hot, 0.68 * size, { SortingOrder = 2, Pulse = 0.1, PulseRate = 8 }),
        p.wake(t.piece, t.color, 2.5, 0.75 * size, { Rate = 10, Radius = 0.35 * size, ColorOverLife = hot_colors(t), RandomRotation = not upright(t.piece) }),
    }
end

-- A ray along +Z.
function kinds.beam(t, length, width)
    local function ray(color, thickness, order)
        return p.lasting('Square', color, 1, { Align = 'Heading', Stretch = { thickness, 1, length }, Lift = 0.5, SortingOrder = order, alpha = order > 0 and 1 or 0.75, queue = 'Overlay' })
    end
    return { ray(t.color, width, 0), ray(t.hot, width * 0.45, 1), p.lasting('Glow', t.hot, 3 * width, { Pulse = 0.15, PulseRate = 12, queue = 'Overlay', SortingOrder = 2 }) }
end

function kinds.whirlwind(t, radius)
    return {
        p.lasting('Swirl', t.color, 2 * radius, { Spin = -620, queue = 'Ground', alpha = 0.8 }),
        p.flow('Crescent', t.color, 16, 1.7 * radius, 0, { Align = 'Local', RandomRotation = true, Spin = 900, StartSpeed = 2.2 * radius, Lifetime = 0.6, SizeOverLife = { 0.35, 0.7, 1 }, ColorOverLife = p.fade(t.hot, t.color, 0.8) }),
        p.flow(t.piece, t.color, 14, 0.5, 0.7 * radius, { Orbit = 520, FromRim = true, StartSpeed = 3.5 }),
    }
end

-- A patch of ground, exactly `radius` wide, with pieces rising from it.
function kinds.pool(t, radius)
    return {
        p.lasting({ p.ring(0, 0.55), p.ring(0.94) }, t.color, 2 * radius, { queue = 'Ground', alpha = 0.75, SizeOverLife = { 0.3, 1, 1 } }),
        p.flow(t.piece, t.color, 4 + 4 * radius, 0.6, 0.8 * radius, { StartSpeed = 1.1, ColorOverLife = hot_colors(t) }),
    }
end

local function sigil()
    local side = s.box(WHITE, { 0.56, 0.001, 0.016 }, { 0, 0, 0.28 }, { flat = true, bare = true })
    return { p.ring(0.96), s.place(p.dashes(12, 0.93, 0.6), nil, nil, 0.9), s.place(p.ring(0.97), nil, nil, 0.8), s.around(8, side), s.place(p.ring(0.9), nil, nil, 0.3) }
end

function kinds.magic_circle(t, radius)
    return {
        p.lasting('Halo', t.color, 2 * radius, { queue = 'Ground', alpha = 0.6 }),
        p.lasting(sigil(), colors.mix(t.color, t.hot, 0.5), 2 * radius, { Spin = 50, queue = 'Ground', SizeOverLife = { 0.4, 1, 1.1 }, SortingOrder = 1 }),
        p.flow('Sparkle', t.color, 5 + 3 * radius, 0.45, 0.85 * radius),
    }
end

-- A turning ring under a unit.
function kinds.marker(color, size, dashes)
    local shape = { p.dashes(dashes or 4, 0.84, 0.72), s.place(s.disc(WHITE, 1, nil, { alpha = 0.1, to_alpha = 0.4, flat = true }), nil, nil, 0.8) }
    return { p.lasting(shape, color, 2 * size, { Align = 'Local', Spin = 60, queue = 'Ground', SizeOverLife = { 1.5, 1, 1 }, SortingOrder = 1 }) }
end

-- The warning of an attack that reaches exactly `radius`.
function kinds.warning(radius, color)
    color = color or 0xFF3D4F
    return {
        p.lasting({ s.disc(WHITE, 1, nil, { alpha = 0.2, to_alpha = 0.45, flat = true }), p.ring(0.96) }, color, 2 * radius, { queue = 'Ground' }),
        p.wave(color, radius, 0.9, { Loop = true, Duration = 0.9, SizeOverLife = { 0, 1 }, ColorOverLife = p.fade(color, color, 0.5) }),
    }
end

function kinds.badge(sprite, color, size, height)
    return { p.lasting(sprite, color, size, { at = { 0, height or 0, 0 }, Pulse = 0.1, PulseRate = 1.5, queue = 'Overlay', SizeOverLife = { 0.3, 1, 0.6 } }) }
end

-- Symbols that circle round a point.
function kinds.orbit(sprite, color, count, radius, size, height)
    return { p.lasting(sprite, color, size, { count = count, Shape = 'Circle', FromRim = true, Radius = radius, Orbit = 220, at = { 0, height or 0, 0 } }) }
end

function kinds.barrier(t, size)
    return { p.lasting('Bubble', t.color, 2.6 * size, { at = { 0, 1 * size, 0 }, Pulse = 0.03, Glow = 0.4, queue = 'Overlay', alpha = 0.75, SizeOverLife = { 0.4, 1, 1.2 } }) }
end

-- A solid thing made of mesh parts.
function kinds.model(shape, size, changes)
    return { p.lasting(shape, WHITE, size, merge({ Align = 'Local', Lifetime = 0.2 }, changes)) }
end

function kinds.crystals(color, size, count, alpha)
    local function crystal(scale) return s.lathe(color, { 0.34, 0, 0.5, 0.62, 0, 1 }, nil, { sides = 5, to = WHITE, size = { scale * 0.72, scale, scale * 0.72 }, bare = true }) end
    local ring = s.around(count, s.place(crystal(0.5), { 0, 0, 0.26 }, { 24, 0, 0 }), 20)
    return kinds.model({ count < 5 and crystal(1.05), ring }, size, { alpha = alpha, SizeOverLife = { 0.2, 1, 1 } })
end

return kinds
