-- Every message of a direct or group conversation moves the conversation's updated_at (its lists
-- are ordered by it, when they are read). That move alone is not sent to the channel's
-- subscribers, who would otherwise read the channel and its members again on every message.
select realtime.publish_table('public.kb_channels', array['updated_at']);
