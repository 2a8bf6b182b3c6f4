-- A task's history, written only here, by triggers: one row per changed value, with the values as
-- the feed shows them (people and columns by name, dates as ISO timestamps, priorities as numbers).
-- The actor is the caller; the server's own writes have none. Readers of a task read its history;
-- nobody inserts, changes or deletes it through a request.

create table public.kb_task_activity (
  id uuid primary key default gen_random_uuid(),
  task_id uuid not null references public.kb_tasks (id) on delete cascade,
  user_id uuid references public.kb_profiles (id) on delete set null,
  action_type text not null,
  field_name text,
  old_value text,
  new_value text,
  -- The clock, not the transaction's start, so the rows of one change keep their order.
  created_at timestamptz not null default clock_timestamp()
);
-- The feed pages by (created_at, id), newest first.
create index kb_task_activity_task_time_idx on public.kb_task_activity (task_id, created_at desc, id);
create index kb_task_activity_user_idx on public.kb_task_activity (user_id);

revoke all on public.kb_task_activity from anon, authenticated;
grant all on public.kb_task_activity to service_role;
grant select on public.kb_task_activity to authenticated;

alter table public.kb_task_activity enable row level security;

create policy kb_task_activity_select_member on public.kb_task_activity
  for select to authenticated
  using (
    exists (
      select 1 from public.kb_tasks t
      where t.id = task_id and t.column_id = any (array(select public.kb_my_column_ids()))
    )
  );

create function public.kb_shown_name(p_user_id uuid) returns text
  language sql stable security definer set search_path = ''
  as $$ select coalesce(nullif(p.full_name, ''), p.username) from public.kb_profiles p where p.id = p_user_id $$;

create function public.kb_activity_time(p_value timestamptz) returns text
  language sql immutable set search_path = ''
  as $$ select to_char(p_value at time zone 'UTC', 'YYYY-MM-DD"T"HH24:MI:SS.MS"Z"') $$;

create function public.kb_log_task_created() returns trigger
  language plpgsql security definer set search_path = ''
  as $$
begin
  insert into public.kb_task_activity (task_id, user_id, action_type) values (new.id, auth.uid(), 'created');
  return null;
end
$$;

create trigger kb_log_task_created
  after insert on public.kb_tasks
  for each row execute function public.kb_log_task_created();

create function public.kb_log_task_updated() returns trigger
  language plpgsql security definer set search_path = ''
  as $$
declare
  actor uuid := auth.uid();
begin
  insert into public.kb_task_activity (task_id, user_id, action_type, field_name, old_value, new_value)
  select new.id, actor, c.action_type, c.field_name, c.old_value, c.new_value
  from (
    values
      (old.title is distinct from new.title, 'updated', 'title', old.title, new.title),
      (old.description is distinct from new.description, 'updated', 'description', old.description, new.description),
      (old.priority is distinct from new.priority, 'updated', 'priority', old.priority::text, new.priority::text),
      (old.due_date is distinct from new.due_date, 'updated', 'due date',
        public.kb_activity_time(old.due_date), public.kb_activity_time(new.due_date)),
      (old.owner_id is distinct from new.owner_id, 'updated', 'owner',
        public.kb_shown_name(old.owner_id), public.kb_shown_name(new.owner_id)),
      (old.column_id is distinct from new.column_id, 'moved', null,
        (select c.name from public.kb_columns c where c.id = old.column_id),
        (select c.name from public.kb_columns c where c.id = new.column_id))
  ) as c (changed, action_type, field_name, old_value, new_value)
  where c.changed;
  return null;
end
$$;

-- Renumbering only changes order_index, which the condition leaves out, so it costs a move's other
-- cards nothing.
create trigger kb_log_task_updated
  after update on public.kb_tasks
  for each row when (
    old.title is distinct from new.title
    or old.description is distinct from new.description
    or old.priority is distinct from new.priority
    or old.due_date is distinct from new.due_date
    or old.owner_id is distinct from new.owner_id
    or old.column_id is distinct from new.column_id
  )
  execute function public.kb_log_task_updated();

create function public.kb_log_subtask_completion() returns trigger
  language plpgsql security definer set search_path = ''
  as $$
begin
  insert into public.kb_task_activity (task_id, user_id, action_type, new_value)
  values (
    new.task_id, auth.uid(),
    case when new.is_completed then 'subtask_completed' else 'subtask_uncompleted' end,
    new.title
  );
  return null;
end
$$;

create trigger kb_log_subtask_completion
  after update of is_completed on public.kb_task_subtasks
  for each row when (old.is_completed is distinct from new.is_completed)
  execute function public.kb_log_subtask_completion();

-- The creator assigned with a new task is part of "created"; a task being deleted takes its
-- assignees along and has no history left to write to.
create function public.kb_log_task_assignees() returns trigger
  language plpgsql security definer set search_path = ''
  as $$
begin
  if tg_op = 'INSERT' then
    insert into public.kb_task_activity (task_id, user_id, action_type, new_value)
    select n.task_id, auth.uid(), 'assignee_added', public.kb_shown_name(n.user_id)
    from new_rows n join public.kb_tasks t on t.id = n.task_id
    where t.created_at <> now();
  else
    insert into public.kb_task_activity (task_id, user_id, action_type, old_value)
    select o.task_id, auth.uid(), 'assignee_removed', public.kb_shown_name(o.user_id)
    from old_rows o join public.kb_tasks t on t.id = o.task_id;
  end if;
  return null;
end
$$;

create trigger kb_log_task_assignees_added
  after insert on public.kb_task_assignees
  referencing new table as new_rows
  for each statement execute function public.kb_log_task_assignees();

create trigger kb_log_task_assignees_removed
  after delete on public.kb_task_assignees
  referencing old table as old_rows
  for each statement execute function public.kb_log_task_assignees();

revoke execute on function
  public.kb_shown_name(uuid), public.kb_activity_time(timestamptz), public.kb_log_task_created(),
  public.kb_log_task_updated(), public.kb_log_subtask_completion(), public.kb_log_task_assignees()
  from public, anon, authenticated, service_role;
