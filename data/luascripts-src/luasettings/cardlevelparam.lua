return {
  [1] = { level = 1, levelparam = 100 },
  [2] = { level = 2, levelparam = 108 },
  [3] = { level = 3, levelparam = 117 },
  [4] = { level = 4, levelparam = 127 },
  [5] = { level = 5, levelparam = 138 },
}
