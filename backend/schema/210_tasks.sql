-- A flow's board: its columns, the tasks standing in them and the people assigned to each task.
-- Members of the flow read all of it; every role but "viewer" changes it. A task's flow is its
-- column's flow.

create table public.kb_columns (
  id uuid primary key default gen_random_uuid(),
  flow_id uuid not null references public.kb_flows (id) on delete cascade,
  name text not null check (btrim(name) <> '' and char_length(name) <= 50),
  order_index integer not null default 0,
  created_at timestamptz not null default now()
);
create index kb_columns_flow_order_idx on public.kb_columns (flow_id, order_index);

create table public.kb_tasks (
  id uuid primary key default gen_random_uuid(),
  column_id uuid not null references public.kb_columns (id) on delete cascade,
  title text not null check (btrim(title) <> '' and char_length(title) <= 200),
  description text,
  -- 4 urgent, 3 high, 2 medium, 1 low; null is none.
  priority integer check (priority between 1 and 4),
  due_date timestamptz,
  order_index integer not null default 0,
  created_by uuid default auth.uid() references public.kb_profiles (id) on delete set null,
  -- The responsible person: the creator at first, later always one of the assignees.
  owner_id uuid default auth.uid() references public.kb_profiles (id) on delete set null,
  -- Not billable: time tracked on the task carries no hourly rate.
  free boolean not null default false,
  created_at timestamptz not null default now(),
  updated_at timestamptz not null default now()
);
create index kb_tasks_column_order_idx on public.kb_tasks (column_id, order_index);
create index kb_tasks_owner_idx on public.kb_tasks (owner_id);
create index kb_tasks_created_by_idx on public.kb_tasks (created_by);

create table public.kb_task_assignees (
  id uuid primary key default gen_random_uuid(),
  task_id uuid not null references public.kb_tasks (id) on delete cascade,
  user_id uuid not null references public.kb_profiles (id) on delete cascade,
  assigned_at timestamptz not null default now(),
  unique (task_id, user_id)
);
-- The unique rule serves a task's assignees; this one a user's assigned tasks.
create index kb_task_assignees_user_idx on public.kb_task_assignees (user_id, task_id);

-- Helpers for the row rules, in the form of the flow helpers: the caller's columns as sets (read
-- once per statement), a task's flow role for single-row writes.

create function public.kb_my_column_ids() returns setof uuid
  language sql stable security definer set search_path = '' rows 150 cost 100
  as $$ select c.id from public.kb_columns c where c.flow_id in (select public.kb_my_flow_ids()) $$;

create function public.kb_my_writable_column_ids() returns setof uuid
  language sql stable security definer set search_path = '' rows 150 cost 100
  as $$ select c.id from public.kb_columns c where c.flow_id in (select public.kb_my_writable_flow_ids()) $$;

create function public.kb_task_flow_id(p_task_id uuid) returns uuid
  language sql stable security definer set search_path = '' cost 1000
  as $$
    select c.flow_id from public.kb_tasks t join public.kb_columns c on c.id = t.column_id where t.id = p_task_id
  $$;

create function public.kb_task_flow_role(p_task_id uuid) returns text
  language sql stable security definer set search_path = '' cost 1000
  as $$ select public.kb_flow_role(public.kb_task_flow_id(p_task_id)) $$;

-- Only members of a task's flow can be assigned to it.
create function public.kb_task_flow_has_member(p_task_id uuid, p_user_id uuid) returns boolean
  language sql stable security definer set search_path = '' cost 1000
  as $$
    select exists (
      select 1 from public.kb_flow_members fm
      where fm.flow_id = public.kb_task_flow_id(p_task_id) and fm.user_id = p_user_id
    )
  $$;

revoke execute on function
  public.kb_my_column_ids(), public.kb_my_writable_column_ids(), public.kb_task_flow_id(uuid),
  public.kb_task_flow_role(uuid), public.kb_task_flow_has_member(uuid, uuid)
  from public, anon;
grant execute on function
  public.kb_my_column_ids(), public.kb_my_writable_column_ids(), public.kb_task_flow_id(uuid),
  public.kb_task_flow_role(uuid), public.kb_task_flow_has_member(uuid, uuid)
  to authenticated, service_role;

