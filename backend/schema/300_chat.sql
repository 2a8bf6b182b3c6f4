-- Team chat: the channels completed for tasks and conversations, their messages and attachments.
-- Conversations ("dm", "group_dm") belong to no workspace and are read by their members only;
-- they are opened through procedures, so that one pair of people has one direct conversation and a
-- task one channel, also when both sides open it at the same moment.

-- Channels --------------------------------------------------------------------------------------

alter table public.kb_channels
  add column task_id uuid references public.kb_tasks (id) on delete cascade,
  -- "<smaller user id>:<larger user id>" of a direct conversation, written by its procedure only.
  add column dm_pair text unique,
  add constraint kb_channels_task_unique unique (task_id),
  add constraint kb_channels_kind check (
    case
      when channel_type is null then
        (workspace_id is null) <> (flow_id is null) and (task_id is null or flow_id is not null) and dm_pair is null
      else workspace_id is null and flow_id is null and task_id is null and is_private
    end
  ),
  add constraint kb_channels_dm_pair check ((dm_pair is not null) = (channel_type is not distinct from 'dm'));

create index kb_channels_type_updated_idx on public.kb_channels (channel_type, updated_at desc)
  where channel_type is not null;

grant insert (task_id) on public.kb_channels to authenticated;

-- One read rule for channels and everything hanging off them: workspace channels need the
-- workspace, flow and task channels the flow, and private channels and conversations a membership
-- (or being their creator in the moment before the creator's own membership row exists).
create or replace function public.kb_can_read_channel(ch uuid) returns boolean
  language sql stable security definer set search_path = ''
  as $$
    select exists (
      select 1 from public.kb_channels c
      where c.id = ch
        and case
          when c.workspace_id is not null then public.kb_is_workspace_member(c.workspace_id)
          when c.flow_id is not null then public.kb_flow_role(c.flow_id) is not null
          else true
        end
        and (
          (c.channel_type is null and not c.is_private)
          or exists (select 1 from public.kb_channel_members m where m.channel_id = c.id and m.user_id = (select auth.uid()))
          or (c.created_by = (select auth.uid()) and not public.kb_channel_has_members(c.id))
        )
    )
  $$;

-- Joining oneself: open workspace and flow channels one can read, or a channel one created.
create or replace function public.kb_can_join_channel(ch uuid) returns boolean
  language sql stable security definer set search_path = ''
  as $$
    select exists (
      select 1 from public.kb_channels c
      where c.id = ch
        and case
          when c.workspace_id is not null then public.kb_is_workspace_member(c.workspace_id)
          when c.flow_id is not null then public.kb_flow_role(c.flow_id) is not null
          else true
        end
        and ((c.channel_type is null and not c.is_private) or c.created_by = (select auth.uid()))
    )
  $$;

drop policy kb_channels_select on public.kb_channels;
drop policy kb_channels_select_flow_member on public.kb_channels;

create policy kb_channels_select_reader on public.kb_channels
  for select to authenticated
  using (
    case
      when workspace_id is not null then workspace_id in (select public.kb_my_workspace_ids())
      when flow_id is not null then flow_id in (select public.kb_my_flow_ids())
      else true
    end
    and (
      (channel_type is null and not is_private)
      or id in (select public.kb_my_channel_ids())
      or (created_by = (select auth.uid()) and not public.kb_channel_has_members(id))
    )
  );

-- A task channel names the task's own flow.
create policy kb_channels_insert_task_of_flow on public.kb_channels
  as restrictive for insert to authenticated
  with check (task_id is null or public.kb_task_flow_id(task_id) = flow_id);

-- The creator is a member from the start, in the same transaction as the channel.
create function public.kb_add_channel_creator() returns trigger
  language plpgsql security definer set search_path = ''
  as $$
begin
  if new.created_by is not null then
    insert into public.kb_channel_members (channel_id, user_id) values (new.id, new.created_by)
    on conflict (channel_id, user_id) do nothing;
  end if;
  return null;
end
$$;

create trigger kb_add_channel_creator
  after insert on public.kb_channels
  for each row execute function public.kb_add_channel_creator();

-- Joining a channel one is already in changes nothing, so a client that adds the creator after
-- the trigger did succeeds instead of failing on the unique rule.
create function public.kb_skip_existing_channel_member() returns trigger
  language plpgsql security definer set search_path = ''
  as $$
begin
  if exists (select 1 from public.kb_channel_members where channel_id = new.channel_id and user_id = new.user_id) then
    return null;
  end if;
  return new;
end
$$;

create trigger kb_skip_existing_channel_member
  before insert on public.kb_channel_members
  for each row execute function public.kb_skip_existing_channel_member();

create trigger kb_channels_set_updated_at
  before update of name, description, is_private, is_archived on public.kb_channels
  for each row execute function public.kb_set_updated_at();

revoke execute on function public.kb_add_channel_creator(), public.kb_skip_existing_channel_member()
  from public, anon, authenticated, service_role;

-- Messages --------------------------------------------------------------------------------------

create table public.kb_messages (
  id uuid primary key default gen_random_uuid(),
  channel_id uuid not null references public.kb_channels (id) on delete cascade,
  user_id uuid default auth.uid() references public.kb_profiles (id) on delete set null,
  content text not null default '' check (char_length(content) <= 20000),
  -- Threads are one level deep: a reply names a top-level message of the same channel.
  parent_message_id uuid references public.kb_messages (id) on delete cascade,
  message_type text not null default 'user' check (message_type in ('user', 'system')),
  -- The clock, not the transaction start, so messages written in one transaction keep their order.
  created_at timestamptz not null default clock_timestamp(),
  updated_at timestamptz,
  deleted_at timestamptz
);

-- Pages of a channel's top-level messages, newest first by (time, id); a thread in time order;
-- the message count of a task channel; an author's messages.
create index kb_messages_channel_page_idx on public.kb_messages (channel_id, created_at desc, id desc)
  where parent_message_id is null and deleted_at is null;
create index kb_messages_channel_idx on public.kb_messages (channel_id);
create index kb_messages_thread_idx on public.kb_messages (parent_message_id, created_at)
  where parent_message_id is not null;
create index kb_messages_user_idx on public.kb_messages (user_id);

revoke all on public.kb_messages from anon, authenticated;
grant all on public.kb_messages to service_role;
grant select on public.kb_messages to authenticated;
grant insert (id, channel_id, user_id, content, parent_message_id, message_type) on public.kb_messages to authenticated;
grant update (content, deleted_at) on public.kb_messages to authenticated;

create function public.kb_channel_is_archived(ch uuid) returns boolean
  language sql stable security definer set search_path = ''
  as $$ select coalesce((select is_archived from public.kb_channels where id = ch), false) $$;

revoke execute on function public.kb_channel_is_archived(uuid) from public, anon;
grant execute on function public.kb_channel_is_archived(uuid) to authenticated, service_role;

alter table public.kb_messages enable row level security;

create policy kb_messages_select_reader on public.kb_messages
  for select to authenticated
  using (public.kb_can_read_channel(channel_id));

-- People post as themselves, where they may read, never a "system" notice, never into an archived channel.
create policy kb_messages_insert_reader on public.kb_messages
  for insert to authenticated
  with check (
    user_id = (select auth.uid())
    and message_type = 'user'
    and public.kb_can_read_channel(channel_id)
    and not public.kb_channel_is_archived(channel_id)
  );

-- Only the author edits or deletes (softly) their own message, and a deleted one stays deleted.
create policy kb_messages_update_author on public.kb_messages
  for update to authenticated
  using (user_id = (select auth.uid()) and message_type = 'user' and deleted_at is null)
  with check (user_id = (select auth.uid()) and message_type = 'user');

-- Times are the server's: an edit stamps updated_at, a delete its own deleted_at.
create function public.kb_stamp_message_change() returns trigger
  language plpgsql set search_path = ''
  as $$
begin
  if new.deleted_at is not null and old.deleted_at is null then
    new.deleted_at := now();
  elsif new.content is distinct from old.content then
    new.updated_at := now();
  end if;
  return new;
end
$$;

create trigger kb_stamp_message_change
  before update on public.kb_messages
  for each row execute function public.kb_stamp_message_change();

-- A reply's parent is a top-level message of the same channel.
create function public.kb_check_message_parent() returns trigger
  language plpgsql security definer set search_path = ''
  as $$
begin
  if new.parent_message_id is not null and not exists (
    select 1 from public.kb_messages p
    where p.id = new.parent_message_id and p.channel_id = new.channel_id and p.parent_message_id is null
  ) then
    raise exception 'A reply must answer a top-level message of the same channel' using errcode = 'P0001';
  end if;
  return new;
end
$$;

create trigger kb_check_message_parent
  before insert on public.kb_messages
  for each row execute function public.kb_check_message_parent();

-- Conversations are listed by their latest activity.
create function public.kb_touch_conversation() returns trigger
  language plpgsql security definer set search_path = ''
  as $$
begin
  update public.kb_channels set updated_at = now() where id = new.channel_id and channel_type is not null;
  return null;
end
$$;

create trigger kb_touch_conversation
  after insert on public.kb_messages
  for each row execute function public.kb_touch_conversation();

revoke execute on function public.kb_stamp_message_change(), public.kb_check_message_parent(), public.kb_touch_conversation()
  from public, anon, authenticated, service_role;

-- The usernames a text mentions: "@" at the start or after white space, so "bob@example.com"
-- mentions nobody. The web app's parser follows the same rule.
create function public.kb_message_mentions(p_content text) returns text[]
  language sql immutable set search_path = ''
  as $$
    select coalesce(array_agg(distinct m[1]), '{}')
    from regexp_matches(coalesce(p_content, ''), '(?:^|\s)@([A-Za-z0-9_]+)', 'g') as m
  $$;

-- Attachments -----------------------------------------------------------------------------------

-- The address the backend is reached at, written by the backend when it starts; public addresses
-- of stored objects are built from it by the server, never taken from a client.
create table storage.public_address (
  id boolean primary key default true check (id),
  base_url text not null
);
revoke all on storage.public_address from public, anon, authenticated;

create table public.kb_message_attachments (
  id uuid primary key default gen_random_uuid(),
  message_id uuid not null references public.kb_messages (id) on delete cascade,
  -- "<channel id>/<message id>/<file name>" in the bucket message-attachments.
  storage_path text not null unique,
  public_url text not null default '',
  file_name text not null check (file_name ~ '^[A-Za-z0-9][A-Za-z0-9._-]{0,199}$'),
  file_type text not null,
  file_size bigint not null check (file_size between 0 and 10485760),
  width integer check (width >= 0),
  height integer check (height >= 0),
  transcript text check (char_length(transcript) <= 20000),
  created_at timestamptz not null default now()
);
create index kb_message_attachments_message_idx on public.kb_message_attachments (message_id);

revoke all on public.kb_message_attachments from anon, authenticated;
grant all on public.kb_message_attachments to service_role;
grant select on public.kb_message_attachments to authenticated;
grant insert (message_id, storage_path, file_name, file_type, file_size, width, height)
  on public.kb_message_attachments to authenticated;
grant update (transcript) on public.kb_message_attachments to authenticated;

create function public.kb_message_channel_id(p_message_id uuid) returns uuid
  language sql stable security definer set search_path = ''
  as $$ select channel_id from public.kb_messages where id = p_message_id $$;

-- The author of a live message of a channel they may read.
create function public.kb_is_own_live_message(p_message_id uuid) returns boolean
  language sql stable security definer set search_path = ''
  as $$
    select exists (
      select 1 from public.kb_messages m
      where m.id = p_message_id and m.user_id = (select auth.uid()) and m.deleted_at is null
        and public.kb_can_read_channel(m.channel_id)
    )
  $$;

revoke execute on function public.kb_message_channel_id(uuid), public.kb_is_own_live_message(uuid) from public, anon;
grant execute on function public.kb_message_channel_id(uuid), public.kb_is_own_live_message(uuid)
  to authenticated, service_role;

alter table public.kb_message_attachments enable row level security;

create policy kb_message_attachments_select_reader on public.kb_message_attachments
  for select to authenticated
  using (public.kb_can_read_channel(public.kb_message_channel_id(message_id)));

create policy kb_message_attachments_insert_author on public.kb_message_attachments
  for insert to authenticated
  with check (
    public.kb_is_own_live_message(message_id)
    and storage_path = public.kb_message_channel_id(message_id)::text || '/' || message_id::text || '/' || file_name
  );

-- A transcript is written by whoever reads the voice message.
create policy kb_message_attachments_update_reader on public.kb_message_attachments
  for update to authenticated
  using (public.kb_can_read_channel(public.kb_message_channel_id(message_id)))
  with check (public.kb_can_read_channel(public.kb_message_channel_id(message_id)));

-- The stored object must exist; its type and size are the ones recorded, and the public address
-- is the server's.
create function public.kb_fill_message_attachment() returns trigger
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
  new.file_type := coalesce(stored ->> 'mimetype', new.file_type);
  new.file_size := coalesce((stored ->> 'size')::bigint, new.file_size);
  new.public_url := coalesce((select base_url from storage.public_address), '')
    || '/storage/v1/object/public/message-attachments/' || new.storage_path;
  return new;
end
$$;

create trigger kb_fill_message_attachment
  before insert on public.kb_message_attachments
  for each row execute function public.kb_fill_message_attachment();

-- Files of deleted messages leave the bucket. The object rows go at once, so they stop being
-- served; their bytes are queued for the backend, which removes the stored files.
create table storage.blob_removals (
  version text primary key,
  queued_at timestamptz not null default now()
);
revoke all on storage.blob_removals from public, anon, authenticated;

create function storage.remove_objects(p_bucket text, p_names text[]) returns void
  language plpgsql security definer set search_path = ''
  as $$
begin
  with gone as (
    delete from storage.objects where bucket_id = p_bucket and name = any (p_names) returning metadata ->> 'version' as version
  )
  insert into storage.blob_removals (version) select version from gone where version is not null
  on conflict do nothing;
  if found then
    perform pg_notify('storage_blob_removals', '');
  end if;
end
$$;
revoke execute on function storage.remove_objects(text, text[]) from public, anon, authenticated;

create function public.kb_remove_deleted_message_files() returns trigger
  language plpgsql security definer set search_path = ''
  as $$
begin
  perform storage.remove_objects(
    'message-attachments',
    array(select a.storage_path from public.kb_message_attachments a where a.message_id = new.id)
  );
  return null;
end
$$;

create trigger kb_remove_deleted_message_files
  after update of deleted_at on public.kb_messages
  for each row when (new.deleted_at is not null and old.deleted_at is null)
  execute function public.kb_remove_deleted_message_files();

create function public.kb_remove_attachment_files() returns trigger
  language plpgsql security definer set search_path = ''
  as $$
begin
  perform storage.remove_objects('message-attachments', array(select storage_path from gone));
  return null;
end
$$;

create trigger kb_remove_attachment_files
  after delete on public.kb_message_attachments
  referencing old table as gone
  for each statement execute function public.kb_remove_attachment_files();

revoke execute on function public.kb_fill_message_attachment(), public.kb_remove_deleted_message_files(),
  public.kb_remove_attachment_files()
  from public, anon, authenticated, service_role;

-- The bucket takes the pictures and recordings the composer sends, up to 10 MB each, and is
-- written by authors under "<channel id>/<message id>/" of their own live message.
update storage.buckets
set file_size_limit = 10485760,
  allowed_mime_types = array[
    'image/webp', 'image/png', 'image/jpeg', 'image/gif',
    'audio/webm', 'audio/mp4', 'audio/mpeg', 'audio/mp3', 'audio/wav', 'audio/ogg'
  ]
where id = 'message-attachments';

create function public.kb_can_write_attachment_object(p_name text) returns boolean
  language sql stable security definer set search_path = ''
  as $$
    select exists (
      select 1 from public.kb_messages m
      where array_length(string_to_array(p_name, '/'), 1) = 3
        and m.channel_id::text = split_part(p_name, '/', 1)
        and m.id::text = split_part(p_name, '/', 2)
        and split_part(p_name, '/', 3) ~ '^[A-Za-z0-9][A-Za-z0-9._-]{0,199}$'
        and m.user_id = (select auth.uid())
        and m.deleted_at is null
        and public.kb_can_read_channel(m.channel_id)
    )
  $$;

create function public.kb_can_read_attachment_folder(p_folder text) returns boolean
  language sql stable security definer set search_path = ''
  as $$
    select exists (select 1 from public.kb_channels c where c.id::text = p_folder and public.kb_can_read_channel(c.id))
  $$;

revoke execute on function public.kb_can_write_attachment_object(text), public.kb_can_read_attachment_folder(text)
  from public, anon;
grant execute on function public.kb_can_write_attachment_object(text), public.kb_can_read_attachment_folder(text)
  to authenticated, service_role;

create policy "channel readers list message attachments" on storage.objects for select to authenticated
  using (bucket_id = 'message-attachments' and public.kb_can_read_attachment_folder((storage.foldername(name))[1]));
create policy "authors upload to their own message" on storage.objects for insert to authenticated
  with check (bucket_id = 'message-attachments' and public.kb_can_write_attachment_object(name));
create policy "authors remove from their own message" on storage.objects for delete to authenticated
  using (bucket_id = 'message-attachments' and public.kb_can_write_attachment_object(name));

-- Procedures ------------------------------------------------------------------------------------

-- Who may archive a channel: its creator, or an owner or admin of its flow.
create function public.kb_can_manage_channel(p_channel_id uuid) returns boolean
  language sql stable security definer set search_path = ''
  as $$
    select exists (
      select 1 from public.kb_channels c
      where c.id = p_channel_id
        and public.kb_can_read_channel(c.id)
        and (
          c.created_by = (select auth.uid())
          or (c.flow_id is not null and public.kb_flow_role(c.flow_id) in ('owner', 'admin'))
        )
    )
  $$;

revoke execute on function public.kb_can_manage_channel(uuid) from public, anon;
grant execute on function public.kb_can_manage_channel(uuid) to authenticated, service_role;

-- Archives or unarchives a channel and writes its notice, named after the caller, in one transaction.
create function public.kb_set_channel_archived(p_channel_id uuid, p_archived boolean) returns public.kb_channels
  language plpgsql security definer set search_path = ''
  as $$
declare
  caller uuid := (select auth.uid());
  who text;
  result public.kb_channels;
begin
  perform 1 from public.kb_channels where id = p_channel_id for update;
  if caller is null or p_archived is null or not public.kb_can_manage_channel(p_channel_id) then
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

-- Opens the caller's direct conversation with another person who shares a workspace with them,
-- making it when there is none; both are members afterwards. The unique pair makes a second
-- open at the same moment find the first.
create function public.kb_open_direct_message(p_other_user_id uuid) returns public.kb_channels
  language plpgsql security definer set search_path = ''
  as $$
declare
  caller uuid := (select auth.uid());
  pair text;
  result public.kb_channels;
begin
  if caller is null then
    raise exception 'User must be authenticated' using errcode = '42501';
  end if;
  if p_other_user_id is null or p_other_user_id = caller then
    raise exception 'Cannot create DM with yourself' using errcode = 'P0001';
  end if;
  if p_other_user_id not in (select public.kb_workspace_peer_ids()) then
    raise exception 'You can only message people who share a workspace with you' using errcode = '42501';
  end if;
  pair := least(caller, p_other_user_id)::text || ':' || greatest(caller, p_other_user_id)::text;
  insert into public.kb_channels (name, channel_type, is_private, created_by, dm_pair)
  values ('dm-' || caller::text || '-' || p_other_user_id::text, 'dm', true, caller, pair)
  on conflict (dm_pair) do nothing;
  select * into result from public.kb_channels where dm_pair = pair;
  insert into public.kb_channel_members (channel_id, user_id)
  values (result.id, caller), (result.id, p_other_user_id)
  on conflict (channel_id, user_id) do nothing;
  return result;
end
$$;

-- Opens the conversation of exactly the caller and the given people, making it when there is none.
-- Opens of the same set wait for each other, so they find one conversation.
create function public.kb_open_group_conversation(p_user_ids uuid[], p_name text default null)
  returns public.kb_channels
  language plpgsql security definer set search_path = ''
  as $$
declare
  caller uuid := (select auth.uid());
  others uuid[];
  members uuid[];
  result public.kb_channels;
begin
  if caller is null then
    raise exception 'User must be authenticated' using errcode = '42501';
  end if;
  if caller = any (coalesce(p_user_ids, '{}')) then
    raise exception 'Cannot include yourself in the user list' using errcode = 'P0001';
  end if;
  select coalesce(array_agg(distinct u), '{}') into others from unnest(coalesce(p_user_ids, '{}')) u where u is not null;
  if cardinality(others) < 2 then
    raise exception 'Group DM requires at least 2 other users' using errcode = 'P0001';
  end if;
  if exists (select 1 from unnest(others) u where u not in (select public.kb_workspace_peer_ids())) then
    raise exception 'You can only message people who share a workspace with you' using errcode = '42501';
  end if;
  select array_agg(u order by u) into members from unnest(others || caller) u;
  perform pg_advisory_xact_lock(hashtextextended('kb_group_conversation:' || array_to_string(members, ','), 0));
  select c.* into result
  from public.kb_channels c
  where c.channel_type = 'group_dm'
    and (select array_agg(m.user_id order by m.user_id) from public.kb_channel_members m where m.channel_id = c.id) = members
  order by c.created_at
  limit 1;
  if found then
    return result;
  end if;
  insert into public.kb_channels (name, channel_type, is_private, created_by)
  values (coalesce(nullif(btrim(p_name), ''), 'Group (' || cardinality(members) || ')'), 'group_dm', true, caller)
  returning * into result;
  insert into public.kb_channel_members (channel_id, user_id)
  select result.id, u from unnest(members) u
  on conflict (channel_id, user_id) do nothing;
  return result;
end
$$;

-- Opens a task's channel, making it (with the caller as member) when the task has none yet.
create function public.kb_open_task_channel(p_task_id uuid, p_name text) returns public.kb_channels
  language plpgsql security definer set search_path = ''
  as $$
declare
  caller uuid := (select auth.uid());
  flow uuid := public.kb_task_flow_id(p_task_id);
  flow_role text := public.kb_task_flow_role(p_task_id);
  result public.kb_channels;
begin
  if caller is null or flow is null or flow_role is null then
    raise exception 'Task not found or access denied' using errcode = '42501';
  end if;
  select * into result from public.kb_channels where task_id = p_task_id;
  if found then
    return result;
  end if;
  if flow_role = 'viewer' then
    raise exception 'Viewers cannot start a task channel' using errcode = '42501';
  end if;
  insert into public.kb_channels (name, flow_id, task_id, is_private, created_by)
  values (coalesce(nullif(btrim(p_name), ''), 'task'), flow, p_task_id, false, caller)
  on conflict (task_id) do nothing;
  select * into result from public.kb_channels where task_id = p_task_id;
  return result;
end
$$;

revoke execute on function
  public.kb_set_channel_archived(uuid, boolean), public.kb_open_direct_message(uuid),
  public.kb_open_group_conversation(uuid[], text), public.kb_open_task_channel(uuid, text)
  from public, anon;
grant execute on function
  public.kb_set_channel_archived(uuid, boolean), public.kb_open_direct_message(uuid),
  public.kb_open_group_conversation(uuid[], text), public.kb_open_task_channel(uuid, text)
  to authenticated, service_role;

-- Realtime --------------------------------------------------------------------------------------

select realtime.publish_table('public.kb_messages');
select realtime.publish_table('public.kb_channels');
select realtime.publish_table('public.kb_channel_members');
