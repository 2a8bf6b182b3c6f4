-- A task belongs to its flow for good: its column changes only to another column of the same flow,
-- whatever writes it (a plain update, a procedure, the server's own jobs), and a column never
-- changes flow. Otherwise a task could leave the team's flow with its assignees and time entries,
-- and come back with a billable flag set where the caller manages the workspace.

create function public.kb_keep_task_in_flow() returns trigger
  language plpgsql security definer set search_path = ''
  as $$
begin
  if new.column_id is distinct from old.column_id
    and (select c.flow_id from public.kb_columns c where c.id = new.column_id)
      is distinct from (select c.flow_id from public.kb_columns c where c.id = old.column_id) then
    raise exception 'A task moves only between the columns of its flow' using errcode = '22023';
  end if;
  return new;
end
$$;

create trigger kb_keep_task_in_flow
  before update of column_id on public.kb_tasks
  for each row execute function public.kb_keep_task_in_flow();

create function public.kb_keep_column_in_flow() returns trigger
  language plpgsql set search_path = ''
  as $$
begin
  if new.flow_id is distinct from old.flow_id then
    raise exception 'A column stays in its flow' using errcode = '22023';
  end if;
  return new;
end
$$;

create trigger kb_keep_column_in_flow
  before update of flow_id on public.kb_columns
  for each row execute function public.kb_keep_column_in_flow();

revoke execute on function public.kb_keep_task_in_flow(), public.kb_keep_column_in_flow()
  from public, anon, authenticated, service_role;
