-- Groups: named, coloured sets of a team workspace's members, assigned to tasks together. Members
-- of the workspace read them; its owners and admins make, change and delete them and choose who is
-- in them. Only members of the workspace are ever in one of its groups.

create table public.kb_groups (
  id uuid primary key default gen_random_uuid(),
  workspace_id uuid not null references public.kb_workspaces (id) on delete cascade,
  name text not null check (char_length(name) between 3 and 50),
  description text check (char_length(description) <= 200),
  -- The app's palette; null shows as grey.
  color text check (color in ('#3b82f6', '#10b981', '#f59e0b', '#ef4444', '#8b5cf6', '#ec4899', '#06b6d4', '#f97316')),
  -- An icon name of the app's catalogue; the app shows its default for anything else.
  icon text check (char_length(icon) <= 100),
  -- Set by the server: a new group comes last.
  order_index integer not null default 0,
  created_by uuid default auth.uid() references public.kb_profiles (id) on delete set null,
  created_at timestamptz not null default now()
);
create index kb_groups_workspace_order_idx on public.kb_groups (workspace_id, order_index);
create index kb_groups_created_by_idx on public.kb_groups (created_by);

create table public.kb_group_members (
  id uuid primary key default gen_random_uuid(),
  group_id uuid not null references public.kb_groups (id) on delete cascade,
  -- Named, because the member list embeds the profile by this key (added_by is a second one).
  user_id uuid not null constraint kb_group_members_user_id_fkey references public.kb_profiles (id) on delete cascade,
  added_by uuid default auth.uid()
    constraint kb_group_members_added_by_fkey references public.kb_profiles (id) on delete set null,
  added_at timestamptz not null default now(),
  unique (group_id, user_id)
);
-- The unique rule serves a group's row of one person; these the member list and a person's groups.
create index kb_group_members_group_added_idx on public.kb_group_members (group_id, added_at);
create index kb_group_members_user_idx on public.kb_group_members (user_id, group_id);
create index kb_group_members_added_by_idx on public.kb_group_members (added_by);

-- Helpers for the row rules, reading with the owner's rights like the workspace helpers.

create function public.kb_my_group_ids() returns setof uuid
  language sql stable security definer set search_path = '' rows 50 cost 100
  as $$
    select g.id from public.kb_groups g
    join public.kb_workspace_members wm on wm.workspace_id = g.workspace_id
    where wm.user_id = (select auth.uid())
  $$;

-- The caller's role in the group's workspace.
create function public.kb_group_role(p_group_id uuid) returns text
  language sql stable security definer set search_path = '' cost 1000
  as $$
    select wm.role from public.kb_groups g
    join public.kb_workspace_members wm on wm.workspace_id = g.workspace_id
    where g.id = p_group_id and wm.user_id = (select auth.uid())
  $$;

create function public.kb_group_workspace_has_user(p_group_id uuid, p_user_id uuid) returns boolean
  language sql stable security definer set search_path = '' cost 1000
  as $$
    select exists (
      select 1 from public.kb_groups g
      join public.kb_workspace_members wm on wm.workspace_id = g.workspace_id
      where g.id = p_group_id and wm.user_id = p_user_id
    )
  $$;

create function public.kb_is_team_workspace(p_workspace_id uuid) returns boolean
  language sql stable security definer set search_path = '' cost 1000
  as $$ select exists (select 1 from public.kb_workspaces where id = p_workspace_id and not is_personal) $$;

revoke execute on function
  public.kb_my_group_ids(), public.kb_group_role(uuid), public.kb_group_workspace_has_user(uuid, uuid),
  public.kb_is_team_workspace(uuid)
  from public, anon;
grant execute on function
  public.kb_my_group_ids(), public.kb_group_role(uuid), public.kb_group_workspace_has_user(uuid, uuid),
  public.kb_is_team_workspace(uuid)
  to authenticated, service_role;

-- Privileges: only what the app writes. The creator, who added a member, and the list position are
-- the server's; the id of a new group may come from the client, so that a retried creation finds
-- the group it already made instead of making a second one.
revoke all on public.kb_groups, public.kb_group_members from anon, authenticated;
grant all on public.kb_groups, public.kb_group_members to service_role;

grant select, delete on public.kb_groups to authenticated;
grant insert (id, workspace_id, name, description, color, icon) on public.kb_groups to authenticated;
grant update (name, description, color, icon) on public.kb_groups to authenticated;

grant select, delete on public.kb_group_members to authenticated;
grant insert (group_id, user_id) on public.kb_group_members to authenticated;

alter table public.kb_groups enable row level security;
alter table public.kb_group_members enable row level security;

