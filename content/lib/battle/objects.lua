-- The pieces of a stage object: its flow, its acts and its bundle.
local acts = require('battle.acts')
local models = require('art.models')
local motions = require('art.motions')

local objects = {}

local FIRST_SKILL_ROW = 50000200

local prop_motions = motions.set('prop')
local controller = asset('battle/om/prop.controller', prop_motions.Controller)
local motion_list = asset('battle/om/prop.motion_list.asset', prop_motions.List)

function objects.act(class, motion, fields)
    return obj('FsmComponentOm') {
        ActionName = class,
        OmActParam = merge({ Busy = false, Motion0 = motion and { Motion = { MotionName = given('motion', motion) } } }, fields),
    }
end

function objects.flow(description)
    return acts.flow(description, { bools = { 'IsMotionEnd', 'IsMotionLoopEnd' }, floats = { 'MotionFrame' }, triggers = { 'ToWait' } })
end

-- declare{ number, class, flow; optional: prop (its model), shadow (its size), setup (fields of OmSetup), row (its master row),
-- element (of its attack OM_SKILL01), path (of the bundle, for one that a skill's bundle carries) }. Gives the bundle.
declare_master('quest/om', {
    model_id = 'text', name = 'text', hp = { 'whole', min = 1 }, atk_em = { 'whole', min = 0, optional = true },
    atk_pl = { 'whole', min = 0, optional = true }, fruit_type = { 'whole', min = 0, optional = true },
})
declare_master('skill/om_skill', { element_id = { 'whole', min = 0, max = 5 }, power_rate = { 'whole', min = 0 }, magic_zero = { 'whole', values = { 0, 1 } } })

function objects.declare(object)
    need(('stage object %s'):format(object.number), object, {
        number = { 'whole', min = 1 }, class = 'text', flow = 'table', prop = { 'text', optional = true },
        shadow = { 'number', min = 0, optional = true }, setup = { 'table', optional = true }, row = { 'table', optional = true },
        element = { 'whole', min = 0, max = 5, optional = true }, path = { 'text', optional = true },
    }, 'objects.declare')
    local model_id = ('om%04d'):format(object.number)
    local bundle = asset(object.path or ('battle/om/' .. model_id .. '_om_bundle.asset'), obj('OmBundle') {
        OmModelSetup = obj('OmModelSetup') {
            Prefab = object.prop and models.prop(object.prop).Prefab or template('battle/om/' .. model_id .. '.prefab', node(model_id) {}),
            ShadowType = object.shadow and 'CIRCLE' or 'NONE', ShadowScaleX = object.shadow, ShadowScaleZ = object.shadow,
        },
        OmSetup = obj('OmSetup', merge({
            ClassName = object.class, FsmFlow = object.flow,
            AnimatorController = object.prop and controller, MotionList = object.prop and motion_list,
        }, object.setup)),
    })
    if object.row then master_rows('quest/om', { merge({ id = object.number, model_id = model_id }, object.row) }) end
    if object.element then
        master_rows('skill/om_skill', { { id = FIRST_SKILL_ROW + 1000 * object.number, element_id = object.element, power_rate = 10000, magic_zero = 1 } })
    end
    return bundle
end

return objects
