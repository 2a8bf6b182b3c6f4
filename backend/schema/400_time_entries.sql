-- Time entries: spans of work on a task. A person writes only their own entries; owners and admins
-- of the flow's workspace read the workspace's entries for the team pages. What the client cannot
-- be trusted with is decided here: who tracked the time, the task's flow, the hourly rate at the
-- start, the length of a closed entry, and the start and end of a timer (the server's clock, so
-- elapsed time never mixes two clocks).

create table public.kb_time_entries (
  id uuid primary key default gen_random_uuid(),
  user_id uuid not null default auth.uid() references public.kb_profiles (id) on delete cascade,
  task_id uuid not null references public.kb_tasks (id) on delete cascade,
  flow_id uuid not null references public.kb_flows (id) on delete cascade,
  start_time timestamptz not null default now(),
  -- Null while the timer runs.
  end_time timestamptz,
  duration_seconds integer check (duration_seconds >= 0),
  description text,
  -- The member's rate when the timer started; null is not billable.
  hourly_rate_snapshot numeric check (hourly_rate_snapshot >= 0),
  created_at timestamptz not null default now(),
  updated_at timestamptz not null default now(),
  check (end_time is null or end_time >= start_time),
  check ((end_time is null) = (duration_seconds is null))
);
-- At most one running timer per person.
create unique index kb_time_entries_one_running_per_user on public.kb_time_entries (user_id) where end_time is null;
create index kb_time_entries_user_start_idx on public.kb_time_entries (user_id, start_time);
create index kb_time_entries_task_idx on public.kb_time_entries (task_id, start_time);
create index kb_time_entries_flow_start_idx on public.kb_time_entries (flow_id, start_time);

-- Flows of the workspaces the caller owns or administers: their entries are readable to the caller.
create function public.kb_my_managed_flow_ids() returns setof uuid
  language sql stable security definer set search_path = '' rows 30 cost 100
  as $$
    select f.id
    from public.kb_workspace_members wm
    join public.kb_flows f on f.workspace_id = wm.workspace_id
    where wm.user_id = (select auth.uid()) and wm.role in ('owner', 'admin')
  $$;

revoke execute on function public.kb_my_managed_flow_ids() from public, anon;
grant execute on function public.kb_my_managed_flow_ids() to authenticated, service_role;

revoke all on public.kb_time_entries from anon, authenticated;
grant all on public.kb_time_entries to service_role;
grant select, delete on public.kb_time_entries to authenticated;
-- The rate is never the client's to give; duration_seconds and updated_at are accepted and
-- recomputed, since the app's edit forms send them.
grant insert (id, user_id, task_id, flow_id, start_time, end_time, duration_seconds, description)
  on public.kb_time_entries to authenticated;
grant update (start_time, end_time, duration_seconds, description, updated_at)
  on public.kb_time_entries to authenticated;

alter table public.kb_time_entries enable row level security;

create policy kb_time_entries_select_own_or_manager on public.kb_time_entries
  for select to authenticated
  using (user_id = (select auth.uid()) or flow_id in (select public.kb_my_managed_flow_ids()));

-- Anyone in the task's flow tracks time on it, as themselves.
create policy kb_time_entries_insert_own on public.kb_time_entries
  for insert to authenticated
  with check (user_id = (select auth.uid()) and flow_id in (select public.kb_my_flow_ids()));

create policy kb_time_entries_update_own on public.kb_time_entries
  for update to authenticated
  using (user_id = (select auth.uid()))
  with check (user_id = (select auth.uid()));

create policy kb_time_entries_delete_own on public.kb_time_entries
  for delete to authenticated
  using (user_id = (select auth.uid()));

-- The length of a closed entry in whole seconds, from its own start and end.
create function public.kb_entry_seconds(p_start timestamptz, p_end timestamptz) returns integer
  language sql immutable set search_path = ''
  as $$ select round(extract(epoch from (p_end - p_start)))::integer $$;

-- For requests of the app: a timer (no end) starts now on the server's clock with the member's
-- rate in the flow's workspace, unless the flow or the task is free; a manual entry has no rate.
-- Clock time, not the transaction's: a start that waited for another start's lock comes after it.
create function public.kb_stamp_time_entry() returns trigger
  language plpgsql security definer set search_path = ''
  as $$
declare
  task_flow uuid := public.kb_task_flow_id(new.task_id);
begin
  if new.flow_id is null then
    new.flow_id := task_flow;
  elsif new.flow_id is distinct from task_flow then
    raise exception 'A time entry belongs to its task''s flow' using errcode = 'P0001';
  end if;
  if auth.role() = 'authenticated' then
    if new.end_time is null then
      new.start_time := clock_timestamp();
      select case when t.free or f.free then null else wm.hourly_rate end into new.hourly_rate_snapshot
      from public.kb_tasks t
      join public.kb_flows f on f.id = task_flow
      left join public.kb_workspace_members wm on wm.workspace_id = f.workspace_id and wm.user_id = new.user_id
      where t.id = new.task_id;
    else
      new.hourly_rate_snapshot := null;
    end if;
  end if;
  if new.end_time is not null and new.end_time < new.start_time then
    raise exception 'A time entry cannot end before it starts' using errcode = 'P0001';
  end if;
  new.duration_seconds := case when new.end_time is null then null
    else public.kb_entry_seconds(new.start_time, new.end_time) end;
  return new;
end
$$;

create trigger kb_stamp_time_entry
  before insert on public.kb_time_entries
  for each row execute function public.kb_stamp_time_entry();

-- Stopping a running timer ends it on the server's clock; every change recomputes the length.
create function public.kb_restamp_time_entry() returns trigger
  language plpgsql set search_path = ''
  as $$
begin
  if auth.role() = 'authenticated' and old.end_time is null and new.end_time is not null
    and new.start_time = old.start_time then
    new.end_time := greatest(clock_timestamp(), new.start_time);
  end if;
  if new.end_time is not null and new.end_time < new.start_time then
    raise exception 'A time entry cannot end before it starts' using errcode = 'P0001';
  end if;
  new.duration_seconds := case when new.end_time is null then null
    else public.kb_entry_seconds(new.start_time, new.end_time) end;
  new.updated_at := now();
  return new;
end
$$;

create trigger kb_restamp_time_entry
  before update on public.kb_time_entries
  for each row execute function public.kb_restamp_time_entry();

revoke execute on function public.kb_stamp_time_entry(), public.kb_restamp_time_entry()
  from public, anon, authenticated, service_role;

-- Starting a timer stops the caller's running one in the same transaction. Starts of one person
-- wait for each other, so two at once leave one timer running (the unique index backs this up).
-- The rows are written with the caller's rights.
create function public.kb_start_timer(p_task_id uuid, p_flow_id uuid default null)
  returns setof public.kb_time_entries
  language plpgsql set search_path = ''
  as $$
declare
  uid uuid := auth.uid();
begin
  if uid is null then
    raise exception 'User not authenticated' using errcode = '42501';
  end if;
  perform pg_advisory_xact_lock(hashtextextended('kb_time_entries.running:' || uid::text, 0));
  update public.kb_time_entries set end_time = clock_timestamp() where user_id = uid and end_time is null;
  return query
    insert into public.kb_time_entries (user_id, task_id, flow_id)
    values (uid, p_task_id, p_flow_id)
    returning *;
end
$$;

revoke execute on function public.kb_start_timer(uuid, uuid) from public, anon;
grant execute on function public.kb_start_timer(uuid, uuid) to authenticated, service_role;
