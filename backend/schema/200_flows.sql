-- Flows, a workspace's projects, and the people in them. A flow is seen by its members while they
-- still belong to the flow's workspace; owners and admins manage the members, and a flow always
-- keeps an owner.

create table public.kb_flows (
  id uuid primary key default gen_random_uuid(),
  workspace_id uuid not null references public.kb_workspaces (id) on delete cascade,
  name text not null check (char_length(name) between 3 and 50),
  description text check (char_length(description) <= 200),
  -- An icon name of the app's catalogue; the app shows its default for anything else.
  icon text,
  -- Written only by the reorder procedure; new flows sort first until the list is ordered.
  order_index integer,
  -- Not billable: time tracked on the flow carries no hourly rate.
  free boolean not null default false,
  created_by uuid default auth.uid() references public.kb_profiles (id) on delete set null,
  created_at timestamptz not null default now()
);
create index kb_flows_workspace_order_idx on public.kb_flows (workspace_id, order_index);
create index kb_flows_created_by_idx on public.kb_flows (created_by);

create table public.kb_flow_members (
  id uuid primary key default gen_random_uuid(),
  flow_id uuid not null references public.kb_flows (id) on delete cascade,
  user_id uuid not null references public.kb_profiles (id) on delete cascade,
  role text not null default 'member' check (role in ('owner', 'admin', 'member', 'viewer')),
  joined_at timestamptz not null default now(),
  unique (flow_id, user_id)
);
-- The unique rule serves a user's row in one flow; these the "my flows" sets and the member list.
create index kb_flow_members_user_idx on public.kb_flow_members (user_id, flow_id);
create index kb_flow_members_flow_joined_idx on public.kb_flow_members (flow_id, joined_at);

-- Helpers for the row rules, reading with the owner's rights so that rules on one table can look at
-- the member tables without calling each other in a loop. A flow membership counts only while its
-- holder is still a member of the flow's workspace. Each one is a few index probes: the costs say
-- so, and the sets estimate a user's flows at a few dozen.

create function public.kb_flow_role(p_flow_id uuid) returns text
  language sql stable security definer set search_path = '' cost 1000
  as $$
    select fm.role
    from public.kb_flow_members fm
    join public.kb_flows f on f.id = fm.flow_id
    join public.kb_workspace_members wm on wm.workspace_id = f.workspace_id and wm.user_id = fm.user_id
    where fm.flow_id = p_flow_id and fm.user_id = (select auth.uid())
  $$;

create function public.kb_my_flow_ids() returns setof uuid
  language sql stable security definer set search_path = '' rows 30 cost 100
  as $$
    select fm.flow_id
    from public.kb_flow_members fm
    join public.kb_flows f on f.id = fm.flow_id
    join public.kb_workspace_members wm on wm.workspace_id = f.workspace_id and wm.user_id = fm.user_id
    where fm.user_id = (select auth.uid())
  $$;

-- Flows whose content the caller may change: every role but "viewer".
create function public.kb_my_writable_flow_ids() returns setof uuid
  language sql stable security definer set search_path = '' rows 30 cost 100
  as $$
    select fm.flow_id
    from public.kb_flow_members fm
    join public.kb_flows f on f.id = fm.flow_id
    join public.kb_workspace_members wm on wm.workspace_id = f.workspace_id and wm.user_id = fm.user_id
    where fm.user_id = (select auth.uid()) and fm.role <> 'viewer'
  $$;

-- Whether a person belongs to the flow's workspace: only they can be given a place in the flow.
create function public.kb_flow_workspace_has_user(p_flow_id uuid, p_user_id uuid) returns boolean
  language sql stable security definer set search_path = '' cost 1000
  as $$
    select exists (
      select 1
      from public.kb_flows f
      join public.kb_workspace_members wm on wm.workspace_id = f.workspace_id
      where f.id = p_flow_id and wm.user_id = p_user_id
    )
  $$;

-- True only between a flow's insert and its owner's membership, so the creator's insert can read
-- the new row back.
create function public.kb_flow_has_members(p_flow_id uuid) returns boolean
  language sql stable security definer set search_path = '' cost 1000
  as $$ select exists (select 1 from public.kb_flow_members where flow_id = p_flow_id) $$;

revoke execute on function
  public.kb_flow_role(uuid), public.kb_my_flow_ids(), public.kb_my_writable_flow_ids(),
  public.kb_flow_workspace_has_user(uuid, uuid), public.kb_flow_has_members(uuid)
  from public, anon;
grant execute on function
  public.kb_flow_role(uuid), public.kb_my_flow_ids(), public.kb_my_writable_flow_ids(),
  public.kb_flow_workspace_has_user(uuid, uuid), public.kb_flow_has_members(uuid)
  to authenticated, service_role;

-- Privileges: only what the app writes. The id of a new flow may come from the client, so that a
-- retried creation finds the flow it already made instead of making a second one.
revoke all on public.kb_flows, public.kb_flow_members from anon, authenticated;
grant all on public.kb_flows, public.kb_flow_members to service_role;

grant select, delete on public.kb_flows to authenticated;
grant insert (id, workspace_id, name, description, icon, free, created_by) on public.kb_flows to authenticated;
grant update (name, description, icon, order_index, free) on public.kb_flows to authenticated;

grant select, delete on public.kb_flow_members to authenticated;
grant insert (flow_id, user_id, role) on public.kb_flow_members to authenticated;
grant update (role) on public.kb_flow_members to authenticated;

alter table public.kb_flows enable row level security;
alter table public.kb_flow_members enable row level security;

create policy kb_flows_select_member on public.kb_flows
  for select to authenticated
  using (
    id in (select public.kb_my_flow_ids())
    or (created_by = (select auth.uid()) and not public.kb_flow_has_members(id))
  );

