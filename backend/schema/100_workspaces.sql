-- Workspaces, their members and the workspace's channels. Every user has one personal workspace,
-- created with the profile; team workspaces are created by their users and get the creator as owner.

create table public.kb_workspaces (
  id uuid primary key default gen_random_uuid(),
  name text not null check (btrim(name) <> '' and char_length(name) <= 200),
  -- Part of every in-app address: runs of lower-case letters and digits joined by single hyphens.
  slug text not null unique
    check (char_length(slug) between 2 and 30 and slug ~ '^[a-z0-9]+(-[a-z0-9]+)*$'),
  description text,
  logo_url text,
  is_personal boolean not null default false,
  -- Null reads as EUR in the app.
  currency text default 'EUR' check (currency in ('USD', 'EUR', 'GBP', 'CHF', 'CAD', 'AUD', 'JPY')),
  created_by uuid default auth.uid() references public.kb_profiles (id) on delete set null,
  created_at timestamptz not null default now()
);
create index kb_workspaces_created_by_idx on public.kb_workspaces (created_by);
create unique index kb_workspaces_one_personal_per_user on public.kb_workspaces (created_by) where is_personal;

create table public.kb_workspace_members (
  id uuid primary key default gen_random_uuid(),
  workspace_id uuid not null references public.kb_workspaces (id) on delete cascade,
  user_id uuid not null references public.kb_profiles (id) on delete cascade,
  role text not null default 'member' check (role in ('owner', 'admin', 'member')),
  hourly_rate numeric check (hourly_rate is null or hourly_rate >= 0),
  created_at timestamptz not null default now(),
  unique (workspace_id, user_id)
);
-- The unique rule serves lookups by workspace; this one the "my workspaces" sets of the row rules.
create index kb_workspace_members_user_idx on public.kb_workspace_members (user_id, workspace_id);

create table public.kb_channels (
  id uuid primary key default gen_random_uuid(),
  name text not null check (btrim(name) <> ''),
  description text,
  workspace_id uuid references public.kb_workspaces (id) on delete cascade,
  is_private boolean not null default false,
  is_archived boolean not null default false,
  channel_type text check (channel_type in ('dm', 'group_dm')),
  created_by uuid default auth.uid() references public.kb_profiles (id) on delete set null,
  created_at timestamptz not null default now(),
  updated_at timestamptz not null default now()
);
create index kb_channels_workspace_idx on public.kb_channels (workspace_id, created_at);
create index kb_channels_created_by_idx on public.kb_channels (created_by);

create table public.kb_channel_members (
  id uuid primary key default gen_random_uuid(),
  channel_id uuid not null references public.kb_channels (id) on delete cascade,
  user_id uuid not null references public.kb_profiles (id) on delete cascade,
  joined_at timestamptz not null default now(),
  last_read_at timestamptz,
  unique (channel_id, user_id)
);
create index kb_channel_members_user_idx on public.kb_channel_members (user_id, channel_id);

-- Helpers for the row rules. They read the member tables with the owner's rights, so a rule on
-- one table can look at another (or at itself) without the rules calling each other in a loop.

create function public.kb_my_workspace_ids() returns setof uuid
  language sql stable security definer set search_path = ''
  as $$ select workspace_id from public.kb_workspace_members where user_id = (select auth.uid()) $$;

create function public.kb_is_workspace_member(ws uuid) returns boolean
  language sql stable security definer set search_path = ''
  as $$
    select exists (
      select 1 from public.kb_workspace_members where workspace_id = ws and user_id = (select auth.uid())
    )
  $$;

create function public.kb_workspace_role(ws uuid) returns text
  language sql stable security definer set search_path = ''
  as $$
    select role from public.kb_workspace_members where workspace_id = ws and user_id = (select auth.uid())
  $$;

-- True only in the moment between a workspace's insert and its owner's membership: the creator's
-- read-back of the new row passes through it.
create function public.kb_workspace_has_members(ws uuid) returns boolean
  language sql stable security definer set search_path = ''
  as $$ select exists (select 1 from public.kb_workspace_members where workspace_id = ws) $$;

