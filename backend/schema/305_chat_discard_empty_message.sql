-- A message goes in before its pictures, which are stored under it afterwards. When none of them
-- could be stored, the author takes the message back: it has no text and no attachment, so nothing
-- is lost, and it leaves no empty message in the channel nor in the task's message count. Files
-- stored under it whose row failed go with it.

create function public.kb_discard_empty_message(p_message_id uuid) returns void
  language plpgsql security definer set search_path = ''
  as $$
declare
  message public.kb_messages;
begin
  -- Locked first, so an attachment stored at the same moment is either seen below or refused.
  select * into message from public.kb_messages
  where id = p_message_id and user_id = (select auth.uid()) and message_type = 'user' and deleted_at is null
  for update;
  if not found
    or message.content <> ''
    or exists (select 1 from public.kb_message_attachments where message_id = message.id)
    or exists (select 1 from public.kb_messages where parent_message_id = message.id)
  then
    raise exception 'Only your own message without text, pictures or replies can be taken back'
      using errcode = 'P0001';
  end if;
  perform storage.remove_objects(
    'message-attachments',
    array(
      select name from storage.objects
      where bucket_id = 'message-attachments' and name like message.channel_id::text || '/' || message.id::text || '/%'
    )
  );
  delete from public.kb_messages where id = message.id;
end
$$;

revoke execute on function public.kb_discard_empty_message(uuid) from public, anon;
grant execute on function public.kb_discard_empty_message(uuid) to authenticated, service_role;
