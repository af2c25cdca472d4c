-- The heroes overview of the sample: it records the arguments it was opened with.
local RoleOverview = { opened = {} }

function RoleOverview.OpenWindow(args)
  table.insert(RoleOverview.opened, { cards = args and args[1], team = args and args[2] })
end

function RoleOverview.CloseWindow() end

return RoleOverview
