-- Platform administration: statistics and user management for super administrators. Every
-- procedure checks the caller itself; the pages only hide themselves from other people.

-- The users list's own order (super admins first, then by name, then id), so a page deep in the
-- list is an index walk rather than a sort of every profile.
create index kb_profiles_admin_order_idx
  on public.kb_profiles (is_super_admin desc, (coalesce(full_name, '')), id);
create index kb_profiles_created_at_idx on public.kb_profiles (created_at);
create index kb_workspaces_created_at_idx on public.kb_workspaces (created_at);
create index kb_user_presence_last_seen_idx on public.kb_user_presence (last_seen_at);

create function public.kb_is_super_admin() returns boolean
  language sql stable security definer set search_path = '' cost 1000
  as $$
  select coalesce((select is_super_admin from public.kb_profiles where id = (select auth.uid())), false)
$$;
revoke execute on function public.kb_is_super_admin() from public, anon;
grant execute on function public.kb_is_super_admin() to authenticated, service_role;

create function public.kb_require_super_admin() returns void
  language plpgsql stable security definer set search_path = ''
  as $$
begin
  if not public.kb_is_super_admin() then
    raise exception 'Only super administrators can do this' using errcode = '42501';
  end if;
end
$$;
revoke execute on function public.kb_require_super_admin() from public, anon, authenticated;

-- Locks every flagged profile, in id order so two callers queue instead of deadlocking, and then
-- checks the caller again: whoever waited sees what the first one changed.
create function public.kb_lock_super_admins() returns integer
  language plpgsql volatile security definer set search_path = ''
  as $$
declare
  flagged integer;
begin
  perform public.kb_require_super_admin();
  perform 1 from public.kb_profiles where is_super_admin order by id for update;
  if not public.kb_is_super_admin() then
    raise exception 'Only super administrators can do this' using errcode = '42501';
  end if;
  select count(*) into flagged from public.kb_profiles where is_super_admin;
  return flagged;
end
$$;
revoke execute on function public.kb_lock_super_admins() from public, anon, authenticated;