create policy kb_groups_select_member on public.kb_groups
  for select to authenticated
  using (workspace_id = any (array(select public.kb_my_workspace_ids())));

create policy kb_groups_insert_manager on public.kb_groups
  for insert to authenticated
  with check (
    created_by = (select auth.uid())
    and public.kb_workspace_role(workspace_id) in ('owner', 'admin')
    and public.kb_is_team_workspace(workspace_id)
  );

create policy kb_groups_update_manager on public.kb_groups
  for update to authenticated
  using (public.kb_workspace_role(workspace_id) in ('owner', 'admin'))
  with check (public.kb_workspace_role(workspace_id) in ('owner', 'admin'));

create policy kb_groups_delete_manager on public.kb_groups
  for delete to authenticated
  using (public.kb_workspace_role(workspace_id) in ('owner', 'admin'));

create policy kb_group_members_select_member on public.kb_group_members
  for select to authenticated
  using (group_id = any (array(select public.kb_my_group_ids())));

create policy kb_group_members_insert_manager on public.kb_group_members
  for insert to authenticated
  with check (
    added_by = (select auth.uid())
    and public.kb_group_role(group_id) in ('owner', 'admin')
    and public.kb_group_workspace_has_user(group_id, user_id)
  );

create policy kb_group_members_delete_manager on public.kb_group_members
  for delete to authenticated
  using (public.kb_group_role(group_id) in ('owner', 'admin'));

-- A new group comes last in its workspace's list. Two created at the same moment may share a
-- place; the list then keeps them side by side.
create function public.kb_place_new_group() returns trigger
  language plpgsql security definer set search_path = ''
  as $$
begin
  new.order_index := coalesce(
    (select max(g.order_index) + 1 from public.kb_groups g where g.workspace_id = new.workspace_id), 0
  );
  return new;
end
$$;

create trigger kb_place_new_group
  before insert on public.kb_groups
  for each row execute function public.kb_place_new_group();

-- Whoever leaves a workspace leaves its groups too.
create function public.kb_leave_workspace_groups() returns trigger
  language plpgsql security definer set search_path = ''
  as $$
begin
  delete from public.kb_group_members gm
  using public.kb_groups g
  where g.id = gm.group_id and g.workspace_id = old.workspace_id and gm.user_id = old.user_id;
  return null;
end
$$;

create trigger kb_leave_workspace_groups
  after delete on public.kb_workspace_members
  for each row execute function public.kb_leave_workspace_groups();

revoke execute on function public.kb_place_new_group(), public.kb_leave_workspace_groups()
  from public, anon, authenticated, service_role;

-- A group and its first members in one transaction: either the group exists with all of them or
-- nothing does. The rows are written with the caller's rights, so the row rules above decide. A
-- call again with the id of a group it already made (its answer was lost) answers that group.
create function public.kb_create_group(
  p_workspace_id uuid,
  p_name text,
  p_description text default null,
  p_color text default null,
  p_icon text default null,
  p_member_ids uuid[] default '{}',
  p_id uuid default null
) returns public.kb_groups
  language plpgsql set search_path = ''
  as $$
declare
  members uuid[] := array(select distinct u from unnest(coalesce(p_member_ids, '{}')) u where u is not null);
  made public.kb_groups;
begin
  if coalesce(public.kb_workspace_role(p_workspace_id), '') not in ('owner', 'admin') then
    raise exception 'Only workspace owners and admins can create groups' using errcode = '42501';
  end if;
  if not public.kb_is_team_workspace(p_workspace_id) then
    raise exception 'Groups belong to team workspaces' using errcode = 'P0001';
  end if;
  if exists (
    select 1 from unnest(members) u
    where not exists (
      select 1 from public.kb_workspace_members wm where wm.workspace_id = p_workspace_id and wm.user_id = u
    )
  ) then
    raise exception 'Only members of the workspace can be added to a group' using errcode = 'P0001';
  end if;
  insert into public.kb_groups (id, workspace_id, name, description, color, icon)
  values (coalesce(p_id, gen_random_uuid()), p_workspace_id, p_name, p_description, p_color, p_icon)
  on conflict (id) do nothing
  returning * into made;
  if made.id is null then
    select * into made from public.kb_groups g where g.id = p_id and g.workspace_id = p_workspace_id;
    if made.id is null then
      raise exception 'This group id is already taken' using errcode = '23505';
    end if;
    return made;
  end if;
  insert into public.kb_group_members (group_id, user_id) select made.id, u from unnest(members) u;
  return made;
end
$$;

revoke execute on function public.kb_create_group(uuid, text, text, text, text, uuid[], uuid) from public, anon;
grant execute on function public.kb_create_group(uuid, text, text, text, text, uuid[], uuid)
  to authenticated, service_role;
