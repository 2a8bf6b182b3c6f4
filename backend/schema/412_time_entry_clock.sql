-- A running timer's start is the server's clock for as long as it runs: a client may send it back
-- as it is (the app's edit hooks send whole rows) but not move it. A closed entry stays its owner's
-- to edit, within what a span of work can be: it starts before it ends, does not end in the
-- future (a minute is allowed for the client's clock running ahead) and is never reopened as a
-- timer. Its length is always computed here.

create or replace function public.kb_restamp_time_entry() returns trigger
  language plpgsql set search_path = ''
  as $$
begin
  if auth.role() = 'authenticated' then
    if old.end_time is null then
      if new.start_time is distinct from old.start_time then
        raise exception 'A running timer''s start cannot be changed' using errcode = 'P0001';
      end if;
      if new.end_time is not null then
        new.end_time := greatest(clock_timestamp(), new.start_time);
      end if;
    elsif new.end_time is null then
      raise exception 'A closed time entry cannot be restarted' using errcode = 'P0001';
    elsif (new.start_time, new.end_time) is distinct from (old.start_time, old.end_time) then
      if new.end_time <= new.start_time then
        raise exception 'A time entry must end after it starts' using errcode = 'P0001';
      end if;
      if new.end_time > clock_timestamp() + interval '1 minute' then
        raise exception 'A time entry cannot end in the future' using errcode = 'P0001';
      end if;
    end if;
  end if;
  if new.end_time is not null and new.end_time < new.start_time then
    raise exception 'A time entry must end after it starts' using errcode = 'P0001';
  end if;
  new.duration_seconds := case when new.end_time is null then null
    else public.kb_entry_seconds(new.start_time, new.end_time) end;
  new.updated_at := now();
  return new;
end
$$;

-- The app's timer insert names the rate it read; the insert trigger replaces it with the rate the
-- server copies (none for a manual entry), so the client's value never counts.
grant insert (hourly_rate_snapshot) on public.kb_time_entries to authenticated;
