-- The help page's contact messages, one row per message sent, kept for the per-person limit.
create table tarmelo_internal.support_messages (
  id bigserial primary key,
  user_id uuid not null references auth.users (id) on delete cascade,
  sent_at timestamptz not null default now()
);
create index support_messages_user_idx on tarmelo_internal.support_messages (user_id, sent_at);
revoke all on tarmelo_internal.support_messages from public, anon, authenticated;

-- Takes one of the person's messages within the window, or answers null when they have used them
-- all. The per-person lock makes two messages sent at once count one after the other.
create function tarmelo_internal.claim_support_message(p_user_id uuid, p_limit integer, p_window interval)
  returns bigint
  language plpgsql volatile set search_path = ''
  as $$
declare
  claimed bigint;
begin
  perform pg_advisory_xact_lock(hashtextextended('support:' || p_user_id::text, 0));
  if (select count(*) from tarmelo_internal.support_messages
       where user_id = p_user_id and sent_at > now() - p_window) >= p_limit then
    return null;
  end if;
  insert into tarmelo_internal.support_messages (user_id) values (p_user_id) returning id into claimed;
  return claimed;
end
$$;
revoke execute on function tarmelo_internal.claim_support_message(uuid, integer, interval)
  from public, anon, authenticated, service_role;
