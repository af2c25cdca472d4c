return {
  [51001] = { MaterialID = 51001, Corner = "corner_shard" },
  [51002] = { MaterialID = 51002, Corner = "corner_shard" },
  [51003] = { MaterialID = 51003, Corner = "corner_shard" },
}