-- Any member of a workspace creates flows in it, as themselves.
create policy kb_flows_insert_workspace_member on public.kb_flows
  for insert to authenticated
  with check (
    created_by = (select auth.uid())
    and workspace_id in (select public.kb_my_workspace_ids())
  );

create policy kb_flows_update_writer on public.kb_flows
  for update to authenticated
  using (id in (select public.kb_my_writable_flow_ids()))
  with check (id in (select public.kb_my_writable_flow_ids()));

create policy kb_flows_delete_owner on public.kb_flows
  for delete to authenticated
  using (public.kb_flow_role(id) = 'owner');

create policy kb_flow_members_select_member on public.kb_flow_members
  for select to authenticated
  using (flow_id in (select public.kb_my_flow_ids()));

-- Owners and admins give places to people of the flow's workspace; only an owner grants "owner".
create policy kb_flow_members_insert_manager on public.kb_flow_members
  for insert to authenticated
  with check (
    public.kb_flow_role(flow_id) in ('owner', 'admin')
    and (role <> 'owner' or public.kb_flow_role(flow_id) = 'owner')
    and public.kb_flow_workspace_has_user(flow_id, user_id)
  );

-- Owners and admins change roles; an owner's row, and the role "owner", only an owner touches.
create policy kb_flow_members_update_manager on public.kb_flow_members
  for update to authenticated
  using (
    public.kb_flow_role(flow_id) in ('owner', 'admin')
    and (role <> 'owner' or public.kb_flow_role(flow_id) = 'owner')
  )
  with check (
    public.kb_flow_role(flow_id) in ('owner', 'admin')
    and (role <> 'owner' or public.kb_flow_role(flow_id) = 'owner')
  );

-- Anyone may leave (the last owner is held back below); managers remove others, owners only by owners.
create policy kb_flow_members_delete on public.kb_flow_members
  for delete to authenticated
  using (
    user_id = (select auth.uid())
    or (
      public.kb_flow_role(flow_id) in ('owner', 'admin')
      and (role <> 'owner' or public.kb_flow_role(flow_id) = 'owner')
    )
  );

-- The creator of a flow becomes its owner in the same transaction, so no flow is ever left without one.
create function public.kb_add_flow_owner() returns trigger
  language plpgsql security definer set search_path = ''
  as $$
begin
  if new.created_by is not null then
    insert into public.kb_flow_members (flow_id, user_id, role) values (new.id, new.created_by, 'owner');
  end if;
  return null;
end
$$;

create trigger kb_add_flow_owner
  after insert on public.kb_flows
  for each row execute function public.kb_add_flow_owner();

-- A flow always keeps an owner. Removals that come from deleting the flow, its workspace or the
-- account are let through.
create function public.kb_keep_flow_owner() returns trigger
  language plpgsql security definer set search_path = ''
  as $$
begin
  if old.role <> 'owner' or (tg_op = 'UPDATE' and new.role = 'owner') then
    return null;
  end if;
  -- Locking the flow serialises two owners who leave at once.
  perform 1 from public.kb_flows where id = old.flow_id for update;
  if not found or not exists (select 1 from public.kb_profiles where id = old.user_id) then
    return null;
  end if;
  if not exists (select 1 from public.kb_flow_members where flow_id = old.flow_id and role = 'owner') then
    raise exception 'The last owner of a flow cannot be removed or demoted'
      using errcode = 'P0001', hint = 'Make another member an owner first.';
  end if;
  return null;
end
$$;

create trigger kb_keep_flow_owner
  after update of role or delete on public.kb_flow_members
  for each row execute function public.kb_keep_flow_owner();

-- Whether a flow or task is billable is the workspace managers' decision. Requests by signed-in
-- users are checked; the service and the owner (seed data, maintenance) are not.
create function public.kb_guard_flow_free() returns trigger
  language plpgsql security definer set search_path = ''
  as $$
begin
  if auth.role() is distinct from 'authenticated'
    or (tg_op = 'INSERT' and not new.free)
    or (tg_op = 'UPDATE' and new.free = old.free) then
    return new;
  end if;
  if coalesce(public.kb_workspace_role(new.workspace_id), '') not in ('owner', 'admin') then
    raise exception 'Only workspace owners and admins can change whether a flow is billable'
      using errcode = '42501';
  end if;
  return new;
end
$$;

create trigger kb_guard_flow_free
  before insert or update of free on public.kb_flows
  for each row execute function public.kb_guard_flow_free();

revoke execute on function public.kb_add_flow_owner(), public.kb_keep_flow_owner(), public.kb_guard_flow_free()
  from public, anon, authenticated, service_role;

-- A flow's channels: a flow has its own channels beside the workspace's. Its members read the open
-- ones and may start new ones; a channel names a flow only when its creator may write in that flow.
alter table public.kb_channels add column flow_id uuid references public.kb_flows (id) on delete cascade;
create index kb_channels_flow_idx on public.kb_channels (flow_id, created_at) where flow_id is not null;
grant insert (flow_id) on public.kb_channels to authenticated;

create policy kb_channels_select_flow_member on public.kb_channels
  for select to authenticated
  using (flow_id in (select public.kb_my_flow_ids()) and not is_private);

create policy kb_channels_insert_flow on public.kb_channels
  for insert to authenticated
  with check (
    created_by = (select auth.uid())
    and workspace_id is null
    and channel_type is null
    and flow_id is not null
  );

create policy kb_channels_insert_flow_writer on public.kb_channels
  as restrictive for insert to authenticated
  with check (flow_id is null or flow_id in (select public.kb_my_writable_flow_ids()));
