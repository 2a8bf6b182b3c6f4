-- Failed password sign-ins, counted per account and per client address within a window, so
-- guessing is limited however many backend processes answer. Unlogged: a crash may forget the
-- counts, which costs nothing worth a write-ahead log.
create unlogged table auth.sign_in_failures (
  scope text not null check (scope in ('account', 'address')),
  -- A digest of the account's address (unknown addresses are counted too), or the client address.
  key text not null,
  failures integer not null check (failures >= 0),
  window_started_at timestamptz not null default now(),
  primary key (scope, key)
);
revoke all on auth.sign_in_failures from public, anon, authenticated;
