-- The app's requests also send rows the server writes by itself: a new flow's creator adds their
-- own place as owner, a new task's creator assigns themselves, and an assignment may name someone
-- another person assigned meanwhile. Such a row, equal to the stored one, changes nothing and is
-- let through. It is skipped only for callers who may read the stored row anyway (one's own place
-- in a flow, the assignees of a task one may change), so the answer tells nobody else it exists.

create function public.kb_skip_own_flow_place() returns trigger
  language plpgsql security definer set search_path = ''
  as $$
begin
  if new.user_id = (select auth.uid()) and exists (
    select 1 from public.kb_flow_members m
    where m.flow_id = new.flow_id and m.user_id = new.user_id and m.role = new.role
  ) then
    return null;
  end if;
  return new;
end
$$;

create trigger kb_skip_own_flow_place
  before insert on public.kb_flow_members
  for each row execute function public.kb_skip_own_flow_place();

create function public.kb_skip_existing_assignee() returns trigger
  language plpgsql security definer set search_path = ''
  as $$
begin
  if exists (select 1 from public.kb_task_assignees a where a.task_id = new.task_id and a.user_id = new.user_id)
    and public.kb_task_flow_role(new.task_id) in ('owner', 'admin', 'member') then
    return null;
  end if;
  return new;
end
$$;

create trigger kb_skip_existing_assignee
  before insert on public.kb_task_assignees
  for each row execute function public.kb_skip_existing_assignee();

revoke execute on function public.kb_skip_own_flow_place(), public.kb_skip_existing_assignee()
  from public, anon, authenticated, service_role;
