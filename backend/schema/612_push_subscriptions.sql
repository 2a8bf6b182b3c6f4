-- Web push subscriptions, one per browser of a person. Push registration is switched off in this
-- release: people read and remove their own rows, and nothing the app calls creates one.
create table public.kb_push_subscriptions (
  id uuid primary key default gen_random_uuid(),
  user_id uuid not null references public.kb_profiles (id) on delete cascade,
  device_type text not null check (device_type in ('web')),
  endpoint text not null check (endpoint ~ '^https://' and char_length(endpoint) <= 2000),
  p256dh text,
  auth text,
  created_at timestamptz not null default now(),
  unique (user_id, endpoint)
);

revoke all on public.kb_push_subscriptions from anon, authenticated;
grant select, delete on public.kb_push_subscriptions to authenticated;
grant all on public.kb_push_subscriptions to service_role;

alter table public.kb_push_subscriptions enable row level security;

create policy kb_push_subscriptions_select_own on public.kb_push_subscriptions
  for select to authenticated
  using (user_id = (select auth.uid()));

create policy kb_push_subscriptions_delete_own on public.kb_push_subscriptions
  for delete to authenticated
  using (user_id = (select auth.uid()));
