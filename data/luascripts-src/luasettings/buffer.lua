return {
  [1] = { Number = 1, Describe = "Attack up by a tenth.", Effect = "501", Icon = "buff_attack" },
  [2] = { Number = 2, Describe = "Fire damage taken down.", Effect = "502", Icon = "buff_ash" },
}
