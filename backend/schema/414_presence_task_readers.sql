-- A person's presence names the workspace they have open and the task they work on, so it is read
-- only by members of that workspace who may also read that task (and by the person). Setting a
-- task one cannot read is refused alike whether the task exists or not. The check is a trigger of
-- its own, beside the one that stamps the row's times. Safe to run again: a data folder that ran
-- this file under its earlier name (whose check lived in kb_stamp_presence, since replaced) runs
-- it once more.
alter policy kb_user_presence_select_peer on public.kb_user_presence
  using (
    user_id = (select auth.uid())
    or (
      workspace_id = any (array(select public.kb_my_workspace_ids()))
      and (current_task_id is null or public.kb_task_flow_id(current_task_id) is not null)
    )
  );

create or replace function public.kb_check_presence_task() returns trigger
  language plpgsql set search_path = ''
  as $$
begin
  if auth.role() = 'authenticated' and new.current_task_id is not null
    and (tg_op = 'INSERT' or new.current_task_id is distinct from old.current_task_id)
    and public.kb_task_flow_id(new.current_task_id) is null then
    raise exception 'Task not found or access denied' using errcode = '42501';
  end if;
  return new;
end
$$;

drop trigger if exists kb_check_presence_task on public.kb_user_presence;
create trigger kb_check_presence_task
  before insert or update on public.kb_user_presence
  for each row execute function public.kb_check_presence_task();

revoke execute on function public.kb_check_presence_task() from public, anon, authenticated, service_role;
