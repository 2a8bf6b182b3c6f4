-- A table may keep out of its feed the updates that change only bookkeeping columns: a
-- conversation's activity time moves with every message, and a subscriber to the channel row
-- would read the channel again each time for nothing. Such updates are still written; only their
-- change is not captured. The insert and delete capture keeps the name the catalog looks for.

drop function realtime.publish_table(regclass);

create function realtime.publish_table(target regclass, unpublished_columns text[] default '{}') returns void
language plpgsql
set search_path = ''
as $$
begin
  execute format('drop trigger if exists realtime_capture on %s', target);
  execute format('drop trigger if exists realtime_capture_update on %s', target);
  if cardinality(coalesce(unpublished_columns, '{}')) = 0 then
    execute format(
      'create trigger realtime_capture after insert or update or delete on %s for each row execute function realtime.capture_change()',
      target
    );
    return;
  end if;
  execute format(
    'create trigger realtime_capture after insert or delete on %s for each row execute function realtime.capture_change()',
    target
  );
  execute format(
    'create trigger realtime_capture_update after update on %s for each row '
      || 'when ((to_jsonb(old) - %L::text[]) is distinct from (to_jsonb(new) - %L::text[])) '
      || 'execute function realtime.capture_change()',
    target, unpublished_columns, unpublished_columns
  );
end
$$;

create or replace function realtime.unpublish_table(target regclass) returns void
language plpgsql
set search_path = ''
as $$
begin
  execute format('drop trigger if exists realtime_capture on %s', target);
  execute format('drop trigger if exists realtime_capture_update on %s', target);
end
$$;

revoke all on function realtime.publish_table(regclass, text[]) from public;
revoke all on function realtime.unpublish_table(regclass) from public;
