-- A task's change writes its history rows without working out the values of fields that did not
-- change: a rename looked up both responsible people's names and both columns' names as well.
create or replace function public.kb_log_task_updated() returns trigger
  language plpgsql security definer set search_path = ''
  as $$
declare
  actor uuid := auth.uid();
begin
  if old.title is distinct from new.title then
    insert into public.kb_task_activity (task_id, user_id, action_type, field_name, old_value, new_value)
    values (new.id, actor, 'updated', 'title', old.title, new.title);
  end if;
  if old.description is distinct from new.description then
    insert into public.kb_task_activity (task_id, user_id, action_type, field_name, old_value, new_value)
    values (new.id, actor, 'updated', 'description', old.description, new.description);
  end if;
  if old.priority is distinct from new.priority then
    insert into public.kb_task_activity (task_id, user_id, action_type, field_name, old_value, new_value)
    values (new.id, actor, 'updated', 'priority', old.priority::text, new.priority::text);
  end if;
  if old.due_date is distinct from new.due_date then
    insert into public.kb_task_activity (task_id, user_id, action_type, field_name, old_value, new_value)
    values (new.id, actor, 'updated', 'due date',
      public.kb_activity_time(old.due_date), public.kb_activity_time(new.due_date));
  end if;
  if old.owner_id is distinct from new.owner_id then
    insert into public.kb_task_activity (task_id, user_id, action_type, field_name, old_value, new_value)
    values (new.id, actor, 'updated', 'owner', public.kb_shown_name(old.owner_id), public.kb_shown_name(new.owner_id));
  end if;
  if old.column_id is distinct from new.column_id then
    insert into public.kb_task_activity (task_id, user_id, action_type, old_value, new_value)
    values (
      new.id, actor, 'moved',
      (select c.name from public.kb_columns c where c.id = old.column_id),
      (select c.name from public.kb_columns c where c.id = new.column_id)
    );
  end if;
  return null;
end
$$;

revoke execute on function public.kb_log_task_updated() from public, anon, authenticated, service_role;
