-- Time goals: what a person means to track per day, week and month in one workspace. One row per
-- person and workspace, each period kind a column of it, written by a merge so setting one goal
-- keeps the others. Only the person reads or writes their goals. A goal of 0 or none is no goal;
-- a goal never exceeds its period: a day, a week (168 h) or the longest month (744 h).

create table public.kb_time_objectives (
  id uuid primary key default gen_random_uuid(),
  user_id uuid not null default auth.uid() references public.kb_profiles (id) on delete cascade,
  workspace_id uuid not null references public.kb_workspaces (id) on delete cascade,
  daily_goal_minutes integer check (daily_goal_minutes between 0 and 1440),
  weekly_goal_minutes integer check (weekly_goal_minutes between 0 and 10080),
  monthly_goal_minutes integer check (monthly_goal_minutes between 0 and 44640),
  created_at timestamptz not null default now(),
  updated_at timestamptz not null default now(),
  unique (user_id, workspace_id)
);
create index kb_time_objectives_workspace_idx on public.kb_time_objectives (workspace_id);

create trigger kb_time_objectives_set_updated_at
  before update on public.kb_time_objectives
  for each row execute function public.kb_set_updated_at();

revoke all on public.kb_time_objectives from anon, authenticated;
grant all on public.kb_time_objectives to service_role;
grant select, delete on public.kb_time_objectives to authenticated;
grant insert (user_id, workspace_id, daily_goal_minutes, weekly_goal_minutes, monthly_goal_minutes)
  on public.kb_time_objectives to authenticated;
-- A merge sets every column it sends, the conflict's own included; the row rules keep them the
-- person's.
grant update (user_id, workspace_id, daily_goal_minutes, weekly_goal_minutes, monthly_goal_minutes)
  on public.kb_time_objectives to authenticated;

alter table public.kb_time_objectives enable row level security;

create policy kb_time_objectives_select_own on public.kb_time_objectives
  for select to authenticated
  using (user_id = (select auth.uid()));

-- Goals are set in a workspace the person belongs to.
create policy kb_time_objectives_insert_own on public.kb_time_objectives
  for insert to authenticated
  with check (user_id = (select auth.uid()) and public.kb_is_workspace_member(workspace_id));

create policy kb_time_objectives_update_own on public.kb_time_objectives
  for update to authenticated
  using (user_id = (select auth.uid()))
  with check (user_id = (select auth.uid()) and public.kb_is_workspace_member(workspace_id));

create policy kb_time_objectives_delete_own on public.kb_time_objectives
  for delete to authenticated
  using (user_id = (select auth.uid()));
