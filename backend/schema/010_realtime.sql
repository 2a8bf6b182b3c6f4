-- Change capture for the realtime feed. A trigger on each published table writes the change into
-- the outbox and sends only the outbox id (NOTIFY payloads are limited to 8000 bytes); the server
-- reads the row, delivers it to the subscribers allowed to read it, and deletes it.
create schema if not exists realtime;

create table realtime.outbox (
  id bigint generated always as identity primary key,
  schema_name text not null,
  table_name text not null,
  change_type text not null check (change_type in ('INSERT', 'UPDATE', 'DELETE')),
  record jsonb,
  old_record jsonb,
  commit_timestamp timestamptz not null default clock_timestamp()
);

create index outbox_commit_timestamp_idx on realtime.outbox (commit_timestamp);

create function realtime.capture_change() returns trigger
language plpgsql
security definer
set search_path = ''
as $$
declare
  outbox_id bigint;
begin
  insert into realtime.outbox (schema_name, table_name, change_type, record, old_record)
  values (
    tg_table_schema,
    tg_table_name,
    tg_op,
    case when tg_op <> 'DELETE' then to_jsonb(new) end,
    case when tg_op <> 'INSERT' then to_jsonb(old) end
  )
  returning id into outbox_id;
  perform pg_notify('realtime_outbox', outbox_id::text);
  return null;
end
$$;

revoke all on function realtime.capture_change() from public;

-- A migration publishes its table with one call: select realtime.publish_table('public.kb_messages');
create function realtime.publish_table(target regclass) returns void
language plpgsql
set search_path = ''
as $$
begin
  execute format('drop trigger if exists realtime_capture on %s', target);
  execute format(
    'create trigger realtime_capture after insert or update or delete on %s for each row execute function realtime.capture_change()',
    target
  );
end
$$;

create function realtime.unpublish_table(target regclass) returns void
language plpgsql
set search_path = ''
as $$
begin
  execute format('drop trigger if exists realtime_capture on %s', target);
end
$$;

revoke all on function realtime.publish_table(regclass) from public;
revoke all on function realtime.unpublish_table(regclass) from public;
