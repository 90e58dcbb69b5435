-- The services that live for the whole run. Any content file may add its own: require('common_systems').add(node).
local common_systems = { nodes = {} }

function common_systems.add(service) table.insert(common_systems.nodes, service) end

return common_systems
