-- A voice message's transcript is written by the server's kb_transcribe alone, from the stored
-- recording: a reader who could write it could put any words under someone else's voice.
drop policy kb_message_attachments_update_reader on public.kb_message_attachments;
revoke update (transcript) on public.kb_message_attachments from authenticated;

-- The app's insert may still name the column (as null); a text it sends is not kept.
create function public.kb_drop_client_transcript() returns trigger
  language plpgsql set search_path = ''
  as $$
begin
  if current_user = 'authenticated' then
    new.transcript := null;
  end if;
  return new;
end
$$;

create trigger kb_drop_client_transcript
  before insert on public.kb_message_attachments
  for each row when (new.transcript is not null)
  execute function public.kb_drop_client_transcript();

revoke execute on function public.kb_drop_client_transcript() from public, anon, authenticated, service_role;
