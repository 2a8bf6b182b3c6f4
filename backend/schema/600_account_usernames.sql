-- Usernames follow the account page's rule (three or more letters, digits or underscores) and are
-- one person's regardless of letter case, so "@Ada" and "@ada" never name two people. Names that
-- broke the rule could not be mentioned nor saved again; they and later case-twins are let go.
update public.kb_profiles set username = null where username !~ '^[A-Za-z0-9_]{3,}$';
update public.kb_profiles p set username = null
where exists (
  select 1 from public.kb_profiles q
  where lower(q.username) = lower(p.username) and (q.created_at, q.id) < (p.created_at, p.id)
);

alter table public.kb_profiles drop constraint kb_profiles_username_key;
alter table public.kb_profiles
  add constraint kb_profiles_username_rule check (username ~ '^[A-Za-z0-9_]{3,}$');
-- A taken name still answers 23505, which the account page tells as "already taken".
create unique index kb_profiles_username_lower_key on public.kb_profiles (lower(username));

-- Mentions name people the same way: "@Ada" reaches ada.
create or replace function public.kb_notify_message() returns trigger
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

  names := array(select lower(n) from unnest(public.kb_message_mentions(new.content)) n);
  if cardinality(names) = 0 then
    return null;
  end if;
  everyone := 'channel' = any (public.kb_message_mentions(new.content));
  insert into public.kb_notifications (user_id, actor_id, workspace_id, type, title, body, channel_id, message_id)
  select p.id, new.user_id,
    coalesce(ch.workspace_id, (select f.workspace_id from public.kb_flows f where f.id = ch.flow_id)),
    'mention',
    public.kb_notification_title(
      p.language, case when lower(p.username) = any (names) then 'mention' else 'channel' end, author, '#' || ch.name
    ),
    body, ch.id, new.id
  from public.kb_channel_reader_ids(ch.id) reader
  join public.kb_profiles p on p.id = reader
  where reader is distinct from new.user_id
    and (everyone or lower(p.username) = any (names));
  return null;
end
$$;
