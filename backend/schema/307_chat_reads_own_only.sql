-- Chat hardening: texts have bounded lengths, a deleted message keeps nothing readable, and the
-- helpers and checks of the row rules tell nothing about channels, messages and files the caller
-- cannot read.

-- Channel names (also a task's or a group conversation's) and descriptions. A task channel's
-- description is its task's title.
alter table public.kb_channels
  add constraint kb_channels_name_length check (char_length(name) <= 100),
  add constraint kb_channels_description_length check (char_length(description) <= 2000);

-- Helpers answer only about channels the caller may read: a message's channel is null, and a
-- channel reads as not archived, to anyone else.
create or replace function public.kb_message_channel_id(p_message_id uuid) returns uuid
  language sql stable security definer set search_path = '' cost 1000
  as $$
    select m.channel_id from public.kb_messages m
    where m.id = p_message_id and public.kb_can_read_channel(m.channel_id)
  $$;

create or replace function public.kb_channel_is_archived(ch uuid) returns boolean
  language sql stable security definer set search_path = '' cost 1000
  as $$
    select coalesce((select c.is_archived from public.kb_channels c where c.id = ch and public.kb_can_read_channel(c.id)), false)
  $$;

-- A deleted message keeps its row (threads and counts still hold it) but no text: its content and
-- its recordings' transcripts are cleared with the delete, and its files leave the bucket
-- (kb_remove_deleted_message_files).
create or replace function public.kb_stamp_message_change() returns trigger
  language plpgsql set search_path = ''
  as $$
begin
  if new.deleted_at is not null and old.deleted_at is null then
    new.deleted_at := now();
    new.content := '';
  elsif new.content is distinct from old.content then
    new.updated_at := now();
  end if;
  return new;
end
$$;

create function public.kb_clear_deleted_message_transcripts() returns trigger
  language plpgsql security definer set search_path = ''
  as $$
begin
  update public.kb_message_attachments set transcript = null where message_id = new.id and transcript is not null;
  return null;
end
$$;

create trigger kb_clear_deleted_message_transcripts
  after update of deleted_at on public.kb_messages
  for each row when (new.deleted_at is not null and old.deleted_at is null)
  execute function public.kb_clear_deleted_message_transcripts();

revoke execute on function public.kb_stamp_message_change(), public.kb_clear_deleted_message_transcripts()
  from public, anon, authenticated, service_role;

-- The attachments of a live message of a channel the caller reads; those of a deleted message are
-- read no more, like their message.
create function public.kb_can_read_message_attachments(p_message_id uuid) returns boolean
  language sql stable security definer set search_path = '' cost 1000
  as $$
    select exists (
      select 1 from public.kb_messages m
      where m.id = p_message_id and m.deleted_at is null and public.kb_can_read_channel(m.channel_id)
    )
  $$;

revoke execute on function public.kb_can_read_message_attachments(uuid) from public, anon;
grant execute on function public.kb_can_read_message_attachments(uuid) to authenticated, service_role;

alter policy kb_message_attachments_select_reader on public.kb_message_attachments
  using (public.kb_can_read_message_attachments(message_id));

alter policy kb_message_attachments_update_reader on public.kb_message_attachments
  using (public.kb_can_read_message_attachments(message_id))
  with check (public.kb_can_read_message_attachments(message_id));

-- The app's row of a new attachment may carry its public address, which the server replaces with
-- its own, and a recording's transcript, null until someone asks for it.
grant insert (public_url, transcript) on public.kb_message_attachments to authenticated;

-- An attachment row names a file of the caller's own live message, under that message's folder.
-- Any other path is answered as a file that is not there, whether or not someone else's file
-- exists at it. The stored object must exist; its type and size are the ones recorded, the
-- channel is the message's and the public address is the server's.
create or replace function public.kb_fill_message_attachment() returns trigger
  language plpgsql security definer set search_path = ''
  as $$
declare
  stored jsonb;
  channel uuid;
begin
  select m.channel_id into channel from public.kb_messages m where m.id = new.message_id;
  if auth.role() = 'authenticated' and (
    not public.kb_is_own_live_message(new.message_id)
    or new.storage_path is distinct from channel::text || '/' || new.message_id::text || '/' || new.file_name
  ) then
    stored := null;
  else
    select o.metadata into stored from storage.objects o
    where o.bucket_id = 'message-attachments' and o.name = new.storage_path;
  end if;
  if stored is null then
    raise exception 'The attachment''s file was not found in storage' using errcode = 'P0001';
  end if;
  new.channel_id := channel;
  new.file_type := coalesce(stored ->> 'mimetype', new.file_type);
  new.file_size := coalesce((stored ->> 'size')::bigint, new.file_size);
  new.public_url := coalesce((select base_url from storage.public_address), '')
    || '/storage/v1/object/public/message-attachments/' || new.storage_path;
  return new;
end
$$;

revoke execute on function public.kb_fill_message_attachment() from public, anon, authenticated, service_role;

-- A client-chosen message id that belongs to a message the caller cannot read is refused as a
-- write the rules forbid, not as a taken key.
create function public.kb_refuse_foreign_message_id() returns trigger
  language plpgsql security definer set search_path = ''
  as $$
begin
  if auth.role() = 'authenticated' and exists (
    select 1 from public.kb_messages m where m.id = new.id and not public.kb_can_read_channel(m.channel_id)
  ) then
    raise exception 'new row violates row-level security policy for table "kb_messages"' using errcode = '42501';
  end if;
  return new;
end
$$;

create trigger kb_refuse_foreign_message_id
  before insert on public.kb_messages
  for each row execute function public.kb_refuse_foreign_message_id();

revoke execute on function public.kb_refuse_foreign_message_id() from public, anon, authenticated, service_role;
