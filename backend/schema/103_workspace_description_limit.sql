-- A workspace's description is at most 2,000 characters, like a channel's.
alter table public.kb_workspaces
  add constraint kb_workspaces_description_length check (char_length(description) <= 2000);
