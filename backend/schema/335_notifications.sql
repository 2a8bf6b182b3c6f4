-- Notifications: a row for a person when someone mentions them where they may read, writes to a
-- conversation of theirs or assigns them a task. Rows are written here by triggers only, in the
-- transaction of the change they tell about; people read, mark and delete their own.

create table public.kb_notifications (
  id uuid primary key default gen_random_uuid(),
  user_id uuid not null references public.kb_profiles (id) on delete cascade,
  actor_id uuid constraint kb_notifications_actor_id_fkey references public.kb_profiles (id) on delete set null,
  -- The workspace the row leads into: the channel's or the task's; none for a conversation.
  workspace_id uuid references public.kb_workspaces (id) on delete cascade,
  type text not null check (type in ('mention', 'dm', 'task_assigned')),
  title text not null check (char_length(title) between 1 and 200),
  body text check (char_length(body) between 1 and 140),
  channel_id uuid references public.kb_channels (id) on delete cascade,
  message_id uuid references public.kb_messages (id) on delete cascade,
  task_id uuid references public.kb_tasks (id) on delete cascade,
  flow_id uuid references public.kb_flows (id) on delete cascade,
  is_read boolean not null default false,
  read_at timestamptz,
  created_at timestamptz not null default clock_timestamp()
);

-- A person's newest rows, their unread counts, and the cascades.
create index kb_notifications_user_created_idx on public.kb_notifications (user_id, created_at desc);
create index kb_notifications_user_unread_idx on public.kb_notifications (user_id, type) where not is_read;
create index kb_notifications_message_idx on public.kb_notifications (message_id);
create index kb_notifications_channel_idx on public.kb_notifications (channel_id);
create index kb_notifications_task_idx on public.kb_notifications (task_id);

revoke all on public.kb_notifications from anon, authenticated;
grant all on public.kb_notifications to service_role;
grant select, delete on public.kb_notifications to authenticated;
grant update (is_read, read_at) on public.kb_notifications to authenticated;

alter table public.kb_notifications enable row level security;

create policy kb_notifications_select_own on public.kb_notifications
  for select to authenticated
  using (user_id = (select auth.uid()));

create policy kb_notifications_update_own on public.kb_notifications
  for update to authenticated
  using (user_id = (select auth.uid()))
  with check (user_id = (select auth.uid()));

create policy kb_notifications_delete_own on public.kb_notifications
  for delete to authenticated
  using (user_id = (select auth.uid()));

-- The time a row was read is the server's; a row marked unread again has none.
create function public.kb_stamp_notification_read() returns trigger
  language plpgsql set search_path = ''
  as $$
begin
  if not new.is_read then
    new.read_at := null;
  elsif not old.is_read then
    new.read_at := now();
  else
    new.read_at := old.read_at;
  end if;
  return new;
end
$$;

create trigger kb_stamp_notification_read
  before update on public.kb_notifications
  for each row execute function public.kb_stamp_notification_read();

-- Texts ------------------------------------------------------------------------------------------

-- A title in the recipient's language (en, fr or ar; English when they chose none), with the
-- actor's name and the place filled in.
create function public.kb_notification_title(p_language text, p_kind text, p_actor text, p_place text)
  returns text
  language sql immutable set search_path = ''
  as $$
    select left(format(
      case coalesce(p_language, 'en')
        when 'fr' then case p_kind
          when 'mention' then '%1$s vous a mentionné dans %2$s'
          when 'channel' then '%1$s a mentionné tout le monde dans %2$s'
          when 'dm' then 'Nouveau message de %1$s'
          when 'group_dm' then 'Nouveau message de %1$s dans %2$s'
          when 'task_assigned' then '%1$s vous a assigné une tâche'
        end
        when 'ar' then case p_kind
          when 'mention' then 'أشار إليك %1$s في %2$s'
          when 'channel' then 'أشار %1$s إلى الجميع في %2$s'
          when 'dm' then 'رسالة جديدة من %1$s'
          when 'group_dm' then 'رسالة جديدة من %1$s في %2$s'
          when 'task_assigned' then 'أسند إليك %1$s مهمة'
        end
        else case p_kind
          when 'mention' then '%1$s mentioned you in %2$s'
          when 'channel' then '%1$s mentioned everyone in %2$s'
          when 'dm' then 'New message from %1$s'
          when 'group_dm' then 'New message from %1$s in %2$s'
          when 'task_assigned' then '%1$s assigned you a task'
        end
      end,
      coalesce(
        nullif(btrim(p_actor), ''),
        case coalesce(p_language, 'en') when 'fr' then 'Quelqu''un' when 'ar' then 'شخص ما' else 'Someone' end
      ),
      p_place
    ), 200)
  $$;

