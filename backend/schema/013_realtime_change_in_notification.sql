-- A change small enough for a notification (they carry at most 8000 bytes) travels in it whole, so
-- the server delivers it without reading the outbox first; a larger one still sends only its id.
-- The outbox row is written either way: it is what a server catches up from after missing
-- notifications.
create or replace function realtime.capture_change() returns trigger
language plpgsql
security definer
set search_path = ''
as $$
declare
  outbox_id bigint;
  change text;
begin
  insert into realtime.outbox (schema_name, table_name, change_type, record, old_record)
  values (
    tg_table_schema,
    tg_table_name,
    tg_op,
    case when tg_op <> 'DELETE' then to_jsonb(new) end,
    case when tg_op <> 'INSERT' then to_jsonb(old) end
  )
  returning id, json_build_object(
    'id', id::text,
    'schema_name', schema_name,
    'table_name', table_name,
    'change_type', change_type,
    'record', record,
    'old_record', old_record,
    'commit_timestamp', to_char(commit_timestamp at time zone 'UTC', 'YYYY-MM-DD"T"HH24:MI:SS.MS"Z"')
  )::text
  into outbox_id, change;
  perform pg_notify('realtime_outbox', case when octet_length(change) < 8000 then change else outbox_id::text end);
  return null;
end
$$;

revoke all on function realtime.capture_change() from public;
