-- Presence: one row per person saying whether their client is online, what they work on (the task of
-- their running timer) and when it last wrote. Each person writes only their own row, in a workspace
-- they belong to; the time of every write is the server's. Co-members of a workspace read each
-- other's rows, nobody else.

create table public.kb_user_presence (
  user_id uuid primary key default auth.uid() references public.kb_profiles (id) on delete cascade,
  -- The workspace the person had open at the last write.
  workspace_id uuid not null references public.kb_workspaces (id) on delete cascade,
  is_online boolean not null default false,
  current_task_id uuid references public.kb_tasks (id) on delete set null,
  last_seen_at timestamptz not null default now()
);
create index kb_user_presence_workspace_idx on public.kb_user_presence (workspace_id);
create index kb_user_presence_task_idx on public.kb_user_presence (current_task_id);

revoke all on public.kb_user_presence from anon, authenticated;
grant all on public.kb_user_presence to service_role;
grant select on public.kb_user_presence to authenticated;
-- The app writes by upsert on user_id, which sets the conflict column too; the rules keep it the
-- caller's own.
grant insert (user_id, workspace_id, is_online, current_task_id, last_seen_at)
  on public.kb_user_presence to authenticated;
grant update (user_id, workspace_id, is_online, current_task_id, last_seen_at)
  on public.kb_user_presence to authenticated;

alter table public.kb_user_presence enable row level security;

create policy kb_user_presence_select_peer on public.kb_user_presence
  for select to authenticated
  using (user_id = (select auth.uid()) or user_id in (select public.kb_workspace_peer_ids()));

create policy kb_user_presence_insert_own on public.kb_user_presence
  for insert to authenticated
  with check (user_id = (select auth.uid()) and workspace_id in (select public.kb_my_workspace_ids()));

create policy kb_user_presence_update_own on public.kb_user_presence
  for update to authenticated
  using (user_id = (select auth.uid()))
  with check (user_id = (select auth.uid()));

-- Staleness is judged against this time, so it comes from the server's clock whatever the client sent.
-- A move to another workspace must be to one of the person's own; going offline in a workspace the
-- person has since left still works.
create function public.kb_stamp_presence() returns trigger
  language plpgsql set search_path = ''
  as $$
begin
  if tg_op = 'UPDATE' and new.workspace_id is distinct from old.workspace_id
    and auth.role() = 'authenticated' and not public.kb_is_workspace_member(new.workspace_id) then
    raise exception 'You are not a member of this workspace' using errcode = '42501';
  end if;
  new.last_seen_at := now();
  return new;
end
$$;

create trigger kb_stamp_presence
  before insert or update on public.kb_user_presence
  for each row execute function public.kb_stamp_presence();

revoke execute on function public.kb_stamp_presence() from public, anon, authenticated, service_role;

select realtime.publish_table('public.kb_user_presence');
