-- The long-lived services of the camera and the effects.
local common_systems = require('common_systems')

common_systems.add(node('VfxSystem') { obj('VfxSystem') {} })
common_systems.add(node('CameraSystem') { Id = 'ReferenceCamera', obj('Camera') { Enabled = false }, obj('CameraSystem') { ReferenceCamera = node_ref('ReferenceCamera') } })
