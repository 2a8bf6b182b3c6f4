-- Tasks and flow channels a user pinned. Pins are personal: each user reads and writes only their
-- own, and may pin only what they can read, in the flow it belongs to.

create table public.kb_user_pinned_items (
  id uuid primary key default gen_random_uuid(),
  user_id uuid not null default auth.uid() references public.kb_profiles (id) on delete cascade,
  item_type text not null check (item_type in ('task', 'channel')),
  -- A task or a channel, as item_type says; pins go with their item (triggers below).
  item_id uuid not null,
  flow_id uuid not null references public.kb_flows (id) on delete cascade,
  pinned_at timestamptz not null default now(),
  unique (user_id, item_type, item_id)
);
-- The unique rule serves "is this pinned"; these the newest-first list, a flow's pinned channels
-- and the clean-up when an item goes.
create index kb_user_pinned_items_user_pinned_idx on public.kb_user_pinned_items (user_id, pinned_at desc);
create index kb_user_pinned_items_user_flow_idx on public.kb_user_pinned_items (user_id, flow_id, item_type);
create index kb_user_pinned_items_item_idx on public.kb_user_pinned_items (item_id);
create index kb_user_pinned_items_flow_idx on public.kb_user_pinned_items (flow_id);

revoke all on public.kb_user_pinned_items from anon, authenticated;
grant all on public.kb_user_pinned_items to service_role;
grant select, delete on public.kb_user_pinned_items to authenticated;
grant insert (user_id, item_type, item_id, flow_id) on public.kb_user_pinned_items to authenticated;

alter table public.kb_user_pinned_items enable row level security;

create policy kb_user_pinned_items_select_own on public.kb_user_pinned_items
  for select to authenticated
  using (user_id = (select auth.uid()));

-- The item is looked up with the caller's own rights, so "can read it" is the tables' own rules.
create policy kb_user_pinned_items_insert_own on public.kb_user_pinned_items
  for insert to authenticated
  with check (
    user_id = (select auth.uid())
    and (
      (
        item_type = 'task'
        and exists (
          select 1 from public.kb_tasks t join public.kb_columns c on c.id = t.column_id
          where t.id = kb_user_pinned_items.item_id and c.flow_id = kb_user_pinned_items.flow_id
        )
      )
      or (
        item_type = 'channel'
        and exists (
          select 1 from public.kb_channels ch
          where ch.id = kb_user_pinned_items.item_id and ch.flow_id = kb_user_pinned_items.flow_id
        )
      )
    )
  );

create policy kb_user_pinned_items_delete_own on public.kb_user_pinned_items
  for delete to authenticated
  using (user_id = (select auth.uid()));

create function public.kb_unpin_deleted_tasks() returns trigger
  language plpgsql security definer set search_path = ''
  as $$
begin
  delete from public.kb_user_pinned_items p using gone g where p.item_type = 'task' and p.item_id = g.id;
  return null;
end
$$;

create trigger kb_unpin_deleted_tasks
  after delete on public.kb_tasks
  referencing old table as gone
  for each statement execute function public.kb_unpin_deleted_tasks();

create function public.kb_unpin_deleted_channels() returns trigger
  language plpgsql security definer set search_path = ''
  as $$
begin
  delete from public.kb_user_pinned_items p using gone g where p.item_type = 'channel' and p.item_id = g.id;
  return null;
end
$$;

create trigger kb_unpin_deleted_channels
  after delete on public.kb_channels
  referencing old table as gone
  for each statement execute function public.kb_unpin_deleted_channels();

revoke execute on function public.kb_unpin_deleted_tasks(), public.kb_unpin_deleted_channels()
  from public, anon, authenticated, service_role;
