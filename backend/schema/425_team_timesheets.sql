-- Team timesheets: owners and admins of a team workspace review the closed time entries tracked
-- on its flows. A busy month is ten thousand entries, too many to send to a page before it can
-- draw, so the cards and charts read one summary computed here, and the entries themselves are
-- read only for the member whose lines are opened. Both run with the owner's rights behind one
-- check of the caller, so no row rule is evaluated per entry.

-- The longest period the pages ask for is a month; a longer span is refused rather than read.
create function public.kb_check_team_time_request(
  p_workspace_id uuid, p_start_date timestamptz, p_end_date timestamptz
) returns void
  language plpgsql stable security definer set search_path = ''
  as $$
begin
  if not exists (
    select 1
    from public.kb_workspace_members wm
    join public.kb_workspaces w on w.id = wm.workspace_id
    where wm.workspace_id = p_workspace_id and wm.user_id = (select auth.uid())
      and wm.role in ('owner', 'admin') and not w.is_personal
  ) then
    raise exception 'Only owners and admins of a team workspace see its team timesheets'
      using errcode = '42501';
  end if;
  if p_start_date is null or p_end_date is null or p_end_date - p_start_date > interval '62 days' then
    raise exception 'A team timesheet covers at most 62 days' using errcode = '22023';
  end if;
end
$$;

revoke execute on function public.kb_check_team_time_request(uuid, timestamptz, timestamptz)
  from public, anon, authenticated;

-- A period runs from its first instant to the first instant after it (p_end_date, not included),
-- both with the reader's offset, so an entry near midnight counts in the period of its day.

-- The closed entries of the workspace's flows starting within the bounds, newest first (the
-- order in which the page meets members and flows first), optionally of one member or one flow.
create function public.get_workspace_team_timesheets(
  p_workspace_id uuid,
  p_start_date timestamptz,
  p_end_date timestamptz,
  p_user_id uuid default null,
  p_flow_id uuid default null
) returns table (
  id uuid,
  user_id uuid,
  user_full_name text,
  user_username text,
  user_avatar_url text,
  flow_id uuid,
  flow_name text,
  task_id uuid,
  task_title text,
  start_time timestamptz,
  duration_seconds integer,
  hourly_rate_snapshot numeric,
  description text
)
  language plpgsql stable security definer set search_path = ''
  as $$
begin
  perform public.kb_check_team_time_request(p_workspace_id, p_start_date, p_end_date);
  return query
    select e.id, e.user_id, p.full_name, p.username, p.avatar_url, e.flow_id, f.name, e.task_id,
      t.title, e.start_time, e.duration_seconds, e.hourly_rate_snapshot, e.description
    from public.kb_flows f
    join public.kb_time_entries e on e.flow_id = f.id
    left join public.kb_profiles p on p.id = e.user_id
    left join public.kb_tasks t on t.id = e.task_id
    where f.workspace_id = p_workspace_id
      and (p_flow_id is null or f.id = p_flow_id)
      and (p_user_id is null or e.user_id = p_user_id)
      and e.start_time >= p_start_date and e.start_time < p_end_date
      and e.end_time is not null
    order by e.start_time desc, e.id;
end
$$;

revoke execute on function public.get_workspace_team_timesheets(uuid, timestamptz, timestamptz, uuid, uuid)
  from public, anon;
grant execute on function public.get_workspace_team_timesheets(uuid, timestamptz, timestamptz, uuid, uuid)
  to authenticated, service_role;

-- The same entries summed: per member (with the flow they spent most time on), per flow, and per
-- member and day in the caller's time zone. The figures are those the page would compute from
-- the entries: members and flows sorted by time, ties in order of first appearance among the
-- entries newest first; a top flow is the first to reach the member's largest sum; a chart bar
-- adds each entry's hours rounded to two decimals, counted here in hundredths of an hour with
-- the page's own float arithmetic, so the sums agree to the hundredth.
create function public.get_workspace_team_time_summary(
  p_workspace_id uuid,
  p_start_date timestamptz,
  p_end_date timestamptz,
  p_time_zone text,
  p_flow_id uuid default null
) returns jsonb
  language plpgsql stable security definer set search_path = ''
  as $$
declare
  result jsonb;
begin
  perform public.kb_check_team_time_request(p_workspace_id, p_start_date, p_end_date);
  -- An unknown zone is refused by the conversion itself.
  if p_time_zone is null then
    raise exception 'A team time summary needs the reader''s time zone' using errcode = '22023';
  end if;
  with entries as (
    select e.user_id, e.flow_id, e.duration_seconds as seconds,
      e.duration_seconds::numeric * coalesce(e.hourly_rate_snapshot, 0) / 3600 as earnings,
      floor(e.duration_seconds::float8 / 60 / 60 * 100 + 0.5)::bigint as centihours,
      (e.start_time at time zone p_time_zone)::date as day,
      row_number() over (order by e.start_time desc, e.id) as position
    from public.kb_flows f
    join public.kb_time_entries e on e.flow_id = f.id
    where f.workspace_id = p_workspace_id
      and (p_flow_id is null or f.id = p_flow_id)
      and e.start_time >= p_start_date and e.start_time < p_end_date
      and e.end_time is not null
  ),
  member_flows as (
    select user_id, flow_id, sum(seconds) as seconds, min(position) as first,
      row_number() over (partition by user_id order by sum(seconds) desc, min(position)) as rank
    from entries group by user_id, flow_id
  ),
  member_days as (
    select user_id, jsonb_object_agg(day::text, centihours order by day) as days
    from (select user_id, day, sum(centihours) as centihours from entries group by user_id, day) d
    group by user_id
  ),
  members as (
    select e.user_id, sum(e.seconds) as seconds, sum(e.earnings) as earnings, count(*) as entries,
      min(e.position) as first
    from entries e group by e.user_id
  ),
  flows as (
    select flow_id, sum(seconds) as seconds, sum(earnings) as earnings, count(*) as entries,
      min(position) as first
    from entries group by flow_id
  )
  select jsonb_build_object(
    'members', coalesce((
      select jsonb_agg(jsonb_build_object(
          'user_id', m.user_id, 'full_name', p.full_name, 'username', p.username,
          'avatar_url', p.avatar_url, 'seconds', m.seconds, 'earnings', m.earnings,
          'entries', m.entries, 'first', m.first, 'top_flow_id', tf.flow_id,
          'top_flow_name', f.name, 'top_flow_seconds', tf.seconds, 'days', d.days)
        order by m.seconds desc, m.first)
      from members m
      left join public.kb_profiles p on p.id = m.user_id
      join member_flows tf on tf.user_id = m.user_id and tf.rank = 1
      join public.kb_flows f on f.id = tf.flow_id
      join member_days d on d.user_id = m.user_id
    ), '[]'::jsonb),
    'flows', coalesce((
      select jsonb_agg(jsonb_build_object(
          'flow_id', fl.flow_id, 'flow_name', f.name, 'seconds', fl.seconds,
          'earnings', fl.earnings, 'entries', fl.entries)
        order by fl.seconds desc, fl.first)
      from flows fl join public.kb_flows f on f.id = fl.flow_id
    ), '[]'::jsonb)
  ) into result;
  return result;
end
$$;

revoke execute on function public.get_workspace_team_time_summary(uuid, timestamptz, timestamptz, text, uuid)
  from public, anon;
grant execute on function public.get_workspace_team_time_summary(uuid, timestamptz, timestamptz, text, uuid)
  to authenticated, service_role;
