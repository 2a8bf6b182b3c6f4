-- The flow and task helpers of the row rules answer a signed-in caller only about flows and tasks
-- they can read: a task's flow, or whether someone belongs to a flow's workspace or a task's
-- flow, is null or false for anything else (a task's time entries and groups, which go through
-- the task's flow, so too), so called directly they tell nothing about someone
-- else's. The server's own writes (seed data, maintenance) are not requests and see every row.
create or replace function public.kb_task_flow_id(p_task_id uuid) returns uuid
  language sql stable security definer set search_path = '' cost 1000
  as $$
    select c.flow_id from public.kb_tasks t join public.kb_columns c on c.id = t.column_id
    where t.id = p_task_id
      and (auth.role() is distinct from 'authenticated' or public.kb_flow_role(c.flow_id) is not null)
  $$;

create or replace function public.kb_task_flow_has_member(p_task_id uuid, p_user_id uuid) returns boolean
  language sql stable security definer set search_path = '' cost 1000
  as $$
    select exists (
      select 1 from public.kb_flow_members fm
      where fm.flow_id = public.kb_task_flow_id(p_task_id) and fm.user_id = p_user_id
    )
  $$;

create or replace function public.kb_flow_workspace_has_user(p_flow_id uuid, p_user_id uuid) returns boolean
  language sql stable security definer set search_path = '' cost 1000
  as $$
    select exists (
      select 1
      from public.kb_flows f
      join public.kb_workspace_members wm on wm.workspace_id = f.workspace_id
      where f.id = p_flow_id and wm.user_id = p_user_id and public.kb_flow_role(f.id) is not null
    )
  $$;

-- A client-chosen flow id that belongs to a flow the caller cannot read is refused as a write the
-- rules forbid, not as a taken key, so it tells nothing about that flow. A retried creation of
-- the caller's own flow still meets the taken key, which the app reads as "already made".
create function public.kb_refuse_foreign_flow_id() returns trigger
  language plpgsql security definer set search_path = ''
  as $$
begin
  if auth.role() = 'authenticated' and exists (
    select 1 from public.kb_flows f where f.id = new.id and public.kb_flow_role(f.id) is null
  ) then
    raise exception 'new row violates row-level security policy for table "kb_flows"' using errcode = '42501';
  end if;
  return new;
end
$$;

create trigger kb_refuse_foreign_flow_id
  before insert on public.kb_flows
  for each row execute function public.kb_refuse_foreign_flow_id();

revoke execute on function public.kb_refuse_foreign_flow_id() from public, anon, authenticated, service_role;
