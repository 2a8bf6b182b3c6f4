-- Each user's public record, created with the account.
create table public.kb_profiles (
  id uuid primary key references auth.users (id) on delete cascade,
  username text unique,
  full_name text,
  avatar_url text,
  language text check (language in ('en', 'fr', 'ar')),
  preferences jsonb not null default '{}'::jsonb,
  is_super_admin boolean not null default false,
  last_workspace_id uuid,
  created_at timestamptz not null default now(),
  updated_at timestamptz not null default now()
);

alter table public.kb_profiles enable row level security;

-- Rows are created by the trigger below and removed with the account; users change only their own
-- row, and never its id or the administrator flag.
revoke all on public.kb_profiles from anon, authenticated;
grant select on public.kb_profiles to authenticated;
grant update (username, full_name, avatar_url, language, preferences, last_workspace_id, updated_at)
  on public.kb_profiles to authenticated;
grant all on public.kb_profiles to service_role;

-- Permissive policies add up: the workspace tables bring their own select policy for the profiles
-- of people who share a workspace, next to this one.
create policy kb_profiles_select_own on public.kb_profiles
  for select to authenticated
  using (id = (select auth.uid()));

create policy kb_profiles_update_own on public.kb_profiles
  for update to authenticated
  using (id = (select auth.uid()))
  with check (id = (select auth.uid()));

create function public.kb_create_profile_for_user() returns trigger
  language plpgsql security definer set search_path = ''
  as $$
begin
  insert into public.kb_profiles (id, full_name, avatar_url)
  values (
    new.id,
    coalesce(new.raw_user_meta_data ->> 'full_name', new.raw_user_meta_data ->> 'name'),
    coalesce(new.raw_user_meta_data ->> 'avatar_url', new.raw_user_meta_data ->> 'picture')
  );
  return new;
end
$$;
revoke execute on function public.kb_create_profile_for_user() from public, anon, authenticated, service_role;

create trigger kb_create_profile_for_user
  after insert on auth.users
  for each row execute function public.kb_create_profile_for_user();
