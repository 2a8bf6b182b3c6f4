-- The rows that hang off a channel are read through the set of channels the caller may read,
-- worked out once per statement, instead of asking kb_can_read_channel about each row's channel:
-- that cost a fraction of a millisecond per row the plan visited, and a short channel's first
-- page visited all of its messages. Who reads what is unchanged.

-- The channels kb_can_read_channel lets the caller read: open workspace and flow channels of their
-- workspaces and flows, and those they belong to or created before anyone joined, within a
-- workspace or flow of theirs when the channel has one. The member sets are those of
-- kb_my_workspace_ids and kb_my_flow_ids, read here directly: in PL/pgSQL the statements are
-- planned once per connection, where an SQL helper is planned again at every call.
create function public.kb_my_readable_channel_ids() returns setof uuid
  language plpgsql stable security definer set search_path = '' rows 100 cost 100
  as $$
declare
  me uuid := (select auth.uid());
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

revoke execute on function public.kb_my_readable_channel_ids() from public, anon;
grant execute on function public.kb_my_readable_channel_ids() to authenticated, service_role;

alter policy kb_messages_select_reader on public.kb_messages
  using (channel_id = any (array(select public.kb_my_readable_channel_ids())));

-- An attachment's channel is its message's, set by the server when it is stored.
alter policy kb_message_attachments_select_reader on public.kb_message_attachments
  using (channel_id = any (array(select public.kb_my_readable_channel_ids())));

alter policy kb_channel_members_select on public.kb_channel_members
  using (channel_id = any (array(select public.kb_my_readable_channel_ids())));

-- The authors beside a page of messages are read through the caller's peers, worked out once per
-- statement as well; planned once per connection like the channel set above. The set is the same.
create or replace function public.kb_workspace_peer_ids() returns setof uuid
  language plpgsql stable security definer set search_path = '' rows 100 cost 100
  as $$
begin
  return query
    select distinct peer.user_id
    from public.kb_workspace_members mine
    join public.kb_workspace_members peer on peer.workspace_id = mine.workspace_id
    where mine.user_id = (select auth.uid());
end
$$;
