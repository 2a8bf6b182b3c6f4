-- The server decides which subscribers may read a changed row. Asking each one in a statement of
-- its own cost two statements per subscriber on every change; this asks many in one statement.
-- Each subscriber's check still runs as a statement of its own, under that subscriber's claims:
-- a rule's uncorrelated subqueries (as in `(select auth.uid())`) are worked out once per
-- statement, so evaluating several subscribers' claims inside one statement would share them.
-- In a schema of its own, out of the REST interface's reach: whoever calls it chooses the claims.
create schema realtime_checks;

grant usage on schema realtime_checks to anon, authenticated, service_role;

-- The answers for each of `p_claims`, one claims text a line (JSON never holds a raw line break),
-- in order. `p_check` is a check reading the row from the change-row setting, with the filter
-- values as its parameters; it is prepared once per connection under `p_name`. Runs as the
-- caller, whose role is that of every claim given.
-- The check is prepared under the connection's own search path, not a fixed one: row rules come
-- from the catalog written against that path (`kb_my_readable_channel_ids()`, not
-- `public.kb_my_readable_channel_ids()`), as a single check outside this function reads them.
create function realtime_checks.visible_to(
  p_name text,
  p_check text,
  p_values jsonb,
  p_claims text
) returns boolean[]
  language plpgsql volatile
  as $$
declare
  statement_name text := 'each_' || p_name;
  arguments text := '';
  command text;
  claims text;
  visible boolean;
  prepared boolean := false;
  answers boolean[] := '{}';
begin
  if jsonb_array_length(p_values) > 0 then
    -- Each value as a literal the parameter's type reads: arrays in the array form.
    select '(' || string_agg(
        quote_nullable(case jsonb_typeof(v)
          when 'array' then array(select jsonb_array_elements_text(v))::text
          else v #>> '{}'
        end), ', ' order by n) || ')'
      into arguments
      from jsonb_array_elements(p_values) with ordinality as e(v, n);
  end if;
  command := format('execute %I%s', statement_name, arguments);
  foreach claims in array string_to_array(p_claims, E'\n') loop
    perform set_config('request.jwt.claims', claims, true);
    if prepared then
      execute command into visible;
    else
      -- Prepared on the connection's first call. Its name is a digest of its text, so a statement
      -- of that name already there is this one; asking for it costs less than listing them.
      begin
        execute command into visible;
      exception when invalid_sql_statement_name then
        execute format('prepare %I as %s', statement_name, p_check);
        execute command into visible;
      end;
      prepared := true;
    end if;
    answers := answers || coalesce(visible, false);
  end loop;
  return answers;
end
$$;

revoke execute on function realtime_checks.visible_to(text, text, jsonb, text) from public;
grant execute on function realtime_checks.visible_to(text, text, jsonb, text)
  to anon, authenticated, service_role;
