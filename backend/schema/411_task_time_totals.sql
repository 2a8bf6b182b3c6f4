-- A board shows each card's tracked total. One read per flow, grouped by task, instead of one per
-- card. It runs with the caller's rights, so the sums count only the entries the caller may read:
-- their own, and everyone's for owners and admins of the flow's workspace.

create function public.kb_flow_task_time_totals(p_flow_id uuid)
  returns table (task_id uuid, total_seconds bigint)
  language sql stable security invoker set search_path = ''
  as $$
    select e.task_id, sum(e.duration_seconds)::bigint
    from public.kb_time_entries e
    where e.flow_id = p_flow_id and e.end_time is not null
    group by e.task_id
  $$;

revoke execute on function public.kb_flow_task_time_totals(uuid) from public, anon;
grant execute on function public.kb_flow_task_time_totals(uuid) to authenticated, service_role;
