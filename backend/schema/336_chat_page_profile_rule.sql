-- The authors beside a channel's page are read under the profiles' rules, which cost the page more
-- than its messages' own rule: two policies, each planned and run apart, one of them a union of two
-- helpers. Who reads which profile is unchanged.

-- The profiles the caller reads: their own, those of everyone who shares a workspace with them and
-- those they meet through invitations (the senders of invitations to their confirmed address, and
-- whoever asks to join a workspace they manage). One statement, planned once per connection.
create function public.kb_readable_profile_ids() returns setof uuid
  language plpgsql stable security definer set search_path = '' rows 100 cost 100
  as $$
declare
  me uuid := auth.uid();
begin
  return query
    select me where me is not null
    union
    select peer.user_id
    from public.kb_workspace_members mine
    join public.kb_workspace_members peer on peer.workspace_id = mine.workspace_id
    where mine.user_id = me
    union
    select i.invited_by from public.kb_workspace_email_invites i
    where i.email = (
        select lower(u.email) from auth.users u where u.id = me and u.email_confirmed_at is not null
      )
      and i.invited_by is not null
    union
    select r.user_id
    from public.kb_workspace_join_requests r
    join public.kb_workspace_members wm on wm.workspace_id = r.workspace_id
    where wm.user_id = me and wm.role in ('owner', 'admin');
end
$$;

revoke execute on function public.kb_readable_profile_ids() from public, anon;
grant execute on function public.kb_readable_profile_ids() to authenticated, service_role;

-- One policy, so the planner has one set to compute and one index condition to test.
drop policy kb_profiles_select_own on public.kb_profiles;
drop policy kb_profiles_select_workspace_peers on public.kb_profiles;

create policy kb_profiles_select_reader on public.kb_profiles
  for select to authenticated
  using (id = any (array(select public.kb_readable_profile_ids())));

-- The caller's id is a plain expression here: as a sub-select it was one more statement run at
-- every call, and the set is worked out twice for a page (its messages and their attachments).
create or replace function public.kb_my_readable_channel_ids() returns setof uuid
  language plpgsql stable security definer set search_path = '' rows 100 cost 100
  as $$
declare
  me uuid := auth.uid();
  workspaces uuid[] := array(select wm.workspace_id from public.kb_workspace_members wm where wm.user_id = me);
  flows uuid[] := array(
    select fm.flow_id
    from public.kb_flow_members fm
    join public.kb_flows f on f.id = fm.flow_id
    join public.kb_workspace_members wm on wm.workspace_id = f.workspace_id and wm.user_id = fm.user_id
    where fm.user_id = me
  );
begin
  return query
    select c.id from public.kb_channels c
    where c.workspace_id = any (workspaces) and c.channel_type is null and not c.is_private
    union all
    select c.id from public.kb_channels c
    where c.flow_id = any (flows) and c.channel_type is null and not c.is_private
    union all
    select c.id from public.kb_channels c
    where (
        c.id in (select m.channel_id from public.kb_channel_members m where m.user_id = me)
        or (
          c.created_by = me
          and not exists (select 1 from public.kb_channel_members m where m.channel_id = c.id)
        )
      )
      and (c.channel_type is not null or c.is_private)
      and case
        when c.workspace_id is not null then c.workspace_id = any (workspaces)
        when c.flow_id is not null then c.flow_id = any (flows)
        else true
      end;
end
$$;