revoke all on public.kb_columns, public.kb_tasks, public.kb_task_assignees from anon, authenticated;
grant all on public.kb_columns, public.kb_tasks, public.kb_task_assignees to service_role;

grant select, delete on public.kb_columns to authenticated;
grant insert (id, flow_id, name, order_index) on public.kb_columns to authenticated;
grant update (name, order_index) on public.kb_columns to authenticated;

grant select, delete on public.kb_tasks to authenticated;
grant insert (id, column_id, title, description, priority, due_date, order_index, created_by, owner_id, free)
  on public.kb_tasks to authenticated;
grant update (column_id, title, description, priority, due_date, order_index, owner_id, free)
  on public.kb_tasks to authenticated;

grant select, delete on public.kb_task_assignees to authenticated;
grant insert (task_id, user_id) on public.kb_task_assignees to authenticated;

alter table public.kb_columns enable row level security;
alter table public.kb_tasks enable row level security;
alter table public.kb_task_assignees enable row level security;

create policy kb_columns_select_member on public.kb_columns
  for select to authenticated
  using (flow_id in (select public.kb_my_flow_ids()));

create policy kb_columns_insert_writer on public.kb_columns
  for insert to authenticated
  with check (flow_id in (select public.kb_my_writable_flow_ids()));

create policy kb_columns_update_writer on public.kb_columns
  for update to authenticated
  using (flow_id in (select public.kb_my_writable_flow_ids()))
  with check (flow_id in (select public.kb_my_writable_flow_ids()));

create policy kb_columns_delete_writer on public.kb_columns
  for delete to authenticated
  using (flow_id in (select public.kb_my_writable_flow_ids()));

create policy kb_tasks_select_member on public.kb_tasks
  for select to authenticated
  using (column_id in (select public.kb_my_column_ids()));

-- A new task is its creator's: both identity fields name the caller.
create policy kb_tasks_insert_writer on public.kb_tasks
  for insert to authenticated
  with check (
    created_by = (select auth.uid())
    and owner_id = (select auth.uid())
    and column_id in (select public.kb_my_writable_column_ids())
  );

create policy kb_tasks_update_writer on public.kb_tasks
  for update to authenticated
  using (column_id in (select public.kb_my_writable_column_ids()))
  with check (column_id in (select public.kb_my_writable_column_ids()));

create policy kb_tasks_delete_writer on public.kb_tasks
  for delete to authenticated
  using (column_id in (select public.kb_my_writable_column_ids()));

create policy kb_task_assignees_select_member on public.kb_task_assignees
  for select to authenticated
  using (
    exists (
      select 1 from public.kb_tasks t
      where t.id = task_id and t.column_id in (select public.kb_my_column_ids())
    )
  );

create policy kb_task_assignees_insert_writer on public.kb_task_assignees
  for insert to authenticated
  with check (
    public.kb_task_flow_role(task_id) in ('owner', 'admin', 'member')
    and public.kb_task_flow_has_member(task_id, user_id)
  );

create policy kb_task_assignees_delete_writer on public.kb_task_assignees
  for delete to authenticated
  using (public.kb_task_flow_role(task_id) in ('owner', 'admin', 'member'));

create function public.kb_set_updated_at() returns trigger
  language plpgsql set search_path = ''
  as $$
begin
  new.updated_at := now();
  return new;
end
$$;

create trigger kb_tasks_set_updated_at
  before update on public.kb_tasks
  for each row execute function public.kb_set_updated_at();

-- The responsible person is always one of the assignees: a new task assigns its owner in the same
-- transaction, a new owner must already be assigned, and unassigning the owner clears the owner.
create function public.kb_assign_task_owner() returns trigger
  language plpgsql security definer set search_path = ''
  as $$
begin
  if new.owner_id is not null then
    insert into public.kb_task_assignees (task_id, user_id) values (new.id, new.owner_id)
    on conflict (task_id, user_id) do nothing;
  end if;
  return null;
end
$$;

create trigger kb_assign_task_owner
  after insert on public.kb_tasks
  for each row execute function public.kb_assign_task_owner();

