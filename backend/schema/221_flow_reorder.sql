-- The order of a workspace's flows is the sidebar's, which every member arranges, viewers too: a
-- flow reorder needs a place in each flow it moves, not the right to change the flow's content.
-- It changes nothing but the positions, so it reads and writes past the flows' row rules.
create or replace function public.kb_reorder_flows(p_entries jsonb) returns void
  language plpgsql security definer set search_path = ''
  as $$
declare
  changed integer;
begin
  if exists (
    select 1 from public.kb_reorder_entries(p_entries) r
    where r.id not in (select public.kb_my_flow_ids())
  ) or (
    select count(distinct f.workspace_id) from public.kb_flows f
    where f.id in (select r.id from public.kb_reorder_entries(p_entries) r)
  ) > 1 then
    raise exception 'Some of these flows do not exist or you may not reorder them' using errcode = '42501';
  end if;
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

revoke execute on function public.kb_reorder_flows(jsonb) from public, anon;
grant execute on function public.kb_reorder_flows(jsonb) to authenticated, service_role;
