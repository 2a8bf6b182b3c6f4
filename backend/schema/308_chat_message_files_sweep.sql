-- A message's files live only while their message does. Storing a file under a message holds that
-- message for the rest of the write, so taking back or deleting the message waits for it and then
-- removes the file too; a file stored once the message is gone or deleted is refused. The message
-- is found by its key, no longer by comparing every message's id as text.
create or replace function public.kb_can_write_attachment_object(p_name text) returns boolean
  language plpgsql volatile security definer set search_path = '' cost 1000
  as $$
begin
  if array_length(string_to_array(p_name, '/'), 1) is distinct from 3
    or split_part(p_name, '/', 2) !~* '^[0-9a-f]{8}-([0-9a-f]{4}-){3}[0-9a-f]{12}$'
    or split_part(p_name, '/', 3) !~ '^[A-Za-z0-9][A-Za-z0-9._-]{0,199}$'
  then
    return false;
  end if;
  perform 1 from public.kb_messages m
  where m.id = split_part(p_name, '/', 2)::uuid
    and m.channel_id::text = split_part(p_name, '/', 1)
    and m.user_id = (select auth.uid())
    and m.deleted_at is null
    and public.kb_can_read_channel(m.channel_id)
  for share of m;
  return found;
end
$$;

-- Run by the backend every minute. A message the app left without text, pictures or replies for
-- half an hour (it closed between writing the message and storing its pictures) is taken back, as
-- its author would have; files whose message is gone or deleted leave the bucket. Answers how
-- many messages and files went.
create function public.kb_sweep_chat_leftovers(p_abandoned_after interval default interval '30 minutes')
  returns table (messages integer, files integer)
  language plpgsql security definer set search_path = ''
  as $$
declare
  gone uuid[];
  leftovers text[];
begin
  with abandoned as (
    delete from public.kb_messages m
    where m.content = '' and m.message_type = 'user' and m.deleted_at is null
      and m.created_at < now() - p_abandoned_after
      and not exists (select 1 from public.kb_message_attachments a where a.message_id = m.id)
      and not exists (select 1 from public.kb_messages r where r.parent_message_id = m.id)
    returning m.id
  )
  select coalesce(array_agg(id), '{}') into gone from abandoned;
  leftovers := array(
    select o.name from storage.objects o
    where o.bucket_id = 'message-attachments'
      and not exists (
        select 1 from public.kb_messages m
        where m.id::text = split_part(o.name, '/', 2) and m.channel_id::text = split_part(o.name, '/', 1)
          and m.deleted_at is null
      )
  );
  perform storage.remove_objects('message-attachments', leftovers);
  messages := cardinality(gone);
  files := cardinality(leftovers);
  return next;
end
$$;

revoke execute on function public.kb_sweep_chat_leftovers(interval) from public, anon, authenticated, service_role;