-- A body line: the text without its markdown marks, on one line, at most 140 characters; none
-- when nothing is left (a message of pictures or a recording only).
create function public.kb_notification_body(p_text text) returns text
  language sql immutable set search_path = ''
  as $$
    with plain as (
      select btrim(regexp_replace(
        regexp_replace(
          regexp_replace(
            regexp_replace(
              regexp_replace(
                regexp_replace(coalesce(p_text, ''), '!?\[([^\]]*)\]\([^)]*\)', '\1', 'g'),
                '^[ \t]*(#{1,6}|>+|[-*+]|```[^\n]*)[ \t]*', '', 'gn'
              ),
              '(\*\*|__|~~|`)', '', 'g'
            ),
            '(^|\s)[*_]|[*_](\s|$)', '\1\2', 'g'
          ),
          '\\([\\`*_{}\[\]()#+.!>~-])', '\1', 'g'
        ),
        '\s+', ' ', 'g'
      )) as t
    )
    select case
      when t = '' then null
      when char_length(t) > 140 then left(t, 139) || '…'
      else t
    end
    from plain
  $$;

-- Who may read a channel: kb_can_read_channel asked for each person. Open workspace and flow
-- channels are read by the workspace's members and the flow's members (who are in its workspace);
-- private channels and conversations by their members, within the channel's workspace or flow.
create function public.kb_channel_reader_ids(p_channel_id uuid) returns setof uuid
  language sql stable security definer set search_path = '' rows 50
  as $$
    select wm.user_id
    from public.kb_channels c
    join public.kb_workspace_members wm on wm.workspace_id = c.workspace_id
    where c.id = p_channel_id and c.channel_type is null and not c.is_private
    union
    select fm.user_id
    from public.kb_channels c
    join public.kb_flow_members fm on fm.flow_id = c.flow_id
    join public.kb_flows f on f.id = fm.flow_id
    join public.kb_workspace_members wm on wm.workspace_id = f.workspace_id and wm.user_id = fm.user_id
    where c.id = p_channel_id and c.channel_type is null and not c.is_private
    union
    select m.user_id
    from public.kb_channels c
    join public.kb_channel_members m on m.channel_id = c.id
    where c.id = p_channel_id
      and (c.channel_type is not null or c.is_private)
      and (c.workspace_id is null or exists (
        select 1 from public.kb_workspace_members wm where wm.workspace_id = c.workspace_id and wm.user_id = m.user_id
      ))
      and (c.flow_id is null or exists (
        select 1
        from public.kb_flow_members fm
        join public.kb_flows f on f.id = fm.flow_id
        join public.kb_workspace_members wm on wm.workspace_id = f.workspace_id and wm.user_id = fm.user_id
        where fm.flow_id = c.flow_id and fm.user_id = m.user_id
      ))
  $$;

-- Rules ------------------------------------------------------------------------------------------

-- A person's message: in a conversation every other member gets a "dm" row (a mention there adds
-- nothing, as they hear of every message); elsewhere the people it mentions who may read the
-- channel, or with "@channel" every reader, get a "mention" row. Never the author, never for a
-- notice of the system; edits write nothing.
create function public.kb_notify_message() returns trigger
  language plpgsql security definer set search_path = ''
  as $$
