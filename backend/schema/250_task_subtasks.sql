-- A task's checklist. Whoever reads a task reads its subtasks; whoever may change the task changes
-- them. Who added a subtask, who completed it and when come from the server, and a new subtask
-- goes after the task's last one whatever position the caller sends.

create table public.kb_task_subtasks (
  id uuid primary key default gen_random_uuid(),
  task_id uuid not null references public.kb_tasks (id) on delete cascade,
  title text not null check (btrim(title) <> '' and char_length(title) <= 500),
  is_completed boolean not null default false,
  completed_at timestamptz,
  completed_by uuid constraint kb_task_subtasks_completed_by_fkey
    references public.kb_profiles (id) on delete set null,
  created_by uuid default auth.uid() constraint kb_task_subtasks_created_by_fkey
    references public.kb_profiles (id) on delete set null,
  order_index integer not null default 0 check (order_index >= 0),
  created_at timestamptz not null default now()
);
-- A task's list in order, and the next free position.
create index kb_task_subtasks_task_order_idx on public.kb_task_subtasks (task_id, order_index);
-- Deleting a profile clears these.
create index kb_task_subtasks_completed_by_idx on public.kb_task_subtasks (completed_by);
create index kb_task_subtasks_created_by_idx on public.kb_task_subtasks (created_by);

revoke all on public.kb_task_subtasks from anon, authenticated;
grant all on public.kb_task_subtasks to service_role;
grant select, delete on public.kb_task_subtasks to authenticated;
grant insert (id, task_id, title, order_index) on public.kb_task_subtasks to authenticated;
grant update (title, is_completed, order_index) on public.kb_task_subtasks to authenticated;

alter table public.kb_task_subtasks enable row level security;

create policy kb_task_subtasks_select_member on public.kb_task_subtasks
  for select to authenticated
  using (
    exists (
      select 1 from public.kb_tasks t
      where t.id = task_id and t.column_id = any (array(select public.kb_my_column_ids()))
    )
  );

create policy kb_task_subtasks_insert_writer on public.kb_task_subtasks
  for insert to authenticated
  with check (public.kb_task_flow_role(task_id) in ('owner', 'admin', 'member'));

create policy kb_task_subtasks_update_writer on public.kb_task_subtasks
  for update to authenticated
  using (public.kb_task_flow_role(task_id) in ('owner', 'admin', 'member'))
  with check (public.kb_task_flow_role(task_id) in ('owner', 'admin', 'member'));

create policy kb_task_subtasks_delete_writer on public.kb_task_subtasks
  for delete to authenticated
  using (public.kb_task_flow_role(task_id) in ('owner', 'admin', 'member'));

-- The task is locked so two additions at once do not take the same position. A request's creator
-- is the caller; the server's own writes keep the creator they name.
create function public.kb_place_new_subtask() returns trigger
  language plpgsql security definer set search_path = ''
  as $$
begin
  perform 1 from public.kb_tasks t where t.id = new.task_id for no key update;
  new.order_index := coalesce(
    (select max(s.order_index) + 1 from public.kb_task_subtasks s where s.task_id = new.task_id), 0
  );
  if auth.uid() is not null then
    new.created_by := auth.uid();
  end if;
  if new.is_completed then
    new.completed_at := now();
    new.completed_by := auth.uid();
  else
    new.completed_at := null;
    new.completed_by := null;
  end if;
  return new;
end
$$;

create trigger kb_place_new_subtask
  before insert on public.kb_task_subtasks
  for each row execute function public.kb_place_new_subtask();

create function public.kb_stamp_subtask_completion() returns trigger
  language plpgsql set search_path = ''
  as $$
begin
  if new.is_completed then
    new.completed_at := now();
    new.completed_by := auth.uid();
  else
    new.completed_at := null;
    new.completed_by := null;
  end if;
  return new;
end
$$;

create trigger kb_stamp_subtask_completion
  before update of is_completed on public.kb_task_subtasks
  for each row when (old.is_completed is distinct from new.is_completed)
  execute function public.kb_stamp_subtask_completion();

revoke execute on function public.kb_place_new_subtask(), public.kb_stamp_subtask_completion()
  from public, anon, authenticated, service_role;

-- A task's subtasks take the order given, numbered 0, 1, 2 ... in one transaction. The list must
-- name each of the task's subtasks once, so a list read before someone else's addition or deletion
-- is refused instead of leaving two subtasks at one place.
create function public.kb_reorder_subtasks(p_task_id uuid, p_subtask_ids uuid[]) returns void
  language plpgsql set search_path = ''
  as $$
declare
  stored uuid[];
begin
  -- Locking needs the right to change the task, so readers and viewers stop here.
  perform 1 from public.kb_tasks t where t.id = p_task_id for no key update;
  if not found then
    raise exception 'Task not found or you may not change it' using errcode = '42501';
  end if;
  stored := array(select s.id from public.kb_task_subtasks s where s.task_id = p_task_id order by s.id);
  if cardinality(coalesce(p_subtask_ids, '{}')) <> cardinality(stored)
    or array(select distinct u from unnest(p_subtask_ids) u order by u) is distinct from stored then
    raise exception 'The subtasks changed meanwhile; reload them and try again' using errcode = 'PT409';
  end if;
  update public.kb_task_subtasks s set order_index = o.n - 1
  from unnest(p_subtask_ids) with ordinality o(id, n)
  where s.id = o.id and s.order_index <> o.n - 1;
end
$$;

revoke execute on function public.kb_reorder_subtasks(uuid, uuid[]) from public, anon;
grant execute on function public.kb_reorder_subtasks(uuid, uuid[]) to authenticated, service_role;
