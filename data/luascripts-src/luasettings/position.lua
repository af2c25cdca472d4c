return {
  [1] = { PositionID = 1, PositionName = "Warlord", RightSize = 1, Numbers = 1, Appointment = 1, Dissolution = 1,
          DungeonsSettings = 1, Approval = 1, Fire = 1, Invitation = 1, Information = 1, Donate = 1, Quit = 0,
          Transfer = 1, Signup = 1 },
  [2] = { PositionID = 2, PositionName = "Captain", RightSize = 2, Numbers = 3, Appointment = 0, Dissolution = 0,
          DungeonsSettings = 1, Approval = 1, Fire = 1, Invitation = 1, Information = 1, Donate = 1, Quit = 1,
          Transfer = 0, Signup = 1 },
  [3] = { PositionID = 3, PositionName = "Member", RightSize = 3, Numbers = 30, Donate = 1, Quit = 1, Signup = 1 },
}
