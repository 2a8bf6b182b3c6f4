-- A person's presence names the workspace they have open and the task they work on, so it is read
-- only by members of that workspace who may also read that task (and by the person). Setting a
-- task one cannot read is refused alike whether the task exists or not.
alter policy kb_user_presence_select_peer on public.kb_user_presence
  using (
    user_id = (select auth.uid())
    or (
      workspace_id = any (array(select public.kb_my_workspace_ids()))
      and (current_task_id is null or public.kb_task_flow_id(current_task_id) is not null)
    )
  );

create or replace function public.kb_stamp_presence() returns trigger
  language plpgsql set search_path = ''
  as $$
begin
  if auth.role() = 'authenticated' then
    if tg_op = 'UPDATE' and new.workspace_id is distinct from old.workspace_id
      and not public.kb_is_workspace_member(new.workspace_id) then
      raise exception 'You are not a member of this workspace' using errcode = '42501';
    end if;
    if new.current_task_id is not null
      and (tg_op = 'INSERT' or new.current_task_id is distinct from old.current_task_id)
      and public.kb_task_flow_id(new.current_task_id) is null then
      raise exception 'Task not found or access denied' using errcode = '42501';
    end if;
  end if;
  new.last_seen_at := now();
  return new;
end
$$;

revoke execute on function public.kb_stamp_presence() from public, anon, authenticated, service_role;
