return {
  [1] = { id = 1, name = "Gravity", value = "40" },
  [2] = { id = 2, name = "TitleSize", value = "32" },
}
