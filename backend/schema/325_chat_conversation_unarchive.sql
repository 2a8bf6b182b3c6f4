-- Any member of a direct or group conversation may unarchive it, so nobody is kept from writing
-- to the others because one of them archived it. Archiving stays with whoever may manage it.
create or replace function public.kb_set_channel_archived(p_channel_id uuid, p_archived boolean) returns public.kb_channels
  language plpgsql security definer set search_path = ''
  as $$
declare
  caller uuid := (select auth.uid());
  who text;
  result public.kb_channels;
begin
  perform 1 from public.kb_channels where id = p_channel_id for update;
  if caller is null or p_archived is null or not (
    public.kb_can_manage_channel(p_channel_id)
    or (
      p_archived is false
      and exists (
        select 1 from public.kb_channels c
        join public.kb_channel_members m on m.channel_id = c.id and m.user_id = caller
        where c.id = p_channel_id and c.channel_type is not null
      )
    )
  ) then
    raise exception '%', case when p_archived is false
      then 'You do not have permission to unarchive this channel'
      else 'You do not have permission to archive this channel' end
      using errcode = '42501';
  end if;
  select coalesce(nullif(btrim(full_name), ''), nullif(btrim(username), ''), 'Someone') into who
  from public.kb_profiles where id = caller;
  update public.kb_channels set is_archived = p_archived where id = p_channel_id returning * into result;
  insert into public.kb_messages (channel_id, user_id, content, message_type)
  values (
    p_channel_id, caller,
    case when p_archived then 'Channel archived by ' else 'Channel unarchived by ' end || coalesce(who, 'Someone'),
    'system'
  );
  return result;
end
$$;
