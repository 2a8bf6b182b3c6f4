-- Column automations: rules a board column applies to every task that enters it. A basic rule has
-- no condition and one action; an advanced rule stores the tree the formula package
-- (packages/automation-formula) checked: {when: condition, then: [actions]}, with rule_type and
-- rule_config repeating its first action. Members of the flow read a column's rules; owners and
-- admins of the flow's workspace make, change, reorder and delete them.
--
-- What the product leaves open, and how it is decided here:
-- - Rules run in the database, in the transaction of the change that brings the task in: a new task
--   enters its column, a change of column_id (a board move, the task page, a REST update) enters
--   the new one. Other edits and reorders within a column run nothing.
-- - Basic rules run first, then advanced ones, each kind by order_index; switched-off rules are
--   skipped. Each rule sees the task as the rules before it left it.
-- - Every action of an advanced rule runs, in the order written.
-- - Each rule runs in a savepoint on a copy of the task's state: a rule that fails (a person who
--   left the flow, a group of another workspace, a tree the interpreter does not know) is dropped
--   whole, logged with its id as a warning, and the change that brought the task in still commits.
-- - Assigning a user or a group adds to the task's assignees; setting the owner assigns the person
--   first, since the owner is always an assignee.
-- - A due offset counts from the UTC day of the entry and lands at 12:00 UTC of the day it names,
--   which reads as that date in every time zone from UTC-11 to UTC+11. Close to midnight the UTC
--   day can differ from the mover's own: a card moved at 23:30 UTC by someone at UTC+2 (already
--   01:30 the next day for them) with +1d is due on the day after the UTC day, one day sooner than
--   their own calendar says.

create table public.kb_column_automations (
  id uuid primary key default gen_random_uuid(),
  column_id uuid not null references public.kb_columns (id) on delete cascade,
  rule_type text not null
    check (rule_type in ('set_priority', 'set_due_date_offset', 'assign_user', 'assign_group', 'set_owner')),
  rule_config jsonb not null,
  -- Set by the server: the next free position among the column's rules of the same kind.
  order_index integer not null default 0,
  created_by uuid default auth.uid() references public.kb_profiles (id) on delete set null,
  -- Null for a basic rule.
  condition jsonb,
  formula_text text check (char_length(formula_text) <= 2000),
  is_enabled boolean not null default true,
  created_at timestamptz not null default now(),
  updated_at timestamptz not null default now(),
  constraint kb_column_automations_formula_needs_condition check (formula_text is null or condition is not null)
);
create index kb_column_automations_column_order_idx
  on public.kb_column_automations (column_id, (condition is not null), order_index);
create index kb_column_automations_created_by_idx on public.kb_column_automations (created_by);

-- The columns whose rules the caller manages: those of flows in workspaces they own or administer.
create function public.kb_my_managed_column_ids() returns setof uuid
  language sql stable security definer set search_path = '' rows 150 cost 100
  as $$
    select c.id
    from public.kb_workspace_members wm
    join public.kb_flows f on f.workspace_id = wm.workspace_id
    join public.kb_columns c on c.flow_id = f.id
    where wm.user_id = (select auth.uid()) and wm.role in ('owner', 'admin')
  $$;

revoke execute on function public.kb_my_managed_column_ids() from public, anon;
grant execute on function public.kb_my_managed_column_ids() to authenticated, service_role;

revoke all on public.kb_column_automations from anon, authenticated;
grant all on public.kb_column_automations to service_role;
grant select, delete on public.kb_column_automations to authenticated;
grant insert (column_id, rule_type, rule_config, order_index, created_by, condition, formula_text, is_enabled)
  on public.kb_column_automations to authenticated;
grant update (rule_type, rule_config, order_index, condition, formula_text, is_enabled)
  on public.kb_column_automations to authenticated;

alter table public.kb_column_automations enable row level security;

create policy kb_column_automations_select_member on public.kb_column_automations
  for select to authenticated
  using (
    column_id = any (array(select public.kb_my_column_ids()))
    or column_id = any (array(select public.kb_my_managed_column_ids()))
  );

create policy kb_column_automations_insert_manager on public.kb_column_automations
  for insert to authenticated
  with check (
    created_by = (select auth.uid())
    and column_id = any (array(select public.kb_my_managed_column_ids()))
  );

