-- Pictures and recordings reach the open views of their channel as they are stored: attachment
-- rows carry their message's channel, set by the server, and are published for realtime.

alter table public.kb_message_attachments
  add column channel_id uuid references public.kb_channels (id) on delete cascade;

update public.kb_message_attachments a set channel_id = m.channel_id
from public.kb_messages m where m.id = a.message_id;

alter table public.kb_message_attachments alter column channel_id set not null;

create index kb_message_attachments_channel_idx on public.kb_message_attachments (channel_id);

create or replace function public.kb_fill_message_attachment() returns trigger
  language plpgsql security definer set search_path = ''
  as $$
declare
  stored jsonb;
begin
  select o.metadata into stored from storage.objects o
  where o.bucket_id = 'message-attachments' and o.name = new.storage_path;
  if stored is null then
    raise exception 'The attachment''s file was not found in storage' using errcode = 'P0001';
  end if;
  new.channel_id := (select channel_id from public.kb_messages where id = new.message_id);
  new.file_type := coalesce(stored ->> 'mimetype', new.file_type);
  new.file_size := coalesce((stored ->> 'size')::bigint, new.file_size);
  new.public_url := coalesce((select base_url from storage.public_address), '')
    || '/storage/v1/object/public/message-attachments/' || new.storage_path;
  return new;
end
$$;

revoke execute on function public.kb_fill_message_attachment() from public, anon, authenticated, service_role;

select realtime.publish_table('public.kb_message_attachments');
