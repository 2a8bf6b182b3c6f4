-- Groups assigned to tasks. The link hangs off both a task (2xx) and a group (1xx), so it comes
-- after both. Whoever reads a task reads its groups; whoever may change the task sets them, and only
-- groups of the workspace the task's flow belongs to.

create table public.kb_task_group_assignees (
  id uuid primary key default gen_random_uuid(),
  task_id uuid not null references public.kb_tasks (id) on delete cascade,
  group_id uuid not null references public.kb_groups (id) on delete cascade,
  assigned_at timestamptz not null default now(),
  unique (task_id, group_id)
);
-- The unique rule serves a task's groups; this one a group's tasks (and deleting a group).
create index kb_task_group_assignees_group_idx on public.kb_task_group_assignees (group_id, task_id);

create function public.kb_group_fits_task(p_task_id uuid, p_group_id uuid) returns boolean
  language sql stable security definer set search_path = '' cost 1000
  as $$
    select exists (
      select 1 from public.kb_groups g
      join public.kb_flows f on f.workspace_id = g.workspace_id
      where g.id = p_group_id and f.id = public.kb_task_flow_id(p_task_id)
    )
  $$;

revoke execute on function public.kb_group_fits_task(uuid, uuid) from public, anon;
grant execute on function public.kb_group_fits_task(uuid, uuid) to authenticated, service_role;

revoke all on public.kb_task_group_assignees from anon, authenticated;
grant all on public.kb_task_group_assignees to service_role;
grant select, delete on public.kb_task_group_assignees to authenticated;
grant insert (task_id, group_id) on public.kb_task_group_assignees to authenticated;

alter table public.kb_task_group_assignees enable row level security;

create policy kb_task_group_assignees_select_member on public.kb_task_group_assignees
  for select to authenticated
  using (
    exists (
      select 1 from public.kb_tasks t
      where t.id = task_id and t.column_id = any (array(select public.kb_my_column_ids()))
    )
  );

create policy kb_task_group_assignees_insert_writer on public.kb_task_group_assignees
  for insert to authenticated
  with check (
    public.kb_task_flow_role(task_id) in ('owner', 'admin', 'member')
    and public.kb_group_fits_task(task_id, group_id)
  );

create policy kb_task_group_assignees_delete_writer on public.kb_task_group_assignees
  for delete to authenticated
  using (public.kb_task_flow_role(task_id) in ('owner', 'admin', 'member'));

-- A task's groups become exactly the wanted set, computed against the stored set under a lock on
-- the task, in one transaction: a refusal or a failure halfway leaves the old set whole.
create function public.kb_set_task_groups(p_task_id uuid, p_group_ids uuid[]) returns jsonb
  language plpgsql set search_path = ''
  as $$
declare
  wanted uuid[] := array(select distinct g from unnest(coalesce(p_group_ids, '{}')) g where g is not null order by g);
  stored uuid[];
  added uuid[];
  removed uuid[];
begin
  -- Locking needs the right to change the task, so readers and viewers stop here.
  perform 1 from public.kb_tasks t where t.id = p_task_id for update;
  if not found then
    raise exception 'Task not found or you may not change it' using errcode = '42501';
  end if;
  if exists (select 1 from unnest(wanted) g where not public.kb_group_fits_task(p_task_id, g)) then
    raise exception 'Only groups of the flow''s workspace can be assigned to its tasks' using errcode = 'P0001';
  end if;
  stored := array(select a.group_id from public.kb_task_group_assignees a where a.task_id = p_task_id order by a.group_id);
  added := array(select g from unnest(wanted) g except select s from unnest(stored) s order by 1);
  removed := array(select s from unnest(stored) s except select g from unnest(wanted) g order by 1);
  if cardinality(removed) > 0 then
    delete from public.kb_task_group_assignees a where a.task_id = p_task_id and a.group_id = any (removed);
  end if;
  if cardinality(added) > 0 then
    insert into public.kb_task_group_assignees (task_id, group_id) select p_task_id, g from unnest(added) g;
  end if;
  return jsonb_build_object(
    'taskId', p_task_id,
    'groupIds', to_jsonb(wanted),
    'added', to_jsonb(added),
    'removed', to_jsonb(removed)
  );
end
$$;

revoke execute on function public.kb_set_task_groups(uuid, uuid[]) from public, anon;
grant execute on function public.kb_set_task_groups(uuid, uuid[]) to authenticated, service_role;
