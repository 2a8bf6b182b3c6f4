-- The sets the rules of workspaces, flows, channels and tasks test against, in PL/pgSQL: their
-- statements are planned once per connection, where an SQL helper (which a definer's rights keep
-- from being inlined) was planned again at every call. The three-table join of a flow set cost a
-- millisecond or more to plan, and the tasks' rule paid it twice, the column set asking the flow
-- set. Each set is the one it was.

create or replace function public.kb_my_workspace_ids() returns setof uuid
  language plpgsql stable security definer set search_path = '' rows 10 cost 100
  as $$
declare
  me uuid := auth.uid();
begin
  return query select wm.workspace_id from public.kb_workspace_members wm where wm.user_id = me;
end
$$;

-- A flow counts while its member still belongs to the flow's workspace.
create or replace function public.kb_my_flow_ids() returns setof uuid
  language plpgsql stable security definer set search_path = '' rows 30 cost 100
  as $$
declare
  me uuid := auth.uid();
begin
  return query
    select fm.flow_id
    from public.kb_flow_members fm
    join public.kb_flows f on f.id = fm.flow_id
    join public.kb_workspace_members wm on wm.workspace_id = f.workspace_id and wm.user_id = fm.user_id
    where fm.user_id = me;
end
$$;

create or replace function public.kb_my_writable_flow_ids() returns setof uuid
  language plpgsql stable security definer set search_path = '' rows 30 cost 100
  as $$
declare
  me uuid := auth.uid();
begin
  return query
    select fm.flow_id
    from public.kb_flow_members fm
    join public.kb_flows f on f.id = fm.flow_id
    join public.kb_workspace_members wm on wm.workspace_id = f.workspace_id and wm.user_id = fm.user_id
    where fm.user_id = me and fm.role <> 'viewer';
end
$$;

-- The columns of the flows above, in one statement.
create or replace function public.kb_my_column_ids() returns setof uuid
  language plpgsql stable security definer set search_path = '' rows 150 cost 100
  as $$
declare
  me uuid := auth.uid();
begin
  return query
    select c.id
    from public.kb_flow_members fm
    join public.kb_flows f on f.id = fm.flow_id
    join public.kb_workspace_members wm on wm.workspace_id = f.workspace_id and wm.user_id = fm.user_id
    join public.kb_columns c on c.flow_id = fm.flow_id
    where fm.user_id = me;
end
$$;

create or replace function public.kb_my_writable_column_ids() returns setof uuid
  language plpgsql stable security definer set search_path = '' rows 150 cost 100
  as $$
declare
  me uuid := auth.uid();
begin
  return query
    select c.id
    from public.kb_flow_members fm
    join public.kb_flows f on f.id = fm.flow_id
    join public.kb_workspace_members wm on wm.workspace_id = f.workspace_id and wm.user_id = fm.user_id
    join public.kb_columns c on c.flow_id = fm.flow_id
    where fm.user_id = me and fm.role <> 'viewer';
end
$$;
