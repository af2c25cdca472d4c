return {
  [501] = { Number = 501, Describe = "Attack up by a tenth.", Effect = "501", Icon = "buff_attack" },
  [502] = { Number = 502, Describe = "Fire damage taken down.", Effect = "502", Icon = "buff_ash" },
}
