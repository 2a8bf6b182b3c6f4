-- Moving a card on the board: one call places the task in a column before a given card (or at the
-- end) and renumbers every card of the columns involved 0, 1, 2 ... in one transaction. The place
-- is computed against the whole stored column, so a board that shows only some cards (a member
-- filter) never gives two cards the same position. It runs with the caller's rights: locking the
-- task and the columns needs the right to change them, so viewers and outsiders stop there.

create function public.kb_move_task(p_task_id uuid, p_column_id uuid, p_before_task_id uuid default null)
  returns void
  language plpgsql set search_path = ''
  as $$
declare
  old_column uuid;
  task_flow uuid;
  target_flow uuid;
begin
  select t.column_id into old_column from public.kb_tasks t where t.id = p_task_id for update;
  if not found then
    raise exception 'Task not found or you may not move it' using errcode = '42501';
  end if;
  -- Both columns are locked in id order, so moves and new cards in them wait for each other.
  perform 1 from public.kb_columns c
  where c.id in (old_column, p_column_id) order by c.id for no key update;
  select c.flow_id into task_flow from public.kb_columns c where c.id = old_column;
  select c.flow_id into target_flow from public.kb_columns c where c.id = p_column_id;
  if target_flow is null then
    raise exception 'Column not found or you may not change it' using errcode = '42501';
  end if;
  if target_flow is distinct from task_flow then
    raise exception 'A task moves only between the columns of its flow' using errcode = '22023';
  end if;
  if p_before_task_id is not null and (
    p_before_task_id = p_task_id
    or not exists (select 1 from public.kb_tasks t where t.id = p_before_task_id and t.column_id = p_column_id)
  ) then
    raise exception 'The card to place it before is not in that column' using errcode = '22023';
  end if;

  with target as (
    select t.id, t.order_index, t.created_at from public.kb_tasks t
    where t.column_id = p_column_id and t.id <> p_task_id
  ),
  anchor as (
    select case
      when p_before_task_id is null then (select count(*) from target)
      else (select count(*) from target t, target b
            where b.id = p_before_task_id
              and (t.order_index, t.created_at, t.id) < (b.order_index, b.created_at, b.id))
    end as place
  ),
  ranked as (
    select t.id, row_number() over (order by t.order_index, t.created_at, t.id) - 1 as rank from target t
  ),
  wanted as (
    select r.id, p_column_id as column_id,
      (case when r.rank >= a.place then r.rank + 1 else r.rank end)::integer as order_index
    from ranked r, anchor a
    union all
    select p_task_id, p_column_id, a.place::integer from anchor a
    union all
    select t.id, t.column_id, (row_number() over (order by t.order_index, t.created_at, t.id) - 1)::integer
    from public.kb_tasks t
    where t.column_id = old_column and old_column <> p_column_id and t.id <> p_task_id
  )
  update public.kb_tasks t set column_id = w.column_id, order_index = w.order_index
  from wanted w
  where t.id = w.id and (t.column_id, t.order_index) is distinct from (w.column_id, w.order_index);
end
$$;

revoke execute on function public.kb_move_task(uuid, uuid, uuid) from public, anon;
grant execute on function public.kb_move_task(uuid, uuid, uuid) to authenticated, service_role;

-- New columns and cards go at the next free position (the highest stored one plus one) whatever
-- position the caller sends, so a new item never ties with one left after deletions. Rows of one
-- insert see those before them, so a list of new columns keeps its order. The parent row is
-- locked so two inserts at once do not take the same position.

create function public.kb_place_new_column() returns trigger
  language plpgsql security definer set search_path = ''
  as $$
begin
  perform 1 from public.kb_flows f where f.id = new.flow_id for no key update;
  new.order_index := greatest(
    coalesce(new.order_index, 0),
    coalesce((select max(c.order_index) + 1 from public.kb_columns c where c.flow_id = new.flow_id), 0)
  );
  return new;
end
$$;

create trigger kb_place_new_column
  before insert on public.kb_columns
  for each row execute function public.kb_place_new_column();

create function public.kb_place_new_task() returns trigger
  language plpgsql security definer set search_path = ''
  as $$
begin
  perform 1 from public.kb_columns c where c.id = new.column_id for no key update;
  new.order_index := greatest(
    coalesce(new.order_index, 0),
    coalesce((select max(t.order_index) + 1 from public.kb_tasks t where t.column_id = new.column_id), 0)
  );
  return new;
end
$$;

create trigger kb_place_new_task
  before insert on public.kb_tasks
  for each row execute function public.kb_place_new_task();

revoke execute on function public.kb_place_new_column(), public.kb_place_new_task()
  from public, anon, authenticated, service_role;
