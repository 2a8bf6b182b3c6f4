-- A task's channel is the flow's room for that task: it is made only by kb_open_task_channel and
-- is never private, so every member of the flow reads and posts in it. A client could insert it
-- first as a private channel of its own, which the open then handed to the team unreadable.

-- Such channels already made are set aside rather than opened up: their messages were written for
-- their members alone, so they stay private flow channels of those members, no longer the task's.
-- The next open of the task makes its channel anew.
update public.kb_channels set task_id = null where task_id is not null and is_private;

alter table public.kb_channels
  add constraint kb_channels_task_channel_public check (task_id is null or not is_private);

-- Clients may still name no task (the channel forms send task_id: null); naming one is refused.
drop policy kb_channels_insert_task_of_flow on public.kb_channels;

create policy kb_channels_insert_task_by_procedure on public.kb_channels
  as restrictive for insert to authenticated
  with check (task_id is null);