-- Everyone who shares a workspace with the caller (the caller included).
create function public.kb_workspace_peer_ids() returns setof uuid
  language sql stable security definer set search_path = ''
  as $$
    select distinct peer.user_id
    from public.kb_workspace_members mine
    join public.kb_workspace_members peer on peer.workspace_id = mine.workspace_id
    where mine.user_id = (select auth.uid())
  $$;

create function public.kb_my_channel_ids() returns setof uuid
  language sql stable security definer set search_path = ''
  as $$ select channel_id from public.kb_channel_members where user_id = (select auth.uid()) $$;

create function public.kb_channel_has_members(ch uuid) returns boolean
  language sql stable security definer set search_path = ''
  as $$ select exists (select 1 from public.kb_channel_members where channel_id = ch) $$;

-- The channel read rule, for the tables that hang off a channel.
create function public.kb_can_read_channel(ch uuid) returns boolean
  language sql stable security definer set search_path = ''
  as $$
    select exists (
      select 1 from public.kb_channels c
      where c.id = ch
        and (c.workspace_id is null or public.kb_is_workspace_member(c.workspace_id))
        and (
          (c.workspace_id is not null and not c.is_private)
          or exists (select 1 from public.kb_channel_members m where m.channel_id = c.id and m.user_id = (select auth.uid()))
          or (c.created_by = (select auth.uid()) and not public.kb_channel_has_members(c.id))
        )
    )
  $$;

-- A user may join an open channel of their workspace, or add themselves to a channel they created.
create function public.kb_can_join_channel(ch uuid) returns boolean
  language sql stable security definer set search_path = ''
  as $$
    select exists (
      select 1 from public.kb_channels c
      where c.id = ch
        and (c.workspace_id is null or public.kb_is_workspace_member(c.workspace_id))
        and ((c.workspace_id is not null and not c.is_private) or c.created_by = (select auth.uid()))
    )
  $$;

revoke execute on function
  public.kb_my_workspace_ids(), public.kb_is_workspace_member(uuid), public.kb_workspace_role(uuid),
  public.kb_workspace_has_members(uuid), public.kb_workspace_peer_ids(), public.kb_my_channel_ids(),
  public.kb_channel_has_members(uuid), public.kb_can_read_channel(uuid), public.kb_can_join_channel(uuid)
  from public, anon;
grant execute on function
  public.kb_my_workspace_ids(), public.kb_is_workspace_member(uuid), public.kb_workspace_role(uuid),
  public.kb_workspace_has_members(uuid), public.kb_workspace_peer_ids(), public.kb_my_channel_ids(),
  public.kb_channel_has_members(uuid), public.kb_can_read_channel(uuid), public.kb_can_join_channel(uuid)
  to authenticated, service_role;

-- Privileges: only what the app writes. Identity fields (ids, creator, personal flag after
-- creation, the workspace and user of a membership) are never updated by a client.

revoke all on public.kb_workspaces, public.kb_workspace_members, public.kb_channels, public.kb_channel_members
  from anon, authenticated;
grant all on public.kb_workspaces, public.kb_workspace_members, public.kb_channels, public.kb_channel_members
  to service_role;

grant select, delete on public.kb_workspaces to authenticated;
grant insert (name, slug, description, logo_url, currency, is_personal, created_by) on public.kb_workspaces to authenticated;
grant update (name, description, currency, logo_url) on public.kb_workspaces to authenticated;

grant select, delete on public.kb_workspace_members to authenticated;
grant update (role) on public.kb_workspace_members to authenticated;

grant select on public.kb_channels to authenticated;
grant insert (name, description, workspace_id, is_private, created_by) on public.kb_channels to authenticated;

grant select, delete on public.kb_channel_members to authenticated;
grant insert (channel_id, user_id) on public.kb_channel_members to authenticated;
grant update (last_read_at) on public.kb_channel_members to authenticated;

