value.list_value.values[1].struct_value = {}
local s = value.list_value.values[1].struct_value
value.struct_value = s
pcall(function() return s.fields end)
value.list_value = { values = { { struct_value = {} } } }
value.list_value.values[1] = value.list_value.values[1]
value.struct_value = value.struct_value
