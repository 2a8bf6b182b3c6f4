-- The flows whose time entries a workspace's owners and admins read, in PL/pgSQL: its statement is
-- planned once per connection, where the SQL helper (never inlined, for its definer's rights) was
-- planned again on every read of a task's entries. The set is the one it was.

create or replace function public.kb_my_managed_flow_ids() returns setof uuid
  language plpgsql stable security definer set search_path = '' rows 30 cost 100
  as $$
declare
  me uuid := auth.uid();
begin
  return query
    select f.id
    from public.kb_workspace_members wm
    join public.kb_flows f on f.workspace_id = wm.workspace_id
    where wm.user_id = me and wm.role in ('owner', 'admin');
end
$$;
