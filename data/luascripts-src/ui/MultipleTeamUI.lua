-- The room-list panel of the team dungeons: while it is open it listens for the room info and
-- the game start, and it asks for the room list of the current game type's first game when it
-- opens (and again on a reconnect). A join (the cache's accepted invitation, a friend's) comes
-- as JoinTeam from outside once it is open.
local MultipleTeamUI = { opened = 0 }

local bus = yarv.EventCenter.Instance()
local keys = yarv.EEventKey

function MultipleTeamUI.OpenWindow(args)
  MultipleTeamUI.opened = MultipleTeamUI.opened + 1
  bus:SendNotifyFromLua(keys.StartGetTeamInfo)
  bus:SendNotifyFromLua(keys.StartListenStartTeamGame)
  bus:SendNotifyFromLua(keys.GetDungeonTeams, 1)
end

function MultipleTeamUI.OnReconnect()
  bus:SendNotifyFromLua(keys.GetDungeonTeams, 1)
end

function MultipleTeamUI.CloseWindow()
  bus:SendNotifyFromLua(keys.EndGetTeamInfo)
  bus:SendNotifyFromLua(keys.EndListenStartGame)
end

return MultipleTeamUI
