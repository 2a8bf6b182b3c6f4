-- Row rules of the workspace tables in a form the planner keeps cheap as the tables grow; who sees
-- and changes what stays as it was.

-- Honest estimates. A set helper is one index probe and answers what one person belongs to: a few
-- workspaces, some dozens of channels, up to a hundred or so people. Left at the default of a
-- thousand rows, a rule looked a thousand times costlier than it is, pushed short reads past the
-- JIT threshold and into sequential scans. A yes/no or role helper is an index probe per row it
-- is asked about, so it is costed like one and tried after the plain column tests.
alter function public.kb_my_workspace_ids() rows 10 cost 100;
alter function public.kb_my_channel_ids() rows 30 cost 100;
alter function public.kb_workspace_peer_ids() rows 100 cost 100;
alter function public.kb_is_workspace_member(uuid) cost 1000;
alter function public.kb_workspace_role(uuid) cost 1000;
alter function public.kb_workspace_has_members(uuid) cost 1000;
alter function public.kb_channel_has_members(uuid) cost 1000;
alter function public.kb_can_read_channel(uuid) cost 1000;
alter function public.kb_can_join_channel(uuid) cost 1000;
alter function public.kb_workspace_logo_role(text) cost 1000;

-- Row rules are applied as a barrier below the query, so an "in (select helper())" in a rule never
-- becomes a join: it is checked against every row of the table, and the planner guesses that half
-- of them pass. Written as "= any (array(select helper()))" the set is computed once per statement
-- and the test is an index condition, also beside an "or" (and beside another policy, which
-- Postgres adds with "or").
alter policy kb_workspaces_select_member on public.kb_workspaces
  using (
    id = any (array(select public.kb_my_workspace_ids()))
    or (created_by = (select auth.uid()) and not public.kb_workspace_has_members(id))
  );

alter policy kb_workspace_members_select_member on public.kb_workspace_members
  using (workspace_id = any (array(select public.kb_my_workspace_ids())));

alter policy kb_channels_select on public.kb_channels
  using (
    (workspace_id is null or workspace_id = any (array(select public.kb_my_workspace_ids())))
    and (
      (workspace_id is not null and not is_private)
      or id = any (array(select public.kb_my_channel_ids()))
      or (created_by = (select auth.uid()) and not public.kb_channel_has_members(id))
    )
  );

alter policy kb_profiles_select_workspace_peers on public.kb_profiles
  using (id = any (array(select public.kb_workspace_peer_ids())));
