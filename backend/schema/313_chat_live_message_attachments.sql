-- The attachments of a deleted message are read no more, like their message, beside the channel
-- test that is worked out once per statement. The message is found by its key, under its own rule.
alter policy kb_message_attachments_select_reader on public.kb_message_attachments
  using (
    channel_id = any (array(select public.kb_my_readable_channel_ids()))
    and exists (select 1 from public.kb_messages m where m.id = message_id and m.deleted_at is null)
  );