-- Search text matched as text: its wildcard characters and the escape character are escaped.
create function public.kb_admin_search_pattern(p_search text) returns text
  language sql immutable set search_path = ''
  as $$
  select case
    when nullif(btrim(p_search), '') is null then null
    else '%' || replace(replace(replace(btrim(p_search), '\', '\\'), '%', '\%'), '_', '\_') || '%'
  end
$$;
revoke execute on function public.kb_admin_search_pattern(text) from public, anon, authenticated;

-- "Active" means a client wrote its presence within the window.
create function public.get_platform_stats() returns json
  language plpgsql stable security definer set search_path = ''
  as $$
declare
  result json;
begin
  perform public.kb_require_super_admin();
  select json_build_object(
    'total_users', (select count(*) from public.kb_profiles),
    'super_admin_count', (select count(*) from public.kb_profiles where is_super_admin),
    'total_workspaces', w.total,
    'personal_workspaces', w.personal,
    'team_workspaces', w.total - w.personal,
    'total_tasks', (select count(*) from public.kb_tasks),
    'total_flows', (select count(*) from public.kb_flows),
    'total_time_logged_seconds', t.seconds,
    'total_time_entries', t.entries,
    'users_last_24h', (select count(*) from public.kb_user_presence where last_seen_at > now() - interval '24 hours'),
    'users_last_7d', (select count(*) from public.kb_user_presence where last_seen_at > now() - interval '7 days'),
    'users_last_30d', (select count(*) from public.kb_user_presence where last_seen_at > now() - interval '30 days'),
    'total_channels', (select count(*) from public.kb_channels),
    'total_messages', (select count(*) from public.kb_messages)
  ) into result
  from (select count(*) as total, count(*) filter (where is_personal) as personal from public.kb_workspaces) w,
    (select coalesce(sum(duration_seconds), 0) as seconds, count(*) as entries from public.kb_time_entries) t;
  return result;
end
$$;
revoke execute on function public.get_platform_stats() from public, anon;
grant execute on function public.get_platform_stats() to authenticated, service_role;

-- One point per UTC day of the window, today included, days without sign-ups too.
create function public.get_growth_stats(p_days integer default 30) returns json
  language plpgsql stable security definer set search_path = ''
  as $$
declare
  first_day date;
  result json;
begin
  perform public.kb_require_super_admin();
  if p_days is null or p_days < 1 or p_days > 366 then
    raise exception 'The number of days must be between 1 and 366' using errcode = '22023';
  end if;
  first_day := (now() at time zone 'UTC')::date - (p_days - 1);
  with days as (
    select d::date as day from generate_series(first_day, first_day + (p_days - 1), interval '1 day') d
  ),
  users_before as (
    select count(*) as n from public.kb_profiles where created_at < first_day::timestamp at time zone 'UTC'
  ),
  workspaces_before as (
    select count(*) as n from public.kb_workspaces where created_at < first_day::timestamp at time zone 'UTC'
  ),
  user_days as (
    select (created_at at time zone 'UTC')::date as day, count(*) as n from public.kb_profiles
     where created_at >= first_day::timestamp at time zone 'UTC' group by 1
  ),
  workspace_days as (
    select (created_at at time zone 'UTC')::date as day, count(*) as n from public.kb_workspaces
     where created_at >= first_day::timestamp at time zone 'UTC' group by 1
  ),
  series as (
    select d.day,
      (select n from users_before) + sum(coalesce(u.n, 0)) over (order by d.day) as users,
      (select n from workspaces_before) + sum(coalesce(w.n, 0)) over (order by d.day) as workspaces
    from days d
    left join user_days u on u.day = d.day
    left join workspace_days w on w.day = d.day
  )
  select json_build_object(
    'user_growth', coalesce(json_agg(json_build_object('date', to_char(day, 'YYYY-MM-DD'), 'cumulative', users) order by day), '[]'),
    'workspace_growth', coalesce(json_agg(json_build_object('date', to_char(day, 'YYYY-MM-DD'), 'cumulative', workspaces) order by day), '[]')
  ) into result
  from series;
  return result;
end
$$;
revoke execute on function public.get_growth_stats(integer) from public, anon;
grant execute on function public.get_growth_stats(integer) to authenticated, service_role;

create function public.get_all_users_admin(
  p_limit integer default 50,
  p_offset integer default 0,
  p_search text default null
) returns table (
  id uuid,
  full_name text,
  username text,
  email text,
  avatar_url text,
  is_super_admin boolean,
  workspace_count integer,
  total_time_logged bigint
)
  language plpgsql stable security definer set search_path = ''
  as $$
declare
  pattern text := public.kb_admin_search_pattern(p_search);
begin
  perform public.kb_require_super_admin();
  -- Without a search the page is an index walk over the profiles alone; the addresses and the
  -- figures are read for its rows only.
  if pattern is null then
    return query
      with page as (
        select p.id, p.full_name, p.username, p.avatar_url, p.is_super_admin
          from public.kb_profiles p
         order by p.is_super_admin desc, coalesce(p.full_name, ''), p.id
         limit least(greatest(coalesce(p_limit, 50), 1), 100)
        offset greatest(coalesce(p_offset, 0), 0)
      )
      select page.id, page.full_name, page.username, u.email::text, page.avatar_url, page.is_super_admin,
        (select count(*)::integer from public.kb_workspace_members m where m.user_id = page.id),
        (select coalesce(sum(e.duration_seconds), 0)::bigint from public.kb_time_entries e where e.user_id = page.id)
      from page
      join auth.users u on u.id = page.id
      order by page.is_super_admin desc, coalesce(page.full_name, ''), page.id;
    return;
  end if;
  return query
    with page as (
      select p.id, p.full_name, p.username, u.email::text as email, p.avatar_url, p.is_super_admin
        from public.kb_profiles p
        join auth.users u on u.id = p.id
       where p.full_name ilike pattern escape '\'
          or p.username ilike pattern escape '\'
          or u.email ilike pattern escape '\'
       order by p.is_super_admin desc, coalesce(p.full_name, ''), p.id
       limit least(greatest(coalesce(p_limit, 50), 1), 100)
      offset greatest(coalesce(p_offset, 0), 0)
    )
    select page.id, page.full_name, page.username, page.email, page.avatar_url, page.is_super_admin,
      (select count(*)::integer from public.kb_workspace_members m where m.user_id = page.id),
      (select coalesce(sum(e.duration_seconds), 0)::bigint from public.kb_time_entries e where e.user_id = page.id)
    from page
    order by page.is_super_admin desc, coalesce(page.full_name, ''), page.id;
end
$$;
revoke execute on function public.get_all_users_admin(integer, integer, text) from public, anon;
grant execute on function public.get_all_users_admin(integer, integer, text) to authenticated, service_role;

create function public.get_users_count_admin(p_search text default null) returns integer
  language plpgsql stable security definer set search_path = ''
  as $$
declare
  pattern text := public.kb_admin_search_pattern(p_search);
  total integer;
begin
  perform public.kb_require_super_admin();
  if pattern is null then
    select count(*) into total from public.kb_profiles;
  else
    select count(*) into total
      from public.kb_profiles p
      join auth.users u on u.id = p.id
     where p.full_name ilike pattern escape '\'
        or p.username ilike pattern escape '\'
        or u.email ilike pattern escape '\';
  end if;
  return total;
end
$$;
revoke execute on function public.get_users_count_admin(text) from public, anon;
grant execute on function public.get_users_count_admin(text) to authenticated, service_role;

create function public.set_super_admin_status(p_user_id uuid, p_is_super_admin boolean) returns json
  language plpgsql volatile security definer set search_path = ''
  as $$
declare
  flagged integer;
  changed public.kb_profiles;
begin
  flagged := public.kb_lock_super_admins();
  if p_user_id is null or p_is_super_admin is null then
    raise exception 'Choose a user and a status' using errcode = '22023';
  end if;
  if p_user_id = (select auth.uid()) then
    raise exception 'You cannot change your own super admin status' using errcode = 'P0001';
  end if;
  if not p_is_super_admin and flagged <= 1
    and exists (select 1 from public.kb_profiles where id = p_user_id and is_super_admin) then
    raise exception 'The last super admin cannot be removed' using errcode = 'P0001';
  end if;
  update public.kb_profiles set is_super_admin = p_is_super_admin, updated_at = now()
   where id = p_user_id
  returning * into changed;
  if changed.id is null then
    raise exception 'User not found' using errcode = 'P0002';
  end if;
  return json_build_object('id', changed.id, 'is_super_admin', changed.is_super_admin);
end
$$;
revoke execute on function public.set_super_admin_status(uuid, boolean) from public, anon;
grant execute on function public.set_super_admin_status(uuid, boolean) to authenticated, service_role;

-- Removes the account with everything that is only theirs: the sign-in account, the profile,
-- the personal workspace (with its flows, tasks and time) and the avatar files. A team the user
-- owns alone passes to its longest-standing admin, else its longest-standing member; a team with
-- nobody else goes too. Their messages in teams stay, without an author; their time entries go
-- with the profile.
create function public.delete_user_admin(p_target_user_id uuid) returns void
  language plpgsql volatile security definer set search_path = ''
  as $$
declare
  team record;
  heir uuid;
begin
  perform public.kb_lock_super_admins();
  if p_target_user_id = (select auth.uid()) then
    raise exception 'You cannot delete your own account here' using errcode = 'P0001';
  end if;
  perform 1 from auth.users where id = p_target_user_id for update;
  if not found then
    raise exception 'User not found' using errcode = 'P0002';
  end if;

  for team in
    select w.id from public.kb_workspaces w
      join public.kb_workspace_members m on m.workspace_id = w.id
     where m.user_id = p_target_user_id and m.role = 'owner' and not w.is_personal
       and not exists (
         select 1 from public.kb_workspace_members o
          where o.workspace_id = w.id and o.role = 'owner' and o.user_id <> p_target_user_id
       )
     order by w.id
       for update of w
  loop
    select m.user_id into heir from public.kb_workspace_members m
     where m.workspace_id = team.id and m.user_id <> p_target_user_id
     order by (m.role = 'admin') desc, m.created_at, m.id
     limit 1;
    if heir is null then
      delete from public.kb_workspaces where id = team.id;
    else
      update public.kb_workspace_members set role = 'owner' where workspace_id = team.id and user_id = heir;
    end if;
  end loop;

  delete from public.kb_workspaces where created_by = p_target_user_id and is_personal;
  perform storage.remove_objects(
    'avatars',
    array(select o.name from storage.objects o
           where o.bucket_id = 'avatars' and (storage.foldername(o.name))[1] = p_target_user_id::text)
  );
  delete from auth.users where id = p_target_user_id;
end
$$;
revoke execute on function public.delete_user_admin(uuid) from public, anon;
grant execute on function public.delete_user_admin(uuid) to authenticated, service_role;
