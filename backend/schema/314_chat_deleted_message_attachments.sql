-- The attachments of a deleted message are read no more, like their message, also under the
-- channel-set form of the read rule: the message is looked up by its key, the channel set is
-- still worked out once per statement.
alter policy kb_message_attachments_select_reader on public.kb_message_attachments
  using (
    channel_id = any (array(select public.kb_my_readable_channel_ids()))
    and exists (
      select 1 from public.kb_messages m where m.id = message_id and m.deleted_at is null
    )
  );
