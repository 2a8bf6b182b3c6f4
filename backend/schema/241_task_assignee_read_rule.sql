-- A board reads every card's assignees beside the card. Inside the rule's per-row test, an
-- "in (select helper())" worked the caller's columns out again for each assignee row, which cost
-- a board of a thousand cards more than all its other reads together; as
-- "= any (array(select helper()))", as the task group rule has it, they are computed once per
-- statement. Who sees which assignees is unchanged.
alter policy kb_task_assignees_select_member on public.kb_task_assignees
  using (
    exists (
      select 1 from public.kb_tasks t
      where t.id = task_id and t.column_id = any (array(select public.kb_my_column_ids()))
    )
  );
