-- Every e-mail the backend sends lands here instead of a mail server: the inbox page and the
-- tests read it.
create schema if not exists local_mail;

create table local_mail.outbox (
  id bigserial primary key,
  recipient text not null,
  kind text not null,
  subject text not null,
  body text not null,
  action_url text,
  created_at timestamptz not null default now()
);
create index outbox_recipient_idx on local_mail.outbox (lower(recipient), id);