create policy kb_column_automations_update_manager on public.kb_column_automations
  for update to authenticated
  using (column_id = any (array(select public.kb_my_managed_column_ids())))
  with check (column_id = any (array(select public.kb_my_managed_column_ids())));

create policy kb_column_automations_delete_manager on public.kb_column_automations
  for delete to authenticated
  using (column_id = any (array(select public.kb_my_managed_column_ids())));

create trigger kb_column_automations_set_updated_at
  before update on public.kb_column_automations
  for each row execute function public.kb_set_updated_at();

-- The stored tree, checked when a rule is saved. The shapes are those the formula package writes;
-- anything else is refused with the first fault found.

create function public.kb_automation_is_uuid(p_value jsonb) returns boolean
  language sql immutable set search_path = ''
  as $$
    select jsonb_typeof(p_value) = 'string'
      and (p_value #>> '{}') ~* '^[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}$'
  $$;

create function public.kb_automation_is_whole(p_value jsonb, p_low integer, p_high integer) returns boolean
  language sql immutable set search_path = ''
  as $$
    select jsonb_typeof(p_value) = 'number'
      and (p_value #>> '{}')::numeric = trunc((p_value #>> '{}')::numeric)
      and (p_value #>> '{}')::numeric between p_low and p_high
  $$;

create function public.kb_check_automation_action(p_type text, p_config jsonb) returns void
  language plpgsql immutable set search_path = ''
  as $$
declare
  wanted text[] := case p_type
    when 'set_priority' then array['priority']
    when 'set_due_date_offset' then array['days']
    when 'assign_user' then array['user_id']
    when 'set_owner' then array['user_id']
    when 'assign_group' then array['group_id']
  end;
begin
  if wanted is null then
    raise exception 'Unknown automation action %', coalesce(p_type, 'null') using errcode = '22023';
  end if;
  if jsonb_typeof(p_config) is distinct from 'object'
    or array(select jsonb_object_keys(p_config)) <> wanted
    -- Parenthesised: an IF condition otherwise ends at the first THEN, the CASE's own.
    or not (case p_type
      when 'set_priority' then public.kb_automation_is_whole(p_config -> 'priority', 1, 4)
      when 'set_due_date_offset' then public.kb_automation_is_whole(p_config -> 'days', -3650, 3650)
      when 'assign_group' then public.kb_automation_is_uuid(p_config -> 'group_id')
      else public.kb_automation_is_uuid(p_config -> 'user_id')
    end) then
    raise exception 'The settings of a % rule are %', p_type,
      (case p_type
        when 'set_priority' then '{priority: 1 to 4}'
        when 'set_due_date_offset' then '{days: a whole number from -3650 to 3650}'
        when 'assign_group' then '{group_id: a group id}'
        else '{user_id: a user id}'
      end)
      using errcode = '22023';
  end if;
end
$$;

-- Returns the number of comparisons under the node.
create function public.kb_check_automation_condition(p_node jsonb, p_depth integer) returns integer
  language plpgsql immutable set search_path = ''
  as $$
declare
  kind text := p_node ->> 'kind';
  field text := p_node ->> 'field';
  operator text := p_node ->> 'operator';
  total integer := 0;
  item jsonb;
begin
  -- The formula package nests parentheses 8 deep, each holding an OR of ANDs: 17 levels at most.
  if p_depth > 20 then
    raise exception 'An automation condition nests at most 20 deep' using errcode = '22023';
  end if;
  if jsonb_typeof(p_node) is distinct from 'object' then
    raise exception 'An automation condition is made of objects' using errcode = '22023';
  end if;
  if kind in ('all', 'any') then
    if array(select jsonb_object_keys(p_node) order by 1) <> array['kind', 'of']
      or jsonb_typeof(p_node -> 'of') is distinct from 'array'
      or jsonb_array_length(p_node -> 'of') = 0 then
      raise exception 'An "%" condition is {kind, of: [conditions]}', kind using errcode = '22023';
    end if;
    for item in select e from jsonb_array_elements(p_node -> 'of') e loop
      total := total + public.kb_check_automation_condition(item, p_depth + 1);
    end loop;
    return total;
  end if;
  if kind is distinct from 'compare' then
    raise exception 'Unknown kind of automation condition %', coalesce(kind, 'null') using errcode = '22023';
  end if;
  if not (
    case field
      when 'priority' then operator in ('=', '!=', '>=', '<=', '>', '<', 'is_null', 'is_not_null')
      when 'owner_id' then operator in ('=', '!=', 'is_null', 'is_not_null')
      when 'created_by' then operator in ('=', '!=', 'is_null', 'is_not_null')
      when 'has_assignees' then operator in ('=', '!=')
      else false
    end
  ) then
    raise exception 'An automation condition cannot compare % with %', coalesce(field, 'null'), coalesce(operator, 'null')
      using errcode = '22023';
  end if;
  if operator in ('is_null', 'is_not_null') then
    if array(select jsonb_object_keys(p_node) order by 1) <> array['field', 'kind', 'operator'] then
      raise exception 'A comparison with % takes no value', operator using errcode = '22023';
    end if;
    return 1;
  end if;
  if array(select jsonb_object_keys(p_node) order by 1) <> array['field', 'kind', 'operator', 'value']
    or not (case field
      when 'priority' then public.kb_automation_is_whole(p_node -> 'value', 1, 4)
      when 'has_assignees' then jsonb_typeof(p_node -> 'value') = 'boolean'
      else public.kb_automation_is_uuid(p_node -> 'value')
    end) then
    raise exception 'The value compared with % is not a %', field,
      (case field when 'priority' then 'priority from 1 to 4' when 'has_assignees' then 'true or false' else 'user id' end)
      using errcode = '22023';
  end if;
  return 1;
end
$$;

-- Whether a person may be given a task of the flow by a rule: a member of the flow still in its
-- workspace, as for assignments by hand.
create function public.kb_automation_user_fits(p_flow_id uuid, p_user_id uuid) returns boolean
  language sql stable security definer set search_path = ''
  as $$
    select exists (
      select 1
      from public.kb_flow_members fm
      join public.kb_flows f on f.id = fm.flow_id
      join public.kb_workspace_members wm on wm.workspace_id = f.workspace_id and wm.user_id = fm.user_id
      where fm.flow_id = p_flow_id and fm.user_id = p_user_id
    )
  $$;

create function public.kb_automation_group_fits(p_flow_id uuid, p_group_id uuid) returns boolean
  language sql stable security definer set search_path = ''
  as $$
    select exists (
      select 1 from public.kb_groups g join public.kb_flows f on f.workspace_id = g.workspace_id
      where f.id = p_flow_id and g.id = p_group_id
    )
  $$;

create function public.kb_check_automation_target(p_flow_id uuid, p_type text, p_config jsonb) returns void
  language plpgsql stable set search_path = ''
  as $$
begin
  if p_type in ('assign_user', 'set_owner')
    and not public.kb_automation_user_fits(p_flow_id, (p_config ->> 'user_id')::uuid) then
    raise exception 'Only members of the flow can be assigned or made owner by its rules' using errcode = 'P0001';
  end if;
  if p_type = 'assign_group' and not public.kb_automation_group_fits(p_flow_id, (p_config ->> 'group_id')::uuid) then
    raise exception 'Only groups of the flow''s workspace can be assigned by its rules' using errcode = 'P0001';
  end if;
end
$$;

create function public.kb_check_column_automation() returns trigger
  language plpgsql security definer set search_path = ''
  as $$
declare
  flow uuid := (select c.flow_id from public.kb_columns c where c.id = new.column_id);
  actions jsonb;
  action jsonb;
begin
  -- The row rules come after this trigger: without this, someone who may not manage the column
  -- could learn from its answers who belongs to a flow they cannot see.
  if auth.role() = 'authenticated' and not new.column_id = any (array(select public.kb_my_managed_column_ids())) then
    raise exception 'new row violates row-level security policy for table "kb_column_automations"'
      using errcode = '42501';
  end if;
  if new.condition is null then
    actions := jsonb_build_array(jsonb_build_object('type', new.rule_type, 'config', new.rule_config));
  else
    if octet_length(new.condition::text) > 20000 then
      raise exception 'An automation condition is at most 20000 bytes' using errcode = '22023';
    end if;
    if jsonb_typeof(new.condition) is distinct from 'object'
      or array(select jsonb_object_keys(new.condition) order by 1) <> array['then', 'when']
      or jsonb_typeof(new.condition -> 'then') is distinct from 'array'
      or jsonb_array_length(new.condition -> 'then') not between 1 and 20 then
      raise exception 'An advanced rule''s condition is {when: condition, then: one to 20 actions}'
        using errcode = '22023';
    end if;
    if public.kb_check_automation_condition(new.condition -> 'when', 1) > 50 then
      raise exception 'An automation condition holds at most 50 comparisons' using errcode = '22023';
    end if;
    actions := new.condition -> 'then';
    if actions -> 0 is distinct from jsonb_build_object('type', new.rule_type, 'config', new.rule_config) then
      raise exception 'An advanced rule''s type and settings are those of its first action' using errcode = '22023';
    end if;
  end if;
  for action in select e from jsonb_array_elements(actions) e loop
    if jsonb_typeof(action) is distinct from 'object'
      or array(select jsonb_object_keys(action) order by 1) <> array['config', 'type'] then
      raise exception 'An automation action is {type, config}' using errcode = '22023';
    end if;
    perform public.kb_check_automation_action(action ->> 'type', action -> 'config');
    perform public.kb_check_automation_target(flow, action ->> 'type', action -> 'config');
  end loop;
  return new;
end
$$;

create trigger kb_check_column_automation
  before insert or update of rule_type, rule_config, condition on public.kb_column_automations
  for each row execute function public.kb_check_column_automation();

-- A new rule goes after the column's rules of its kind, whatever position the caller sends, so two
-- rules added at once never share one. The column is locked so they take their turns.
create function public.kb_place_new_column_automation() returns trigger
  language plpgsql security definer set search_path = ''
  as $$
begin
  perform 1 from public.kb_columns c where c.id = new.column_id for no key update;
  new.order_index := coalesce((
    select max(a.order_index) + 1 from public.kb_column_automations a
    where a.column_id = new.column_id and (a.condition is null) = (new.condition is null)
  ), 0);
  return new;
end
$$;

create trigger kb_place_new_column_automation
  before insert on public.kb_column_automations
  for each row execute function public.kb_place_new_column_automation();

-- The new positions of a column's rules of one kind, in one transaction, all or nothing, with the
-- caller's rights: a rule that is missing, of another column or kind, or not the caller's to change
-- refuses the whole reorder.
create function public.kb_reorder_column_automations(p_column_id uuid, p_entries jsonb) returns void
  language plpgsql set search_path = ''
  as $$
declare
  changed integer;
begin
  perform 1 from public.kb_column_automations a
  where a.id in (select r.id from public.kb_reorder_entries(p_entries) r) order by a.id for update;
  if (
    select count(distinct a.condition is null) from public.kb_column_automations a
    where a.id in (select r.id from public.kb_reorder_entries(p_entries) r)
  ) > 1 then
    raise exception 'A reorder moves basic or advanced rules, not both' using errcode = '22023';
  end if;
  update public.kb_column_automations a set order_index = r.order_index
  from public.kb_reorder_entries(p_entries) r where a.id = r.id and a.column_id = p_column_id;
  get diagnostics changed = row_count;
  if changed <> jsonb_array_length(p_entries) then
    raise exception 'Some of these rules do not exist, belong to another column or you may not reorder them'
      using errcode = '42501';
  end if;
end
$$;

revoke execute on function public.kb_reorder_column_automations(uuid, jsonb) from public, anon;
grant execute on function public.kb_reorder_column_automations(uuid, jsonb) to authenticated, service_role;

-- The rule runner: a fixed interpreter over the stored tree. Values are read from the tree as
-- typed values and compared or written as such; no statement is ever made from a rule's text.

create function public.kb_automation_condition_holds(
  p_node jsonb, p_priority integer, p_owner uuid, p_creator uuid, p_has_assignees boolean
) returns boolean
  language plpgsql immutable set search_path = ''
  as $$
declare
  operator text := p_node ->> 'operator';
  person uuid;
begin
  case p_node ->> 'kind'
    when 'all' then
      for i in 0 .. jsonb_array_length(p_node -> 'of') - 1 loop
        if not public.kb_automation_condition_holds(p_node -> 'of' -> i, p_priority, p_owner, p_creator, p_has_assignees) then
          return false;
        end if;
      end loop;
      return true;
    when 'any' then
      for i in 0 .. jsonb_array_length(p_node -> 'of') - 1 loop
        if public.kb_automation_condition_holds(p_node -> 'of' -> i, p_priority, p_owner, p_creator, p_has_assignees) then
          return true;
        end if;
      end loop;
      return false;
    when 'compare' then
      null;
    else
      raise exception 'Unknown kind of automation condition %', p_node ->> 'kind';
  end case;
  -- An empty field equals nothing, differs from every value and is neither above nor below one.
  case p_node ->> 'field'
    when 'priority' then
      return case operator
        when 'is_null' then p_priority is null
        when 'is_not_null' then p_priority is not null
        when '=' then p_priority is not distinct from (p_node ->> 'value')::integer
        when '!=' then p_priority is distinct from (p_node ->> 'value')::integer
        when '>=' then coalesce(p_priority >= (p_node ->> 'value')::integer, false)
        when '<=' then coalesce(p_priority <= (p_node ->> 'value')::integer, false)
        when '>' then coalesce(p_priority > (p_node ->> 'value')::integer, false)
        when '<' then coalesce(p_priority < (p_node ->> 'value')::integer, false)
      end;
    when 'owner_id', 'created_by' then
      person := case when p_node ->> 'field' = 'owner_id' then p_owner else p_creator end;
      return case operator
        when 'is_null' then person is null
        when 'is_not_null' then person is not null
        when '=' then person is not distinct from (p_node ->> 'value')::uuid
        when '!=' then person is distinct from (p_node ->> 'value')::uuid
      end;
    when 'has_assignees' then
      return case operator
        when '=' then p_has_assignees = (p_node -> 'value')::boolean
        when '!=' then p_has_assignees <> (p_node -> 'value')::boolean
      end;
    else
      raise exception 'Unknown automation field %', p_node ->> 'field';
  end case;
end
$$;

-- The rules work on the task's state in variables, and what they changed is written once at the
-- end: one update of the task and one insert each of assignees and groups, so ten rules cost
-- about one write. A rule's actions first go to a copy, taken over only when all of them passed.
create function public.kb_run_column_automations() returns trigger
  language plpgsql security definer set search_path = ''
  as $$
declare
  flow uuid;
  rule record;
  actions jsonb;
  action jsonb;
  task_priority integer;
  task_due timestamptz;
  task_owner uuid;
  task_creator uuid;
  task_has_assignees boolean;
  added_users uuid[] := '{}';
  added_groups uuid[] := '{}';
  -- The copy a rule's actions change.
  next_priority integer;
  next_due timestamptz;
  next_owner uuid;
  next_users uuid[];
  next_groups uuid[];
  value integer;
  target uuid;
  -- Who and what the rules may name, read once when a rule first needs them.
  flow_people uuid[];
  workspace_groups uuid[];
  changed boolean := false;
begin
  for rule in
    select a.id, a.rule_type, a.rule_config, a.condition
    from public.kb_column_automations a
    where a.column_id = new.column_id and a.is_enabled
    order by a.condition is not null, a.order_index, a.created_at, a.id
  loop
    if flow is null then
      select c.flow_id into flow from public.kb_columns c where c.id = new.column_id;
      select t.priority, t.due_date, t.owner_id, t.created_by,
        exists (select 1 from public.kb_task_assignees ta where ta.task_id = t.id)
      into task_priority, task_due, task_owner, task_creator, task_has_assignees
      from public.kb_tasks t where t.id = new.id;
    end if;
    begin
      if rule.condition is not null and not public.kb_automation_condition_holds(
        rule.condition -> 'when', task_priority, task_owner, task_creator, task_has_assignees
      ) then
        continue;
      end if;
      next_priority := task_priority;
      next_due := task_due;
      next_owner := task_owner;
      next_users := added_users;
      next_groups := added_groups;
      actions := case when rule.condition is null
        then jsonb_build_array(jsonb_build_object('type', rule.rule_type, 'config', rule.rule_config))
        else rule.condition -> 'then'
      end;
      -- Indexed rather than through jsonb_array_elements: no query per rule.
      for i in 0 .. jsonb_array_length(actions) - 1 loop
        action := actions -> i;
        case action ->> 'type'
          when 'set_priority' then
            value := (action -> 'config' ->> 'priority')::integer;
            if value not between 1 and 4 then
              raise exception 'priority % is out of range', value;
            end if;
            next_priority := value;
          when 'set_due_date_offset' then
            value := (action -> 'config' ->> 'days')::integer;
            if abs(value) > 3650 then
              raise exception 'due offset % is out of range', value;
            end if;
            next_due := (date_trunc('day', now() at time zone 'UTC') + make_interval(days => value)
              + interval '12 hours') at time zone 'UTC';
          when 'assign_user', 'set_owner' then
            target := (action -> 'config' ->> 'user_id')::uuid;
            if flow_people is null then
              flow_people := array(
                select fm.user_id
                from public.kb_flow_members fm
                join public.kb_flows f on f.id = fm.flow_id
                join public.kb_workspace_members wm on wm.workspace_id = f.workspace_id and wm.user_id = fm.user_id
                where fm.flow_id = flow
              );
            end if;
            if not target = any (flow_people) then
              raise exception 'user % is not a member of the flow', target;
            end if;
            next_users := next_users || target;
            if action ->> 'type' = 'set_owner' then
              next_owner := target;
            end if;
          when 'assign_group' then
            target := (action -> 'config' ->> 'group_id')::uuid;
            if workspace_groups is null then
              workspace_groups := array(
                select g.id from public.kb_groups g join public.kb_flows f on f.workspace_id = g.workspace_id
                where f.id = flow
              );
            end if;
            if not target = any (workspace_groups) then
              raise exception 'group % is not of the flow''s workspace', target;
            end if;
            next_groups := next_groups || target;
          else
            raise exception 'unknown action %', action ->> 'type';
        end case;
      end loop;
      task_priority := next_priority;
      task_due := next_due;
      task_owner := next_owner;
      added_users := next_users;
      added_groups := next_groups;
      task_has_assignees := task_has_assignees or cardinality(added_users) > 0;
      changed := true;
    exception when others then
      raise warning 'Column automation % skipped for task %: %', rule.id, new.id, sqlerrm;
    end;
  end loop;
  if not changed then
    return null;
  end if;
  -- Every target was checked above, so this write should not fail; if it does all the same, the
  -- rules are dropped together and the move that brought the task in still stands.
  begin
    -- Assignees before the owner, who must be one of them.
    -- Only the new ones: a row already there would still pass through the insert triggers.
    insert into public.kb_task_assignees (task_id, user_id)
    select distinct new.id, u from unnest(added_users) u
    where not exists (select 1 from public.kb_task_assignees a where a.task_id = new.id and a.user_id = u)
    on conflict (task_id, user_id) do nothing;
    insert into public.kb_task_group_assignees (task_id, group_id)
    select distinct new.id, g from unnest(added_groups) g
    where not exists (select 1 from public.kb_task_group_assignees a where a.task_id = new.id and a.group_id = g)
    on conflict (task_id, group_id) do nothing;
    update public.kb_tasks t set priority = task_priority, due_date = task_due, owner_id = task_owner
    where t.id = new.id
      and (t.priority, t.due_date, t.owner_id) is distinct from (task_priority, task_due, task_owner);
  exception when others then
    raise warning 'Column automations of column % not applied to task %: %', new.column_id, new.id, sqlerrm;
  end;
  return null;
end
$$;

-- Named to run after kb_assign_task_owner, so a new task's conditions see its owner assigned.
create trigger kb_run_column_automations_on_insert
  after insert on public.kb_tasks
  for each row execute function public.kb_run_column_automations();

create trigger kb_run_column_automations_on_move
  after update of column_id on public.kb_tasks
  for each row when (old.column_id is distinct from new.column_id)
  execute function public.kb_run_column_automations();

revoke execute on function
  public.kb_automation_is_uuid(jsonb), public.kb_automation_is_whole(jsonb, integer, integer),
  public.kb_check_automation_action(text, jsonb), public.kb_check_automation_condition(jsonb, integer),
  public.kb_automation_user_fits(uuid, uuid), public.kb_automation_group_fits(uuid, uuid),
  public.kb_check_automation_target(uuid, text, jsonb), public.kb_check_column_automation(),
  public.kb_place_new_column_automation(),
  public.kb_automation_condition_holds(jsonb, integer, uuid, uuid, boolean),
  public.kb_run_column_automations()
  from public, anon, authenticated, service_role;