create function public.kb_check_task_owner() returns trigger
  language plpgsql security definer set search_path = ''
  as $$
begin
  if new.owner_id is not null and new.owner_id is distinct from old.owner_id and not exists (
    select 1 from public.kb_task_assignees where task_id = new.id and user_id = new.owner_id
  ) then
    raise exception 'Owner must be one of the assigned users' using errcode = 'P0001';
  end if;
  return new;
end
$$;

create trigger kb_check_task_owner
  before update of owner_id on public.kb_tasks
  for each row execute function public.kb_check_task_owner();

create function public.kb_clear_unassigned_owner() returns trigger
  language plpgsql security definer set search_path = ''
  as $$
begin
  update public.kb_tasks t set owner_id = null
  from old_rows o
  where t.id = o.task_id and t.owner_id = o.user_id;
  return null;
end
$$;

create trigger kb_clear_unassigned_owner
  after delete on public.kb_task_assignees
  referencing old table as old_rows
  for each statement execute function public.kb_clear_unassigned_owner();

-- Whether a task is billable is the workspace managers' decision, as for flows.
create function public.kb_guard_task_free() returns trigger
  language plpgsql security definer set search_path = ''
  as $$
declare
  ws uuid;
begin
  if auth.role() is distinct from 'authenticated'
    or (tg_op = 'INSERT' and not new.free)
    or (tg_op = 'UPDATE' and new.free = old.free) then
    return new;
  end if;
  select f.workspace_id into ws
  from public.kb_columns c join public.kb_flows f on f.id = c.flow_id
  where c.id = new.column_id;
  if coalesce(public.kb_workspace_role(ws), '') not in ('owner', 'admin') then
    raise exception 'Only workspace owners and admins can change whether a task is billable'
      using errcode = '42501';
  end if;
  return new;
end
$$;

create trigger kb_guard_task_free
  before insert or update of free on public.kb_tasks
  for each row execute function public.kb_guard_task_free();

revoke execute on function
  public.kb_set_updated_at(), public.kb_assign_task_owner(), public.kb_check_task_owner(),
  public.kb_clear_unassigned_owner(), public.kb_guard_task_free()
  from public, anon, authenticated, service_role;

-- Reorders: the new positions of flows, columns or tasks in one transaction, all or nothing. Each
-- entry is {id, order_index}; the rows are changed with the caller's rights, and a row that is
-- missing or not the caller's to change refuses the whole reorder.

create function public.kb_reorder_entries(p_entries jsonb) returns table (id uuid, order_index integer)
  language plpgsql immutable set search_path = ''
  as $$
begin
  if jsonb_typeof(p_entries) is distinct from 'array' then
    raise exception 'A reorder takes a list of {id, order_index} entries' using errcode = '22023';
  end if;
  if exists (
    select 1 from jsonb_array_elements(p_entries) e
    where jsonb_typeof(e) <> 'object'
      or jsonb_typeof(e -> 'id') is distinct from 'string'
      or jsonb_typeof(e -> 'order_index') is distinct from 'number'
      or (e ->> 'order_index')::numeric < 0
      or (e ->> 'order_index')::numeric <> trunc((e ->> 'order_index')::numeric)
  ) then
    raise exception 'Every reorder entry needs an id and a whole order_index from 0'
      using errcode = '22023';
  end if;
  if exists (
    select 1 from jsonb_array_elements(p_entries) e
    group by e ->> 'id' having count(*) > 1
  ) then
    raise exception 'A reorder lists the same row twice' using errcode = '22023';
  end if;
  if exists (
    select 1 from jsonb_array_elements(p_entries) e
    group by (e ->> 'order_index')::integer having count(*) > 1
  ) then
    raise exception 'A reorder gives two rows the same position' using errcode = '22023';
  end if;
  return query
    select (e ->> 'id')::uuid, (e ->> 'order_index')::integer from jsonb_array_elements(p_entries) e;
end
$$;

-- Rows are locked in id order first, so two reorders of the same list wait for each other instead
-- of deadlocking.

create function public.kb_reorder_flows(p_entries jsonb) returns void
  language plpgsql set search_path = ''
  as $$
declare
  changed integer;