alter table public.kb_workspaces enable row level security;
alter table public.kb_workspace_members enable row level security;
alter table public.kb_channels enable row level security;
alter table public.kb_channel_members enable row level security;

create policy kb_workspaces_select_member on public.kb_workspaces
  for select to authenticated
  using (
    id in (select public.kb_my_workspace_ids())
    or (created_by = (select auth.uid()) and not public.kb_workspace_has_members(id))
  );

-- Clients create team workspaces only; the personal one comes with the account.
create policy kb_workspaces_insert_team on public.kb_workspaces
  for insert to authenticated
  with check (created_by = (select auth.uid()) and not is_personal);

create policy kb_workspaces_update_manager on public.kb_workspaces
  for update to authenticated
  using (public.kb_workspace_role(id) in ('owner', 'admin'))
  with check (public.kb_workspace_role(id) in ('owner', 'admin'));

create policy kb_workspaces_delete_owner on public.kb_workspaces
  for delete to authenticated
  using (not is_personal and public.kb_workspace_role(id) = 'owner');

create policy kb_workspace_members_select_member on public.kb_workspace_members
  for select to authenticated
  using (workspace_id in (select public.kb_my_workspace_ids()));

-- Managers move others between admin and member; owners' rows and one's own stay as they are.
-- A new owner only comes from kb_transfer_workspace_ownership.
create policy kb_workspace_members_update_manager on public.kb_workspace_members
  for update to authenticated
  using (
    user_id <> (select auth.uid()) and role <> 'owner'
    and public.kb_workspace_role(workspace_id) in ('owner', 'admin')
  )
  with check (
    user_id <> (select auth.uid()) and role in ('admin', 'member')
    and public.kb_workspace_role(workspace_id) in ('owner', 'admin')
  );

-- Anyone may leave (the last owner is held back below); managers remove others who are not owners.
create policy kb_workspace_members_delete on public.kb_workspace_members
  for delete to authenticated
  using (
    user_id = (select auth.uid())
    or (role <> 'owner' and public.kb_workspace_role(workspace_id) in ('owner', 'admin'))
  );

create policy kb_channels_select on public.kb_channels
  for select to authenticated
  using (
    (workspace_id is null or workspace_id in (select public.kb_my_workspace_ids()))
    and (
      (workspace_id is not null and not is_private)
      or id in (select public.kb_my_channel_ids())
      or (created_by = (select auth.uid()) and not public.kb_channel_has_members(id))
    )
  );

create policy kb_channels_insert_workspace on public.kb_channels
  for insert to authenticated
  with check (
    created_by = (select auth.uid())
    and workspace_id in (select public.kb_my_workspace_ids())
    and channel_type is null
  );

create policy kb_channel_members_select on public.kb_channel_members
  for select to authenticated
  using (public.kb_can_read_channel(channel_id));

create policy kb_channel_members_insert_self on public.kb_channel_members
  for insert to authenticated
  with check (user_id = (select auth.uid()) and public.kb_can_join_channel(channel_id));

create policy kb_channel_members_update_self on public.kb_channel_members
  for update to authenticated
  using (user_id = (select auth.uid()))
  with check (user_id = (select auth.uid()));

create policy kb_channel_members_delete_self on public.kb_channel_members
  for delete to authenticated
  using (user_id = (select auth.uid()));

-- People who share a workspace see each other's profiles (added to "own row" of the profiles table).
create policy kb_profiles_select_workspace_peers on public.kb_profiles
  for select to authenticated
  using (id in (select public.kb_workspace_peer_ids()));

-- The creator of a workspace becomes its owner, so the creator's next read finds it in the list.
create function public.kb_add_workspace_owner() returns trigger
  language plpgsql security definer set search_path = ''
  as $$
begin
  if new.created_by is not null then
    insert into public.kb_workspace_members (workspace_id, user_id, role) values (new.id, new.created_by, 'owner');
  end if;
  return null;
