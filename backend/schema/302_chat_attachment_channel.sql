-- The web app's typed insert names the attachment's channel; the server sets it from the message
-- all the same (kb_fill_message_attachment), so a client may send it but never choose it.
grant insert (channel_id) on public.kb_message_attachments to authenticated;