declare
  ch public.kb_channels;
  author text;
  names text[];
  everyone boolean;
  body text := public.kb_notification_body(new.content);
begin
  select * into ch from public.kb_channels where id = new.channel_id;
  select coalesce(nullif(btrim(p.full_name), ''), p.username) into author
  from public.kb_profiles p where p.id = new.user_id;

  if ch.channel_type is not null then
    insert into public.kb_notifications (user_id, actor_id, type, title, body, channel_id, message_id)
    select m.user_id, new.user_id, 'dm',
      public.kb_notification_title(p.language, ch.channel_type, author, ch.name),
      body, ch.id, new.id
    from public.kb_channel_members m
    join public.kb_profiles p on p.id = m.user_id
    where m.channel_id = ch.id and m.user_id is distinct from new.user_id;
    return null;
  end if;

  names := public.kb_message_mentions(new.content);
  if cardinality(names) = 0 then
    return null;
  end if;
  everyone := 'channel' = any (names);
  insert into public.kb_notifications (user_id, actor_id, workspace_id, type, title, body, channel_id, message_id)
  select p.id, new.user_id,
    coalesce(ch.workspace_id, (select f.workspace_id from public.kb_flows f where f.id = ch.flow_id)),
    'mention',
    public.kb_notification_title(
      p.language, case when p.username = any (names) then 'mention' else 'channel' end, author, '#' || ch.name
    ),
    body, ch.id, new.id
  from public.kb_channel_reader_ids(ch.id) reader
  join public.kb_profiles p on p.id = reader
  where reader is distinct from new.user_id
    and (everyone or p.username = any (names));
  return null;
end
$$;

create trigger kb_notify_message
  after insert on public.kb_messages
  for each row when (new.message_type = 'user' and new.deleted_at is null)
  execute function public.kb_notify_message();

-- A deleted message takes what it caused with it.
create function public.kb_remove_message_notifications() returns trigger
  language plpgsql security definer set search_path = ''
  as $$
begin
  delete from public.kb_notifications where message_id = new.id;
  return null;
end
$$;

create trigger kb_remove_message_notifications
  after update of deleted_at on public.kb_messages
  for each row when (new.deleted_at is not null and old.deleted_at is null)
  execute function public.kb_remove_message_notifications();

-- A person put on a task by someone else (also as the owner of a task someone else made).
-- Assigning a group tells nobody.
create function public.kb_notify_task_assignee() returns trigger
  language plpgsql security definer set search_path = ''
  as $$
declare
  actor uuid := (select auth.uid());
begin
  if actor is null or actor = new.user_id then
    return null;
  end if;
  insert into public.kb_notifications (user_id, actor_id, workspace_id, type, title, body, task_id, flow_id)
  select new.user_id, actor, f.workspace_id, 'task_assigned',
    public.kb_notification_title(
      p.language, 'task_assigned',
      (select coalesce(nullif(btrim(a.full_name), ''), a.username) from public.kb_profiles a where a.id = actor),
      null
    ),
    public.kb_notification_body(t.title), t.id, f.id
  from public.kb_tasks t
  join public.kb_columns c on c.id = t.column_id
  join public.kb_flows f on f.id = c.flow_id
  join public.kb_profiles p on p.id = new.user_id
  where t.id = new.task_id;
  return null;
end
$$;

create trigger kb_notify_task_assignee
  after insert on public.kb_task_assignees
  for each row execute function public.kb_notify_task_assignee();

revoke execute on function
  public.kb_stamp_notification_read(), public.kb_channel_reader_ids(uuid), public.kb_notify_message(),
  public.kb_remove_message_notifications(), public.kb_notify_task_assignee()
  from public, anon, authenticated, service_role;
revoke execute on function public.kb_notification_title(text, text, text, text), public.kb_notification_body(text)
  from public, anon, authenticated;

select realtime.publish_table('public.kb_notifications');
