-- Moves of one flow's cards take their turn: each waits for the flow's earlier moves, then locks
-- the columns involved and then their cards, both in id order, the order every board write keeps
-- (new cards lock their column, reorders their cards by id). Concurrent moves then queue instead of
-- waiting for each other in a circle; a card moved meanwhile by a plain update is refused as stale.

create or replace function public.kb_move_task(p_task_id uuid, p_column_id uuid, p_before_task_id uuid default null)
  returns void
  language plpgsql set search_path = ''
  as $$
declare
  old_column uuid;
  task_flow uuid;
  target_flow uuid;
  locked_column uuid;
begin
  -- A task never leaves its flow, so the flow read before the turn is still its flow after it.
  select c.flow_id into task_flow
  from public.kb_tasks t join public.kb_columns c on c.id = t.column_id
  where t.id = p_task_id;
  if not found then
    raise exception 'Task not found or you may not move it' using errcode = '42501';
  end if;
  perform pg_advisory_xact_lock(hashtextextended('kb_move_task:' || task_flow::text, 0));
  select t.column_id into old_column from public.kb_tasks t where t.id = p_task_id;
  if not found then
    raise exception 'Task not found or you may not move it' using errcode = '42501';
  end if;
  select c.flow_id into target_flow from public.kb_columns c where c.id = p_column_id;
  if target_flow is null then
    raise exception 'Column not found or you may not change it' using errcode = '42501';
  end if;
  if target_flow is distinct from task_flow then
    raise exception 'A task moves only between the columns of its flow' using errcode = '22023';
  end if;
  -- Locking needs the right to change the rows, so viewers stop here.
  perform 1 from public.kb_columns c
  where c.id in (old_column, p_column_id) order by c.id for no key update;
  perform 1 from public.kb_tasks t
  where t.id = p_task_id or t.column_id in (old_column, p_column_id) order by t.id for update;
  select t.column_id into locked_column from public.kb_tasks t where t.id = p_task_id for update;
  if not found then
    raise exception 'Task not found or you may not move it' using errcode = '42501';
  end if;
  if locked_column is distinct from old_column then
    raise exception 'The card was moved meanwhile; the board shows where it is now' using errcode = 'PT409';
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
