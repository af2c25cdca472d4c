for kind, mt in pairs(meta) do
  for name, f in pairs(mt) do
    if type(f) == 'function' then
      pcall(f, {}, 'x', 1) pcall(f, 'text', 'x', 1) pcall(f, record, 'x', 1) pcall(f, client, 'x', 1)
    end
  end
end
