-- The interface kit: local ui = require('ui.kit'). docs/content.md describes it, and ui/common/dialog.lua shows it.
--
-- Every builder takes one table of children, components and these options:
--   at, size, anchor, pivot, inset   the place; with none of them a plain element fills its parent
--   name, id, tag, active, scale, angle, alpha, clip (masks its children), touch = false (lets touches through),
--   free (outside its parent's row, column or grid)
--   bind = 'Field' | 'List[]' | 'List[0]' | 'Class.Field' | { several }   sets a field of the menu or widget around it
--   Capitalised keys, and those under `fields`, are fields of the builder's main component.
-- Each builder names the options that it takes besides (element.builder), each with the rule of its value (lib/fields.lua,
-- ui.RULES), and refuses any other, or a value that breaks its rule, at the author's line; a helper built on the kit
-- names its own with ui.builder and ui.options in the same way, and ui.among(known) for a name among a set.
local element = require('ui.element')
local theme = require('ui.theme')
local skin = require('ui.skin')

local ui = {
    theme = theme, skin = skin, picture = require('ui.picture'), motion = require('ui.motion'), ref = element.ref,
    builder = element.builder, options = element.options, PLACED = element.PLACED, RULES = element.RULES, among = element.among,
}
local fields = require('fields')

-- `known[value]`, or a failure at the author's line that names the option and the nearest known name, and what the
-- option may be unless `unlisted`.
local function one_of(option, value, known, unlisted)
    if known[value] ~= nil then return known[value] end
    local names = {}
    for name in pairs(known) do names[#names + 1] = ("'%s'"):format(name) end
    fail(("%s '%s' is %s%s"):format(option, tostring(value), unlisted and 'unknown' or ('none of ' .. table.concat(names, ', ')),
        fields.suggestion(value, known)))
end
local build, fields, listen, with_items = element.build, element.fields, element.listen, element.with_items

local alignments = {
    center = 'MiddleCenter', left = 'MiddleLeft', right = 'MiddleRight', top = 'UpperCenter', bottom = 'LowerCenter',
    top_left = 'UpperLeft', top_right = 'UpperRight', bottom_left = 'LowerLeft', bottom_right = 'LowerRight',
}

-- Each builder names its options (element.builder), each with the rule of its value; these are the rules and sets
-- that several share.
local options, PLACED, RULES = element.options, element.PLACED, element.RULES
local COLOR, ALIGN, METHOD, TEXT, FLAG = theme.COLOR, element.among(alignments), RULES.method, RULES.text, RULES.flag
-- A layout group's: see ui.stacking.
local STACKING = options { spacing = RULES.size, padding = RULES.edges, align = ALIGN, stretch = FLAG, fit = FLAG }
-- A control's: see the controls below.
local CONTROL = options(PLACED, { click = METHOD, change = METHOD, sound = TEXT, disabled = FLAG, back = FLAG, hold = FLAG })

local function main_component(class, defaults, p) return obj(class)(merge(defaults, fields(p))) end

-- Plain elements -----------------------------------------------------------------------------------------------------

ui.group = element.builder('a group', 'ui.group', PLACED, function(p) return build('Group', p) end)

-- sprite (a reference, or the name of a skin sprite), color, touch = true (catches touches).
ui.image = element.builder('an image', 'ui.image', options(PLACED, { sprite = RULES.sprite, color = COLOR }), function(p)
    local sprite = p.sprite
    if type(sprite) == 'string' then sprite = one_of('the sprite', sprite, skin, true) end
    return build('Image', p, nil, main_component('Image', {
        Sprite = sprite, Color = p.color and theme.rgba(p.color), RaycastTarget = p.touch,
    }, p))
end)

-- A picture that keeps its shape: ui.icon{ '🎁' }, or a sprite, or none for code to set.
ui.icon = element.builder('an icon', 'ui.icon', ui.image, function(p)
    local emoji = type(p[1]) == 'string' and skin.emoji(p[1]) or nil
    return ui.image(merge({ name = not p.bind and 'Icon' or nil, sprite = emoji, PreserveAspect = true }, p))
end)

ui.raw_image = element.builder('a raw image', 'ui.raw_image', PLACED, function(p)
    return build('RawImage', p, nil, main_component('RawImage', { RaycastTarget = p.touch }, p))
end)

-- A flat colour.
ui.block = element.builder('a block', 'ui.block', ui.image, function(p)
    return ui.image(merge({ sprite = 'white' }, p))
end)

-- ui.text{ 'words' }: font, color, align, wrap, outline (a width) with outline_color, plain (no tags, for players'
-- names), fit = 'height' | 'width' (the rectangle follows the text). Otherwise a text too large for it shrinks.
ui.text = element.builder('a text', 'ui.text',
    options(PLACED, {
        font = RULES.font, color = COLOR, align = ALIGN, wrap = FLAG, outline = { 'number', min = 0 }, outline_color = COLOR,
        plain = FLAG, fit = { 'text', values = { 'height', 'width' } },
    }), function(p)
    return build('Text', p, nil, {
        main_component('Text', {
            Value = type(p[1]) == 'string' and p[1] or nil, FontSize = p.font or theme.body,
            Color = theme.rgba(p.color or theme.cream), Align = one_of('the alignment', p.align or 'center', alignments), Wrap = p.wrap,
            ShrinkToFit = not p.fit, RichText = not p.plain, OutlineWidth = p.outline,
            OutlineColor = p.outline and theme.rgba(p.outline_color or theme.ink),
        }, p),
        p.fit and one_of('the fit', p.fit, { height = true, width = true })
            and obj('SizeFitter') { FitHeight = p.fit == 'height', FitWidth = p.fit == 'width' },
    })
end)

-- Outlined text, which reads on any background.
ui.label = element.builder('a label', 'ui.label', ui.text, function(p)
    return ui.text(merge({ outline = math.ceil((p.font or theme.body) / 9) }, p))
end)

-- Outlined, with a warm gradient: numbers and announcements.
ui.number = element.builder('a number', 'ui.number', options(ui.label, { foot = COLOR }), function(p)
    return ui.label(merge({ color = theme.white, FootTint = theme.rgba(p.foot or '#ffd98a') }, p))
end)

-- A component for a text: its letters pop in one by one.
function ui.letter_pop(overrides)
    return obj('TextAnimation')(merge({ Duration = 0.35, FromScale = 1.8, FromAlpha = 0.3, Stagger = 0.4 }, overrides))
end

-- Surfaces -----------------------------------------------------------------------------------------------------------

local function surface(name, sprite, touch)
    ui[name] = element.builder('a ' .. name:gsub('_', ' '), 'ui.' .. name, ui.image, function(p)
        return ui.image(merge({ sprite = sprite, touch = touch }, p))
    end)
end

surface('panel', 'panel', true)
surface('inset', 'inset')
surface('list_row', 'row')
surface('balloon', 'balloon')
surface('band', 'band')

-- Darkens the screen and catches its touches.
ui.dim = element.builder('a dim', 'ui.dim', ui.block, function(p)
    return ui.block(merge({ name = 'Dim', color = '#060a22b8', touch = true }, p))
end)

-- An opaque, patterned background.
ui.backdrop = element.builder('a backdrop', 'ui.backdrop', ui.block, function(p)
    return ui.block(with_items(merge({ name = 'Backdrop', color = theme.navy, touch = true }, p), {
        ui.image { sprite = 'pattern', color = '#ffffff09', Tiled = true },
        ui.image { sprite = 'shade', color = theme.rgba(theme.ink, 0.85) },
        element.items(p or {}),
    }))
end)

-- A heading on its plaque: ui.title{ 'words', label = 'Field' }.
ui.title = element.builder('a title', 'ui.title', options(PLACED, { label = RULES.bind, font = RULES.font }), function(p)
    return build('Title', p, { 620, 104 }, {
        obj('Image') { Sprite = skin.title },
        ui.label { type(p[1]) == 'string' and p[1] or '', bind = p.label, font = p.font or theme.heading, inset = { 84, 8 } },
    })
end)

local windows = setmetatable({}, { __mode = 'k' })

-- A framed window. `title` puts a plaque on its top edge and `title_label` binds that text; `close` is the method of
-- a round button in the corner, which the back key presses unless `close_back` is false. The button sits across the
-- corner, or where `close_at` puts it from the top right. With `padding` it stacks its children, and is as tall as they are.
ui.window = element.builder('a window', 'ui.window',
    options(PLACED, STACKING, {
        title = RULES.words, title_label = RULES.bind, close = METHOD, close_sound = TEXT, close_back = FLAG, close_at = RULES.pair,
    }), function(p)
    local width = p.size and p.size[1] or 940
    local result = build('Window', merge({ size = { width, 600 } }, p), nil, {
        obj('Image') { Sprite = skin.window, RaycastTarget = true },
        p.padding and ui.stacking('VerticalLayout', merge({ fit = true }, p)),
    })
    windows[result] = true
    return attach(result,
        (p.title or p.title_label) and ui.title {
            p.title, label = p.title_label, anchor = 'top', at = { 0, 42 }, size = { math.min(width - 200, 700), 104 }, free = true,
        },
        p.close and ui.close_button { click = p.close, sound = p.close_sound, back = p.close_back, anchor = 'top_right', at = p.close_at or { 22, 26 }, free = true })
end)

-- A square frame around a picture that code sets: `icon` binds the picture, `color` tints the backing.
ui.card = element.builder('a card', 'ui.card',
    options(PLACED, { color = COLOR, backing = RULES.bind, icon = RULES.bind, sprite = RULES.sprite, frame = RULES.bind }), function(p)
    return build('Card', p, 160, {
        ui.image { name = 'Backing', sprite = 'round', color = p.color or theme.slate, inset = 4, bind = p.backing },
        ui.icon { name = 'Picture', bind = p.icon, sprite = p.sprite, inset = 8 },
        ui.image { name = 'Frame', sprite = 'outline', color = theme.gold, bind = p.frame },
    })
end)

-- A small coloured tag: ui.badge{ 'NEW' }, or a count with `label` bound.
ui.badge = element.builder('a badge', 'ui.badge', options(PLACED, { label = RULES.bind, font = RULES.font, color = COLOR }), function(p)
    return build('Badge', p, { 104, 48 }, {
        obj('Image') { Sprite = skin.pill, Color = theme.rgba(theme.cream) },
        ui.image { sprite = 'pill', color = p.color or '#e8344e', inset = 3 },
        ui.text { type(p[1]) == 'string' and p[1] or '', bind = p.label, font = p.font or theme.small, color = theme.white, inset = { 8, 0 } },
    })
end)

-- A bar. `fill` binds its image, whose FillAmount is the value; `trail` binds a second one behind it.
ui.gauge = element.builder('a gauge', 'ui.gauge',
    options(PLACED, { value = RULES.share, trail = RULES.bind, fill = RULES.bind, color = COLOR }), function(p)
    local function bar(name, bind, color)
        return ui.image { name = name, bind = bind, sprite = 'gauge_fill', color = color, inset = 4, Fill = 'Horizontal', FillAmount = p.value }
    end
    return build('Gauge', p, { 400, 36 }, {
        obj('Image') { Sprite = skin.gauge },
        p.trail and bar('Trail', p.trail, theme.bad),
        bar('Fill', p.fill, p.color or theme.good),
    })
end)

-- Arranging ----------------------------------------------------------------------------------------------------------

-- The components of a layout group: spacing, padding, align, stretch, fit (the rectangle follows the children).
function ui.stacking(class, p, own_fields)
    local padding, is_row = element.edges(p.padding), class == 'HorizontalLayout'
    return {
        obj(class)(merge({
            PaddingLeft = padding[1], PaddingTop = padding[2], PaddingRight = padding[3], PaddingBottom = padding[4],
            ChildAlignment = one_of('the alignment', p.align or (is_row and 'center' or 'top'), alignments),
            Spacing = p.spacing, Stretch = p.stretch,
        }, own_fields)),
        p.fit and obj('SizeFitter') { FitWidth = is_row, FitHeight = not is_row },
    }
end

ui.column = element.builder('a column', 'ui.column', options(PLACED, STACKING), function(p)
    return build('Column', p, nil, ui.stacking('VerticalLayout', p))
end)
ui.row = element.builder('a row', 'ui.row', options(PLACED, STACKING), function(p)
    return build('Row', p, nil, ui.stacking('HorizontalLayout', p))
end)

-- The line under the chosen tab of a row, for the page that the tab opens, so that the page says which tab it is:
-- ui.tab_mark{ chosen = 2, cells = { { 210, bind = 'Hidden[]' }, { 210 } }, anchor, at, size, spacing as the row's }.
-- It repeats the row's layout with empty cells, and a cell that code hides with its tab (`bind`) moves the mark along.
ui.tab_mark = element.builder('a tab mark', 'ui.tab_mark',
    options { chosen = RULES.count, cells = { 'list', of = 'table' }, anchor = PLACED.anchor, at = RULES.pair, size = RULES.pair,
        spacing = RULES.number }, function(p)
    local height = p.size[2]
    local cells = map(p.cells, function(cell, index)
        return ui.group {
            bind = cell.bind, size = { cell[1], height },
            index == p.chosen and ui.image { name = 'TabMark', sprite = 'pill', color = theme.gold, anchor = 'bottom', at = { 0, -14 }, size = { cell[1] - 40, 10 } } or false,
        }
    end)
    return ui.row { anchor = p.anchor, at = p.at, size = p.size, spacing = p.spacing, cells }
end)

-- cell, and columns or rows.
ui.grid = element.builder('a grid', 'ui.grid',
    options(PLACED, STACKING, { cell = RULES.size, columns = RULES.count, rows = RULES.count }), function(p)
    return build('Grid', p, nil, ui.stacking('GridLayout', p, {
        CellSize = element.pair(p.cell), Spacing = element.pair(p.spacing), Columns = p.columns, Rows = p.rows,
    }))
end)

-- Controls -----------------------------------------------------------------------------------------------------------
-- `click` and `change` name a method of the owner: 'Method', {'Method', argument} or 'Class.Method'. `sound` is a
-- bank, for a handler that plays none itself; `disabled` greys the control out; `back` lets the back key press it;
-- `hold` repeats the click while the control is held.

local function control(kind, class, p, default_size, defaults, parts)
    local component = main_component(class, merge({ Interactable = not p.disabled }, defaults), p)
    local holder = p.hold and obj('LongPressButton') {} or nil
    local result = build(kind, p, default_size, { component, holder, p.sound and obj('ClickSound') { Bank = given('sound', p.sound) }, p.back and obj('AndroidBackButton') {}, parts })
    listen(result, holder or component, holder and '_event' or 'OnClick', p.click)
    listen(result, component, 'OnValueChanged', p.change)
    return result, component
end

-- Makes its children tappable, with no face of its own unless `sprite` (and `tint`) gives one. `still` does not sink;
-- `in_place` takes no flick across it for a tap.
ui.tap_area = element.builder('a tap area', 'ui.tap_area',
    options(CONTROL, { sprite = RULES.sprite, tint = COLOR, still = FLAG, in_place = FLAG }), function(p)
    local sprite = type(p.sprite) == 'string' and one_of('the sprite', p.sprite, skin, true) or p.sprite
    local defaults = merge(p.still and { PressedScale = 1, DisabledBrightness = 1, DisabledSaturation = 1 } or {}, p.in_place and { ClicksOnlyInPlace = true } or {})
    local result, button = control('Button', 'Button', p, nil, defaults,
        sprite and obj('Image') { Sprite = sprite, Color = p.tint and theme.rgba(p.tint) })
    button.Image = sprite and element.ref(result) or nil
    return result
end)

local function caption(p, style, inset)
    local words = type(p[1]) == 'string' and p[1]
    return (words or p.label) and ui.label {
        words or '', name = 'Label', bind = p.label, font = p.font or 40, color = theme.white,
        outline_color = skin.button_styles[style][3], inset = inset or { 24, 8, 24, 14 },
    }
end

-- ui.button{ 'words', click = 'OnOk' }: style = 'primary' | 'normal' | 'quiet' | 'good' | 'danger', label (binds the
-- caption), icon (an emoji before it).
ui.button = element.builder('a button', 'ui.button',
    options(ui.tap_area, { style = TEXT, label = RULES.bind, icon = TEXT, font = RULES.font }), function(p)
    local style = p.style or 'normal'
    one_of("a button's style", style, skin.button_styles)
    return ui.tap_area(with_items(merge({ size = not p.inset and { 360, 116 } or nil, sprite = 'button_' .. style }, p), {
        caption(p, style, p.icon and { 96, 8, 24, 14 }) or false,
        p.icon and ui.icon { p.icon, anchor = 'left', at = { 26, 3 }, size = 68 } or false,
        element.items(p),
    }))
end)

-- A round button with an emoji or a skin sprite (`glyph`, turned by `glyph_angle`), and optional words under it.
ui.round_button = element.builder('a round button', 'ui.round_button',
    options(ui.tap_area, { style = TEXT, icon = TEXT, glyph = RULES.sprite, glyph_angle = RULES.number }), function(p)
    local size = p.size or 120
    one_of("a round button's style", p.style or 'normal', skin.button_styles)
    return ui.tap_area(with_items(merge({ size = size, sprite = 'round_' .. (p.style or 'normal') }, p), {
        ui.icon { p.icon or false, sprite = p.glyph, angle = p.glyph_angle, at = { 0, size * 0.02 }, size = size * 0.6 },
        type(p[1]) == 'string' and ui.label { p[1], font = theme.small, anchor = 'bottom', at = { 0, -16 }, size = { size * 1.5, 40 } },
        element.items(p),
    }))
end)

ui.close_button = element.builder('a close button', 'ui.close_button', ui.round_button, function(p)
    return ui.round_button(merge({ name = 'Close', back = true, style = 'danger', glyph = 'cross', size = 104 }, p))
end)

ui.back_button = element.builder('a back button', 'ui.back_button', ui.round_button, function(p)
    return ui.round_button(merge({ name = 'Back', back = true, style = 'quiet', glyph = 'arrow', glyph_angle = 180 }, p))
end)

-- A check box with words beside it; `on` is its first state.
ui.toggle = element.builder('a toggle', 'ui.toggle', options(CONTROL, { on = FLAG, label = RULES.bind, font = RULES.font }), function(p)
    local mark = ui.image { name = 'Mark', sprite = 'check', at = { 4, 4 }, size = 84 }
    return (control('Toggle', 'Toggle', p, { 480, 96 }, { IsOn = p.on, OnMark = element.ref(mark) }, {
        ui.inset { anchor = 'left', at = { 12, 0 }, size = 72, mark },
        ui.text { p[1], bind = p.label, align = 'left', font = p.font, inset = { 104, 0, 0, 0 } },
    }))
end)

-- One of a set of toggles; put them in ui.tabs.
ui.tab = element.builder('a tab', 'ui.tab', options(CONTROL, { on = FLAG, label = RULES.bind, font = RULES.font }), function(p)
    local lit = ui.image { name = 'Lit', sprite = 'button_primary' }
    return (control('Tab', 'Toggle', p, { 280, 100 }, { IsOn = p.on, OnMark = element.ref(lit) }, {
        obj('Image') { Sprite = skin.button_quiet }, lit, caption(merge({ font = theme.body }, p), 'quiet'),
    }))
end)

-- A row of tabs, of which exactly one is on.
ui.tabs = element.builder('a row of tabs', 'ui.tabs', ui.row, function(p)
    local result = attach(ui.row(merge({ name = 'Tabs', spacing = 8 }, p)), obj('ToggleGroup') {})
    for _, tab in ipairs(result.Children) do
        for _, component in ipairs(tab.Components) do
            if component['$class'] == 'Toggle' then component.Group = element.ref(result) end
        end
    end
    return result
end)

-- MinValue, MaxValue, Value. With `gauge` it only shows its value.
ui.slider = element.builder('a slider', 'ui.slider', options(CONTROL, { color = COLOR, gauge = FLAG }), function(p)
    local fill = ui.image { name = 'Fill', sprite = 'gauge_fill', color = p.color or theme.accent }
    local handle = not p.gauge and ui.image { name = 'Handle', sprite = 'round_primary', anchor = 'left', pivot = { 0.5, 0.5 }, size = 76 }
    local defaults = {
        FillRect = element.ref(fill), HandleRect = handle and element.ref(handle) or nil,
        PressedScale = 1, Interactable = not p.gauge, DisabledBrightness = p.gauge and 1 or nil, DisabledSaturation = p.gauge and 1 or nil,
    }
    return (control('Slider', 'Slider', p, { 560, p.gauge and 36 or 96 }, defaults, ui.image {
        name = 'Track', sprite = 'gauge', anchor = p.gauge and 'fill' or 'wide', size = 36,
        ui.group { inset = 4, fill, handle },
    }))
end)

-- A text field: placeholder, CharacterLimit, Content; change, finish and select name methods.
ui.input = element.builder('an input', 'ui.input',
    options(CONTROL, { font = RULES.font, placeholder = RULES.words, finish = METHOD, select = METHOD }), function(p)
    local label = ui.text { name = 'Text', font = p.font or theme.heading, plain = true, inset = { 28, 0 } }
    local hint = ui.text { p.placeholder or '', name = 'Placeholder', color = theme.rgba(theme.mist, 0.7), inset = { 28, 4 } }
    local defaults = { Label = element.ref(label), Placeholder = element.ref(hint), PressedScale = 0.98 }
    local result, field = control('Input', 'InputField', p, { 680, 112 }, defaults, {
        obj('Image') { Sprite = skin.inset }, ui.image { sprite = 'outline', color = theme.mist }, hint, label,
    })
    listen(result, field, 'OnEndEdit', p.finish)
    listen(result, field, 'OnSelect', p.select)
    return result
end)

-- The bar starts hidden: a working view shows it each frame when something lies out of sight, and one that is switched
-- off (a list still being filled) should not suggest more than it holds.
local function scroll_bar()
    local handle = ui.image { name = 'Handle', sprite = 'pill', color = theme.gold }
    return ui.image {
        name = 'Scrollbar', sprite = 'pill', color = '#00000060', anchor = 'right_tall', size = 12, inset = { 0, 8 }, at = { -4, 0 },
        active = false,
        obj('Scrollbar') { HandleRect = element.ref(handle), PressedScale = 1 }, handle,
    }
end

-- A scroll view around `content`, or around a column (a row when `horizontal`) of its children, which grows with them
-- and which `list` binds. `class` is a subclass of the view.
ui.scroll = element.builder('a scroll view', 'ui.scroll',
    options(PLACED, {
        content = RULES.table, horizontal = FLAG, list = RULES.bind, spacing = RULES.number, padding = RULES.edges, stretch = FLAG,
        bar = FLAG, class = TEXT,
    }), function(p)
    local content = p.content or (p.horizontal and ui.row or ui.column) {
        name = 'Content', bind = p.list, anchor = p.horizontal and 'left_tall' or 'top_wide', fit = true,
        spacing = p.spacing or 12, padding = p.padding or 12, stretch = p.stretch, element.items(p),
    }
    local bar = not p.horizontal and p.bar ~= false and scroll_bar()
    return build('Scroll', merge(p.content and p or with_items(p), { clip = true }), nil, {
        main_component(p.class or 'ScrollView', {
            Content = element.ref(content), Horizontal = p.horizontal, Vertical = not p.horizontal,
            VerticalScrollbar = bar and element.ref(bar) or nil,
        }, p),
        content, bar,
    })
end)

-- The `content` of a scroll view that recycles `count` copies of `cell`. The cell is anchored 'top' ('left' when
-- `horizontal`); the component that binds the rows goes among the items.
ui.recycled = element.builder('a recycled list', 'ui.recycled',
    options(PLACED, { horizontal = FLAG, cell = RULES.table, count = RULES.count }), function(p)
    return build('Content', merge({ anchor = p.horizontal and 'left_tall' or 'top_wide' }, p), nil, {
        main_component('InfiniteScroll', {
            m_ItemBase = element.ref(p.cell), m_instantateItemCount = p.count, direction = p.horizontal and 'Horizontal' or nil,
        }, p),
        p.cell,
    })
end)

-- Menus --------------------------------------------------------------------------------------------------------------

local function find_window(target)
    if windows[target] then return target end
    for _, child in ipairs(target.Children) do
        local found = find_window(child)
        if found then return found end
    end
end

local function slide(x, y)
    return {
        IsAnimatePositionEnable = true, AnimatePositionStart = { x, y, 0 }, AnimatePositionEnd = { x, y, 0 },
        AnimatePositionStartType = 'BREAK', AnimatePositionEndType = 'BREAK',
    }
end

local canvas_styles = {
    fade = {},
    popup = { TargetWindowType = 'POPUP', TransitionTimeStart = 0.08, TransitionTimeEnd = 0.08 },
    scroll = { TargetWindowType = 'SCROLL', TransitionTimeStart = 0.08, TransitionTimeEnd = 0.08 },
    zoom = {
        IsAnimateScaleEnable = true, AnimateScaleStart = { 0.7, 0.7, 1 }, AnimateScaleStartType = 'RUNOVER',
        AnimateScaleStartCalc = 0.2, AnimateScaleEnd = { 0.9, 0.9, 1 }, TransitionTimeEnd = 0.15,
    },
    left = slide(-320, 0), right = slide(320, 0), top = slide(0, 240), bottom = slide(0, -240),
}

-- One animated, initially closed panel of a menu. `slot` is its CanvasType value; without `slot` or `bind` canvases
-- count in the order written. style = 'fade' | 'zoom' | the side it slides in from | 'popup' or 'scroll', which
-- animate its first window. `opened` and `closed` name methods.
ui.canvas = element.builder('a canvas', 'ui.canvas',
    options(PLACED, { style = TEXT, slot = { 'whole', min = 0 }, opened = METHOD, closed = METHOD }), function(p)
    local style = one_of("a canvas's style", p.style or 'fade', canvas_styles)
    local manager = main_component('CanvasGroupManager', merge({ IsAlphaEnable = true, IsInteractEnable = true }, style), p)
    local result = build('Canvas', merge({ active = false, alpha = 0, bind = 'Canvases[' .. (p.slot or '') .. ']' }, p), nil, manager)
    if style.TargetWindowType and not manager.TargetWindow then
        manager.TargetWindow = element.ref(find_window(result) or fail("a canvas of the style '" .. (p.style or 'fade') .. "' needs a ui.window"))
    end
    listen(result, manager, 'onOpen', p.opened)
    listen(result, manager, 'onClose', p.closed)
    return result
end)

-- ui.widget('Class'){ ... }: a node with a component of the game, which owns the bindings inside it.
function ui.widget(class)
    return element.builder('the widget ' .. class, 'ui.widget', PLACED, function(p)
        return element.own(build(class, p), obj(class)(fields(p)))
    end)
end

-- The same for a node that another builder made: ui.owned('Class', ui.button{ click = 'Class.OnClick' }, fields).
function ui.owned(class, target, own_fields) return element.own(target, obj(class)(own_fields or {})) end

-- A full-screen canvas at a drawing `order`: a name of theme.order, or a number.
ui.screen = element.builder('a screen', 'ui.screen', options(PLACED, { order = {
    'any', say = 'a number, or a name of theme.order', check = function(order)
        return type(order) ~= 'number' and type(order) ~= 'string' and 'it is neither' or nil
    end } }), function(p)
    local order = type(p.order) == 'number' and p.order or one_of('the drawing order', p.order or 'menu', theme.order)
    return build('Screen', p, nil, obj('Canvas') { SortOrder = order })
end)

-- ui.menu('Class'){ ... }: a screen that a menu owns.
function ui.menu(class)
    return element.builder('the menu ' .. class, 'ui.menu', ui.screen, function(p)
        return element.own(ui.screen(merge({ name = class }, p)), obj(class)(fields(p)))
    end)
end

return ui
