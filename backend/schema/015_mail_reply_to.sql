-- A message can name where answers go (support mail: the writer's own address), as its
-- Reply-To header does when it is sent through a mail server.
alter table local_mail.outbox add column reply_to text;
