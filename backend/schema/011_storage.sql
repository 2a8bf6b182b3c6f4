-- File storage: buckets and the objects in them. The bytes live in the data folder; a row holds
-- the object's key, owner and metadata (content type, size, cache lifetime, stored version).
create schema if not exists storage;

create table storage.buckets (
  id text primary key,
  name text not null unique,
  public boolean not null default false,
  -- Bytes; null means the server-wide limit.
  file_size_limit bigint check (file_size_limit is null or file_size_limit > 0),
  -- Content types, "image/*" style wildcards allowed; null means any.
  allowed_mime_types text[],
  owner uuid,
  created_at timestamptz not null default now(),
  updated_at timestamptz not null default now()
);

create table storage.objects (
  id uuid primary key default gen_random_uuid(),
  bucket_id text not null references storage.buckets (id),
  name text not null,
  owner uuid,
  metadata jsonb not null default '{}'::jsonb,
  created_at timestamptz not null default now(),
  updated_at timestamptz not null default now(),
  last_accessed_at timestamptz not null default now(),
  unique (bucket_id, name)
);

create index objects_bucket_name_pattern_idx on storage.objects (bucket_id, name text_pattern_ops);

-- Path helpers for policies: foldername('a/b/c.png') = {a,b}, filename = 'c.png', extension = 'png'.
create function storage.foldername(name text) returns text[]
language sql immutable
as $$ select (string_to_array(name, '/'))[1:array_length(string_to_array(name, '/'), 1) - 1] $$;

create function storage.filename(name text) returns text
language sql immutable
as $$ select (string_to_array(name, '/'))[array_length(string_to_array(name, '/'), 1)] $$;

create function storage.extension(name text) returns text
language sql immutable
as $$ select case when storage.filename(name) like '%.%' then regexp_replace(storage.filename(name), '^.*\.', '') else '' end $$;

grant usage on schema storage to anon, authenticated, service_role;
grant select on storage.buckets to anon, authenticated, service_role;
grant select, insert, update, delete on storage.objects to anon, authenticated, service_role;
grant execute on function storage.foldername(text), storage.filename(text), storage.extension(text)
  to anon, authenticated, service_role;

alter table storage.buckets enable row level security;
alter table storage.objects enable row level security;

create policy "buckets are visible" on storage.buckets for select using (true);

-- Public buckets are read through their public addresses, which bypass these rules. The rules
-- below decide listing, signed-in downloads, replacing and removing: names in chat attachments
-- must not be listable by anyone holding the publishable key.

-- Profile pictures: "<user id>/..." only by that user.
create policy "users read their own avatar folder" on storage.objects for select to authenticated
  using (bucket_id = 'avatars' and (storage.foldername(name))[1] = auth.uid()::text);
create policy "users write their own avatar folder" on storage.objects for insert to authenticated
  with check (bucket_id = 'avatars' and (storage.foldername(name))[1] = auth.uid()::text);
create policy "users update their own avatar folder" on storage.objects for update to authenticated
  using (bucket_id = 'avatars' and (storage.foldername(name))[1] = auth.uid()::text)
  with check (bucket_id = 'avatars' and (storage.foldername(name))[1] = auth.uid()::text);
create policy "users remove from their own avatar folder" on storage.objects for delete to authenticated
  using (bucket_id = 'avatars' and (storage.foldername(name))[1] = auth.uid()::text);

-- Workspace logos ("avatars/workspace-logos/<workspace id>/...", owners and admins) and chat
-- attachments ("message-attachments/<channel id>/...", channel members) get their write policies in
-- the migrations that create the workspace and chat tables. "kb_releases" has no write policy:
-- only the service key (which bypasses row rules) publishes releases.

insert into storage.buckets (id, name, public) values
  ('avatars', 'avatars', true),
  ('message-attachments', 'message-attachments', true),
  ('kb_releases', 'kb_releases', true);
