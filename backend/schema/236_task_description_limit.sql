-- A task's description is at most 50,000 characters: a board reads every card's description of a
-- column at once.
alter table public.kb_tasks
  add constraint kb_tasks_description_length check (char_length(description) <= 50000);