begin
  perform 1 from public.kb_flows f
  where f.id in (select r.id from public.kb_reorder_entries(p_entries) r) order by f.id for update;
  update public.kb_flows f set order_index = r.order_index
  from public.kb_reorder_entries(p_entries) r where f.id = r.id;
  get diagnostics changed = row_count;
  if changed <> jsonb_array_length(p_entries) then
    raise exception 'Some of these flows do not exist or you may not reorder them' using errcode = '42501';
  end if;
end
$$;

create function public.kb_reorder_columns(p_entries jsonb) returns void
  language plpgsql set search_path = ''
  as $$
declare
  changed integer;
begin
  perform 1 from public.kb_columns c
  where c.id in (select r.id from public.kb_reorder_entries(p_entries) r) order by c.id for update;
  update public.kb_columns c set order_index = r.order_index
  from public.kb_reorder_entries(p_entries) r where c.id = r.id;
  get diagnostics changed = row_count;
  if changed <> jsonb_array_length(p_entries) then
    raise exception 'Some of these columns do not exist or you may not reorder them' using errcode = '42501';
  end if;
end
$$;

create function public.kb_reorder_tasks(p_entries jsonb) returns void
  language plpgsql set search_path = ''
  as $$
declare
  changed integer;
begin
  perform 1 from public.kb_tasks t
  where t.id in (select r.id from public.kb_reorder_entries(p_entries) r) order by t.id for update;
  update public.kb_tasks t set order_index = r.order_index
  from public.kb_reorder_entries(p_entries) r where t.id = r.id;
  get diagnostics changed = row_count;
  if changed <> jsonb_array_length(p_entries) then
    raise exception 'Some of these tasks do not exist or you may not reorder them' using errcode = '42501';
  end if;
end
$$;

-- A task's assignees become exactly the wanted set, computed against the stored set under a lock
-- on the task, in one transaction: a refusal leaves the old set whole. Dropping the responsible
-- person clears the owner (see kb_clear_unassigned_owner).
create function public.kb_set_task_assignees(p_task_id uuid, p_user_ids uuid[]) returns jsonb
  language plpgsql set search_path = ''
  as $$
declare
  wanted uuid[] := array(select distinct u from unnest(coalesce(p_user_ids, '{}')) u where u is not null order by u);
  stored uuid[];
  owner uuid;
  to_add uuid[];
  to_remove uuid[];
begin
  -- Locking needs the right to change the task, so readers and viewers stop here.
  select t.owner_id into owner from public.kb_tasks t where t.id = p_task_id for update;
  if not found then
    raise exception 'Task not found or you may not change it' using errcode = '42501';
  end if;
  if exists (select 1 from unnest(wanted) u where not public.kb_task_flow_has_member(p_task_id, u)) then
    raise exception 'Only members of the flow can be assigned to its tasks' using errcode = 'P0001';
  end if;
  stored := array(select a.user_id from public.kb_task_assignees a where a.task_id = p_task_id order by a.user_id);
  to_add := array(select u from unnest(wanted) u except select s from unnest(stored) s order by 1);
  to_remove := array(select s from unnest(stored) s except select u from unnest(wanted) u order by 1);
  delete from public.kb_task_assignees a where a.task_id = p_task_id and a.user_id = any (to_remove);
  insert into public.kb_task_assignees (task_id, user_id) select p_task_id, u from unnest(to_add) u;
  return jsonb_build_object(
    'taskId', p_task_id,
    'toAdd', to_jsonb(to_add),
    'toRemove', to_jsonb(to_remove),
    'ownerRemoved', owner is not null and owner = any (to_remove)
  );
end
$$;

revoke execute on function
  public.kb_reorder_entries(jsonb), public.kb_reorder_flows(jsonb), public.kb_reorder_columns(jsonb),
  public.kb_reorder_tasks(jsonb), public.kb_set_task_assignees(uuid, uuid[])
  from public, anon;
grant execute on function
  public.kb_reorder_entries(jsonb), public.kb_reorder_flows(jsonb), public.kb_reorder_columns(jsonb),
  public.kb_reorder_tasks(jsonb), public.kb_set_task_assignees(uuid, uuid[])
  to authenticated, service_role;
