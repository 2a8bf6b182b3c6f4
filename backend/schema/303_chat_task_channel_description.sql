-- A task's channel keeps the description it is opened with (the task's title, as the task dialog
-- passes it); a channel the task already has is returned as it is.

drop function public.kb_open_task_channel(uuid, text);

create function public.kb_open_task_channel(p_task_id uuid, p_name text, p_description text default null)
  returns public.kb_channels
  language plpgsql security definer set search_path = ''
  as $$
declare
  caller uuid := (select auth.uid());
  flow uuid := public.kb_task_flow_id(p_task_id);
  flow_role text := public.kb_task_flow_role(p_task_id);
  result public.kb_channels;
begin
  if caller is null or flow is null or flow_role is null then
    raise exception 'Task not found or access denied' using errcode = '42501';
  end if;
  select * into result from public.kb_channels where task_id = p_task_id;
  if found then
    return result;
  end if;
  if flow_role = 'viewer' then
    raise exception 'Viewers cannot start a task channel' using errcode = '42501';
  end if;
  insert into public.kb_channels (name, description, flow_id, task_id, is_private, created_by)
  values (coalesce(nullif(btrim(p_name), ''), 'task'), nullif(btrim(p_description), ''), flow, p_task_id, false, caller)
  on conflict (task_id) do nothing;
  select * into result from public.kb_channels where task_id = p_task_id;
  return result;
end
$$;

revoke execute on function public.kb_open_task_channel(uuid, text, text) from public, anon;
grant execute on function public.kb_open_task_channel(uuid, text, text) to authenticated, service_role;
