-- A page marks its person offline as it closes, over a connection of its own, so that write can
-- overtake an "online" write of the same page still on its way, which would then leave the person
-- online until their row goes stale. Each write carries the client's clock at the moment it was made
-- (`written_at`): an "online" write made before the stored "offline" one and arriving within moments
-- of it is dropped. Later writes are applied whatever their clock says, so a second device whose
-- clock runs behind is held back for those moments at most.

alter table public.kb_user_presence add column written_at timestamptz;
grant insert (written_at), update (written_at) on public.kb_user_presence to authenticated;

create or replace function public.kb_stamp_presence() returns trigger
  language plpgsql set search_path = ''
  as $$
begin
  if tg_op = 'UPDATE' and new.is_online and not old.is_online
    and new.written_at < old.written_at and old.last_seen_at > now() - interval '10 seconds' then
    return null;
  end if;
  if tg_op = 'UPDATE' and new.workspace_id is distinct from old.workspace_id
    and auth.role() = 'authenticated' and not public.kb_is_workspace_member(new.workspace_id) then
    raise exception 'You are not a member of this workspace' using errcode = '42501';
  end if;
  new.last_seen_at := now();
  return new;
end
$$;
