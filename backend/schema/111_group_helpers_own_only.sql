-- The group helpers of the row rules answer only about the caller's own workspaces: whether a
-- person belongs to a group's workspace, or whether a workspace is a team one, is told to members
-- of that workspace and answered false to anyone else, so called directly they tell nothing about
-- someone else's.
create or replace function public.kb_group_workspace_has_user(p_group_id uuid, p_user_id uuid) returns boolean
  language sql stable security definer set search_path = '' cost 1000
  as $$
    select exists (
      select 1 from public.kb_groups g
      join public.kb_workspace_members mine on mine.workspace_id = g.workspace_id and mine.user_id = (select auth.uid())
      join public.kb_workspace_members wm on wm.workspace_id = g.workspace_id
      where g.id = p_group_id and wm.user_id = p_user_id
    )
  $$;

create or replace function public.kb_is_team_workspace(p_workspace_id uuid) returns boolean
  language sql stable security definer set search_path = '' cost 1000
  as $$
    select exists (
      select 1 from public.kb_workspaces w
      where w.id = p_workspace_id and not w.is_personal and public.kb_is_workspace_member(w.id)
    )
  $$;

-- A client may name itself as the creator of a group and as who added a member, as the server
-- would; the row rules refuse anyone else's name.
grant insert (created_by) on public.kb_groups to authenticated;
grant insert (added_by) on public.kb_group_members to authenticated;

-- A client-chosen group id that belongs to a group the caller cannot read is refused as a write
-- the rules forbid, not as a taken key, so it tells nothing about that group; through
-- kb_create_group too, whose retry still finds the caller's own group.
create function public.kb_refuse_foreign_group_id() returns trigger
  language plpgsql security definer set search_path = ''
  as $$
begin
  if auth.role() = 'authenticated' and exists (
    select 1 from public.kb_groups g where g.id = new.id and public.kb_group_role(g.id) is null
  ) then
    raise exception 'new row violates row-level security policy for table "kb_groups"' using errcode = '42501';
  end if;
  return new;
end
$$;

create trigger kb_refuse_foreign_group_id
  before insert on public.kb_groups
  for each row execute function public.kb_refuse_foreign_group_id();

revoke execute on function public.kb_refuse_foreign_group_id() from public, anon, authenticated, service_role;