end
$$;

create trigger kb_add_workspace_owner
  after insert on public.kb_workspaces
  for each row execute function public.kb_add_workspace_owner();

-- A workspace always keeps an owner. Removals that come from deleting the workspace or the
-- account itself are let through.
create function public.kb_keep_workspace_owner() returns trigger
  language plpgsql security definer set search_path = ''
  as $$
begin
  if old.role <> 'owner' or (tg_op = 'UPDATE' and new.role = 'owner') then
    return null;
  end if;
  -- Locking the workspace row serialises two owners who leave at once: the second one waits and
  -- then sees that the first has gone.
  perform 1 from public.kb_workspaces where id = old.workspace_id for update;
  if not found or not exists (select 1 from public.kb_profiles where id = old.user_id) then
    return null;
  end if;
  if not exists (
    select 1 from public.kb_workspace_members where workspace_id = old.workspace_id and role = 'owner'
  ) then
    raise exception 'The last owner of a workspace cannot be removed or demoted'
      using errcode = 'P0001', hint = 'Transfer ownership to another member first.';
  end if;
  return null;
end
$$;

create trigger kb_keep_workspace_owner
  after update of role or delete on public.kb_workspace_members
  for each row execute function public.kb_keep_workspace_owner();

revoke execute on function public.kb_add_workspace_owner(), public.kb_keep_workspace_owner()
  from public, anon, authenticated, service_role;

-- Personal workspace: named after the person, addressed by the e-mail's local part, with a
-- number appended when that slug is taken ("ada", "ada-2", ...).
create function public.kb_personal_workspace_slug_base(email text) returns text
  language sql immutable set search_path = ''
  as $$
    select case when char_length(s) >= 2 then s else 'user' end
    from (
      select rtrim(left(btrim(regexp_replace(lower(split_part(coalesce(email, ''), '@', 1)), '[^a-z0-9]+', '-', 'g'), '-'), 24), '-') as s
    ) base
  $$;

create function public.kb_create_personal_workspace(p_user_id uuid, p_full_name text) returns void
  language plpgsql security definer set search_path = ''
  as $$
declare
  user_email text;
  base text;
  candidate text;
  n integer := 1;
begin
  select email into user_email from auth.users where id = p_user_id;
  base := public.kb_personal_workspace_slug_base(user_email);
  candidate := base;
  loop
    begin
      insert into public.kb_workspaces (name, slug, is_personal, created_by)
      values (
        coalesce(nullif(btrim(p_full_name), ''), nullif(split_part(user_email, '@', 1), ''), 'Personal'),
        candidate, true, p_user_id
      );
      return;
    exception when unique_violation then
      -- Only a taken slug is retried; a second personal workspace is a real error.
      if exists (select 1 from public.kb_workspaces where created_by = p_user_id and is_personal) then
        raise;
      end if;
      n := n + 1;
      candidate := case when n <= 1000 then base || '-' || n else base || '-' || substr(md5(random()::text), 1, 6) end;
    end;
  end loop;
end
$$;

create function public.kb_create_personal_workspace_for_profile() returns trigger
  language plpgsql security definer set search_path = ''
  as $$
begin
  perform public.kb_create_personal_workspace(new.id, new.full_name);
  return null;
end
$$;

create trigger kb_create_personal_workspace
  after insert on public.kb_profiles
  for each row execute function public.kb_create_personal_workspace_for_profile();

revoke execute on function public.kb_create_personal_workspace(uuid, text), public.kb_create_personal_workspace_for_profile()
  from public, anon, authenticated, service_role;

-- Accounts made before workspaces existed get theirs now.
select public.kb_create_personal_workspace(p.id, p.full_name)
from public.kb_profiles p
where not exists (select 1 from public.kb_workspaces w where w.created_by = p.id and w.is_personal);

