-- The AI consultant's conversations and their messages. A conversation belongs to the person who
-- started it, who alone reads, renames or deletes it and its messages; it is about exactly one
-- workspace, flow or task, which that person could read when it was started. Its context never
-- moves: the consultant checks the request against it.

create table public.kb_ai_conversations (
  id uuid primary key default gen_random_uuid(),
  user_id uuid not null default auth.uid() references public.kb_profiles (id) on delete cascade,
  workspace_id uuid references public.kb_workspaces (id) on delete cascade,
  flow_id uuid references public.kb_flows (id) on delete cascade,
  task_id uuid references public.kb_tasks (id) on delete cascade,
  title text not null default 'New conversation' check (btrim(title) <> '' and char_length(title) <= 100),
  created_at timestamptz not null default now(),
  updated_at timestamptz not null default now(),
  check (num_nonnulls(workspace_id, flow_id, task_id) = 1)
);
-- The lists read one person's conversations of one context, latest activity first.
create index kb_ai_conversations_user_flow_idx on public.kb_ai_conversations (user_id, flow_id, updated_at desc);
create index kb_ai_conversations_user_workspace_idx
  on public.kb_ai_conversations (user_id, workspace_id, updated_at desc);
create index kb_ai_conversations_user_task_idx on public.kb_ai_conversations (user_id, task_id, updated_at desc);
create index kb_ai_conversations_flow_idx on public.kb_ai_conversations (flow_id);
create index kb_ai_conversations_workspace_idx on public.kb_ai_conversations (workspace_id);
create index kb_ai_conversations_task_idx on public.kb_ai_conversations (task_id);

create table public.kb_ai_messages (
  id uuid primary key default gen_random_uuid(),
  conversation_id uuid not null references public.kb_ai_conversations (id) on delete cascade,
  role text not null check (role in ('user', 'assistant')),
  content text not null check (char_length(content) <= 100000),
  created_at timestamptz not null default now()
);
create index kb_ai_messages_conversation_idx on public.kb_ai_messages (conversation_id, created_at);

-- The owner is whoever signs the request, whatever the row says.
create function public.kb_ai_conversation_owner() returns trigger
  language plpgsql set search_path = ''
  as $$
begin
  if (select auth.uid()) is not null then
    new.user_id := (select auth.uid());
  end if;
  return new;
end
$$;

create trigger kb_ai_conversations_owner
  before insert on public.kb_ai_conversations
  for each row execute function public.kb_ai_conversation_owner();

create trigger kb_ai_conversations_set_updated_at
  before update on public.kb_ai_conversations
  for each row execute function public.kb_set_updated_at();

-- Reads with the caller's own rights on purpose: a context counts as readable exactly when the
-- row rules of its table let the caller see it.
create function public.kb_can_read_ai_context(p_workspace_id uuid, p_flow_id uuid, p_task_id uuid)
  returns boolean
  language sql stable security invoker set search_path = '' cost 1000
  as $$
    select case
      when p_workspace_id is not null then public.kb_is_workspace_member(p_workspace_id)
      when p_flow_id is not null then exists (select 1 from public.kb_flows where id = p_flow_id)
      when p_task_id is not null then exists (select 1 from public.kb_tasks where id = p_task_id)
      else false
    end
  $$;

create function public.kb_owns_ai_conversation(p_conversation_id uuid) returns boolean
  language sql stable security definer set search_path = '' cost 1000
  as $$
    select exists (
      select 1 from public.kb_ai_conversations
      where id = p_conversation_id and user_id = (select auth.uid())
    )
  $$;

revoke execute on function public.kb_can_read_ai_context(uuid, uuid, uuid) from public, anon;
revoke execute on function public.kb_owns_ai_conversation(uuid) from public, anon;
grant execute on function public.kb_can_read_ai_context(uuid, uuid, uuid) to authenticated, service_role;
grant execute on function public.kb_owns_ai_conversation(uuid) to authenticated, service_role;

revoke all on public.kb_ai_conversations from anon, authenticated;
grant all on public.kb_ai_conversations to service_role;
grant select, delete on public.kb_ai_conversations to authenticated;
grant insert (user_id, workspace_id, flow_id, task_id, title) on public.kb_ai_conversations to authenticated;
grant update (title, updated_at) on public.kb_ai_conversations to authenticated;

revoke all on public.kb_ai_messages from anon, authenticated;
grant all on public.kb_ai_messages to service_role;
grant select, delete on public.kb_ai_messages to authenticated;
grant insert (conversation_id, role, content) on public.kb_ai_messages to authenticated;

alter table public.kb_ai_conversations enable row level security;
alter table public.kb_ai_messages enable row level security;

create policy kb_ai_conversations_select_own on public.kb_ai_conversations
  for select to authenticated
  using (user_id = (select auth.uid()));

create policy kb_ai_conversations_insert_own on public.kb_ai_conversations
  for insert to authenticated
  with check (
    user_id = (select auth.uid()) and public.kb_can_read_ai_context(workspace_id, flow_id, task_id)
  );

create policy kb_ai_conversations_update_own on public.kb_ai_conversations
  for update to authenticated
  using (user_id = (select auth.uid()))
  with check (user_id = (select auth.uid()));

create policy kb_ai_conversations_delete_own on public.kb_ai_conversations
  for delete to authenticated
  using (user_id = (select auth.uid()));

create policy kb_ai_messages_select_own on public.kb_ai_messages
  for select to authenticated
  using (public.kb_owns_ai_conversation(conversation_id));

create policy kb_ai_messages_insert_own on public.kb_ai_messages
  for insert to authenticated
  with check (public.kb_owns_ai_conversation(conversation_id));

create policy kb_ai_messages_delete_own on public.kb_ai_messages
  for delete to authenticated
  using (public.kb_owns_ai_conversation(conversation_id));
