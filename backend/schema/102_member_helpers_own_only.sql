-- The "has members" helpers of the row rules answer only for the caller's own workspaces and
-- channels (those they belong to or created) and false for any other, so called directly they
-- tell nothing about someone else's. A row being inserted is not yet visible to them: false, so the
-- creator's read-back of a new row, which the rules let through while it has no members, still works.
-- Each is an index probe or two per row it is asked about, and costed so.
create or replace function public.kb_workspace_has_members(ws uuid) returns boolean
  language sql stable security definer set search_path = '' cost 1000
  as $$
    select public.kb_is_workspace_member(ws) or coalesce((
      select exists (select 1 from public.kb_workspace_members m where m.workspace_id = w.id)
      from public.kb_workspaces w
      where w.id = ws and w.created_by = (select auth.uid())
    ), false)
  $$;

create or replace function public.kb_channel_has_members(ch uuid) returns boolean
  language sql stable security definer set search_path = '' cost 1000
  as $$
    select exists (
      select 1 from public.kb_channel_members m where m.channel_id = ch and m.user_id = (select auth.uid())
    ) or coalesce((
      select exists (select 1 from public.kb_channel_members m where m.channel_id = c.id)
      from public.kb_channels c
      where c.id = ch and c.created_by = (select auth.uid())
    ), false)
  $$;
