-- Like the workspace and channel helpers: whether a flow has members is told only to the flow's
-- members and creator, false to anyone else (and for a flow being inserted, not yet visible).
create or replace function public.kb_flow_has_members(p_flow_id uuid) returns boolean
  language sql stable security definer set search_path = '' cost 1000
  as $$
    select exists (
      select 1 from public.kb_flow_members m where m.flow_id = p_flow_id and m.user_id = (select auth.uid())
    ) or coalesce((
      select exists (select 1 from public.kb_flow_members m where m.flow_id = f.id)
      from public.kb_flows f
      where f.id = p_flow_id and f.created_by = (select auth.uid())
    ), false)
  $$;
