-- The pages the local Google stand-in served, waiting for their form: each page's form carries a
-- one-time token, so a sign-in only goes through from a page this backend showed, and the return
-- address and code challenge are the ones that page was opened with.
create table auth.standin_pages (
  token_hash text primary key,
  redirect_to text not null default '',
  code_challenge text not null default '',
  code_challenge_method text not null default '',
  expires_at timestamptz not null
);
create index standin_pages_expires_at_idx on auth.standin_pages (expires_at);