-- Whether any workspace, visible to the caller or not, uses the slug. Answers only yes or no.
create function public.kb_is_workspace_slug_available(p_slug text) returns boolean
  language sql stable security definer set search_path = ''
  as $$ select not exists (select 1 from public.kb_workspaces where slug = lower(btrim(p_slug))) $$;

revoke execute on function public.kb_is_workspace_slug_available(text) from public, anon;
grant execute on function public.kb_is_workspace_slug_available(text) to authenticated, service_role;

-- Ownership moves in one transaction: the new owner is promoted before the caller becomes an admin,
-- and a refusal changes nothing.
create function public.kb_transfer_workspace_ownership(p_workspace_id uuid, p_new_owner_id uuid) returns void
  language plpgsql security definer set search_path = ''
  as $$
declare
  caller uuid := (select auth.uid());
  caller_role text;
begin
  select m.role into caller_role
  from public.kb_workspace_members m
  where m.workspace_id = p_workspace_id and m.user_id = caller
  for update;
  if caller is null or caller_role is distinct from 'owner' then
    raise exception 'Only an owner can transfer ownership of this workspace' using errcode = '42501';
  end if;
  if (select is_personal from public.kb_workspaces where id = p_workspace_id) then
    raise exception 'A personal workspace cannot be transferred' using errcode = 'P0001';
  end if;
  if p_new_owner_id is null or p_new_owner_id = caller then
    raise exception 'Choose another member as the new owner' using errcode = 'P0001';
  end if;
  update public.kb_workspace_members set role = 'owner'
  where workspace_id = p_workspace_id and user_id = p_new_owner_id;
  if not found then
    raise exception 'The new owner must be a member of this workspace' using errcode = 'P0001';
  end if;
  update public.kb_workspace_members set role = 'admin'
  where workspace_id = p_workspace_id and user_id = caller;
end
$$;

revoke execute on function public.kb_transfer_workspace_ownership(uuid, uuid) from public, anon;
grant execute on function public.kb_transfer_workspace_ownership(uuid, uuid) to authenticated, service_role;

-- Workspace logos: "avatars/workspace-logos/<workspace id>/..." written by owners and admins and
-- listed by members. The folder name is compared as text, so a malformed id simply matches nothing.
create function public.kb_workspace_logo_role(folder text) returns text
  language sql stable security definer set search_path = ''
  as $$
    select role from public.kb_workspace_members
    where workspace_id::text = folder and user_id = (select auth.uid())
  $$;
revoke execute on function public.kb_workspace_logo_role(text) from public, anon;
grant execute on function public.kb_workspace_logo_role(text) to authenticated, service_role;

create policy "workspace members read their logo folder" on storage.objects for select to authenticated
  using (
    bucket_id = 'avatars' and (storage.foldername(name))[1] = 'workspace-logos'
    and public.kb_workspace_logo_role((storage.foldername(name))[2]) is not null
  );
create policy "workspace managers write their logo folder" on storage.objects for insert to authenticated
  with check (
    bucket_id = 'avatars' and (storage.foldername(name))[1] = 'workspace-logos'
    and public.kb_workspace_logo_role((storage.foldername(name))[2]) in ('owner', 'admin')
  );
create policy "workspace managers replace their logo" on storage.objects for update to authenticated
  using (
    bucket_id = 'avatars' and (storage.foldername(name))[1] = 'workspace-logos'
    and public.kb_workspace_logo_role((storage.foldername(name))[2]) in ('owner', 'admin')
  )
  with check (
    bucket_id = 'avatars' and (storage.foldername(name))[1] = 'workspace-logos'
    and public.kb_workspace_logo_role((storage.foldername(name))[2]) in ('owner', 'admin')
  );
create policy "workspace managers remove their logo" on storage.objects for delete to authenticated
  using (
    bucket_id = 'avatars' and (storage.foldername(name))[1] = 'workspace-logos'
    and public.kb_workspace_logo_role((storage.foldername(name))[2]) in ('owner', 'admin')
  );
