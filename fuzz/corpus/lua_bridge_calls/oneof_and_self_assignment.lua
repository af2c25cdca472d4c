local held = value.list_value
value.number_value = 1
pcall(function() return #held.values end)
value.list_value = { values = { { number_value = 2 } } }
value.list_value.values = value.list_value.values
local it = pairs(value.list_value)
pcall(it, {}, nil)
