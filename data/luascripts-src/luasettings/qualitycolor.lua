return {
  card = {
    [2] = { System = "card", Quality = 2, HexColor = "4FB34F", Address = "frame_green", Effect = "", Address2 = "bg_green",
            TextHexColor = "6BD86B" },
    [3] = { System = "card", Quality = 3, HexColor = "3F7FD9", Address = "frame_blue", Effect = "glow_blue",
            Address2 = "bg_blue", TextHexColor = "5C9BF0" },
    [4] = { System = "card", Quality = 4, HexColor = "A14FD9", Address = "frame_purple", Effect = "glow_purple",
            Address2 = "bg_purple", TextHexColor = "BE72F2" },
  },
  item = {
    [1] = { System = "item", Quality = 1, HexColor = "D9D9D9", Address = "frame_white", TextHexColor = "FFFFFF" },
    [3] = { System = "item", Quality = 3, HexColor = "3F7FD9", Address = "frame_blue", TextHexColor = "5C9BF0" },
  },
}
