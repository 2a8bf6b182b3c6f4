-- The team summary counted each entry's day by converting its start to the reader's zone; a month
-- of ten thousand entries spent most of its time there. The reader's midnights are found once and
-- each entry's day is a search among them, with the same days as before.

create or replace function public.get_workspace_team_time_summary(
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
  first_day date;
  day_starts timestamptz[];
begin
  perform public.kb_check_team_time_request(p_workspace_id, p_start_date, p_end_date);
  -- An unknown zone is refused by the conversion itself.
  if p_time_zone is null then
    raise exception 'A team time summary needs the reader''s time zone' using errcode = '22023';
  end if;
  -- The reader's midnights, found once: each entry's day is then a search among them rather than
  -- a conversion of its own.
  first_day := (p_start_date at time zone p_time_zone)::date;
  select array_agg(d::date::timestamp at time zone p_time_zone order by d) into day_starts
  from generate_series(first_day, (p_end_date at time zone p_time_zone)::date, interval '1 day') d;
  with entries as (
    select e.user_id, e.flow_id, e.duration_seconds as seconds,
      e.duration_seconds::numeric * coalesce(e.hourly_rate_snapshot, 0) / 3600 as earnings,
      floor(e.duration_seconds::float8 / 60 / 60 * 100 + 0.5)::bigint as centihours,
      width_bucket(e.start_time, day_starts) as day,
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
    select user_id, jsonb_object_agg((first_day + day - 1)::text, centihours) as days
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
