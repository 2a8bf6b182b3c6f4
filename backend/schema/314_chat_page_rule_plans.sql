-- A channel's page of messages reads its authors' profiles and its attachments under their rules,
-- and those rules cost more than the page's own read. Who reads what is unchanged.

-- The people the caller meets through invitations, which the profiles' rule asks beside every
-- page: in PL/pgSQL its statements are planned once per connection, where the SQL helper and the
-- two it called were planned again at every call.
create or replace function public.kb_invitation_peer_ids() returns setof uuid
  language plpgsql stable security definer set search_path = '' rows 50 cost 100
  as $$
declare
  me uuid := (select auth.uid());
begin
  return query
    select i.invited_by from public.kb_workspace_email_invites i
    where i.email = (
        select lower(u.email) from auth.users u where u.id = me and u.email_confirmed_at is not null
      )
      and i.invited_by is not null
    union
    select r.user_id from public.kb_workspace_join_requests r
    where r.workspace_id = any (array(
      select wm.workspace_id from public.kb_workspace_members wm
      where wm.user_id = me and wm.role in ('owner', 'admin')
    ));
end
$$;

-- Whether an attachment's message still stands. The attachment's channel is its message's (the
-- server sets it) and the attachments' rule tests it, so reading the message under its own rule
-- only worked the caller's channels out a second time.
create function public.kb_message_is_live(p_message_id uuid) returns boolean
  language plpgsql stable security definer set search_path = '' cost 10
  as $$
begin
  return exists (select 1 from public.kb_messages m where m.id = p_message_id and m.deleted_at is null);
end
$$;

revoke execute on function public.kb_message_is_live(uuid) from public, anon;
grant execute on function public.kb_message_is_live(uuid) to authenticated, service_role;

alter policy kb_message_attachments_select_reader on public.kb_message_attachments
  using (
    channel_id = any (array(select public.kb_my_readable_channel_ids()))
    and public.kb_message_is_live(message_id)
  );
