-- Ways into a team workspace: invite links (joining at once or through a request that a manager
-- reviews) and invitations by e-mail. Memberships are only ever added by the procedures below,
-- which check the caller's right, lock what they count, and take the person from the token.

create table public.kb_workspace_invites (
  id uuid primary key default gen_random_uuid(),
  workspace_id uuid not null references public.kb_workspaces (id) on delete cascade,
  -- 122 random bits in lower-case hex (generate_invite_code); the shape keeps short guessable codes out.
  invite_code text not null unique check (invite_code ~ '^[0-9a-f]{32}$'),
  role text not null default 'member' check (role in ('member', 'admin')),
  expires_at timestamptz,
  max_uses integer check (max_uses is null or max_uses >= 0),
  use_count integer not null default 0 check (use_count >= 0),
  requires_approval boolean not null default true,
  is_active boolean not null default true,
  created_by uuid default auth.uid() references public.kb_profiles (id) on delete set null,
  created_at timestamptz not null default now()
);
create index kb_workspace_invites_workspace_idx on public.kb_workspace_invites (workspace_id, created_at desc);

create table public.kb_workspace_join_requests (
  id uuid primary key default gen_random_uuid(),
  workspace_id uuid not null references public.kb_workspaces (id) on delete cascade,
  user_id uuid not null default auth.uid() references public.kb_profiles (id) on delete cascade,
  invite_id uuid not null references public.kb_workspace_invites (id) on delete cascade,
  -- The link's role, given on approval.
  role text not null default 'member' check (role in ('member', 'admin')),
  status text not null default 'pending' check (status in ('pending', 'approved', 'denied')),
  requested_at timestamptz not null default now(),
  reviewed_at timestamptz,
  reviewed_by uuid references public.kb_profiles (id) on delete set null,
  denial_reason text check (char_length(denial_reason) <= 500),
  -- One request per person and link: a denied person cannot ask again through the same link.
  unique (invite_id, user_id)
);
create index kb_workspace_join_requests_workspace_idx
  on public.kb_workspace_join_requests (workspace_id, status, requested_at desc);
create index kb_workspace_join_requests_user_idx on public.kb_workspace_join_requests (user_id, workspace_id);

create table public.kb_workspace_email_invites (
  id uuid primary key default gen_random_uuid(),
  workspace_id uuid not null references public.kb_workspaces (id) on delete cascade,
  email text not null
    check (email = lower(email) and char_length(email) <= 320 and email ~ '^[^\s@]+@[^\s@]+\.[^\s@]+$'),
  role text not null default 'member' check (role in ('member', 'admin')),
  status text not null default 'pending' check (status in ('pending', 'accepted', 'cancelled', 'expired')),
  -- 256 random bits in lower-case hex, made by the sending function.
  invite_token text not null unique check (invite_token ~ '^[0-9a-f]{64}$'),
  invited_by uuid references public.kb_profiles (id) on delete set null,
  expires_at timestamptz not null,
  created_at timestamptz not null default now()
);
create index kb_workspace_email_invites_workspace_idx
  on public.kb_workspace_email_invites (workspace_id, status, created_at desc);
create index kb_workspace_email_invites_email_idx on public.kb_workspace_email_invites (email, status);
create index kb_workspace_email_invites_sender_idx on public.kb_workspace_email_invites (invited_by, created_at);
-- A second invitation to the same address replaces the first (the sending function cancels it).
create unique index kb_workspace_email_invites_one_pending
  on public.kb_workspace_email_invites (workspace_id, email) where status = 'pending';

-- Lookups of links by code, counted per person within a minute, so codes cannot be tried in bulk.
create unlogged table public.kb_invite_lookups (
  user_id uuid primary key references auth.users (id) on delete cascade,
  lookups integer not null,
  window_started_at timestamptz not null default now()
);

revoke all on public.kb_workspace_invites, public.kb_workspace_join_requests,
  public.kb_workspace_email_invites, public.kb_invite_lookups from anon, authenticated;
grant all on public.kb_workspace_invites, public.kb_workspace_join_requests,
  public.kb_workspace_email_invites, public.kb_invite_lookups to service_role;

grant select on public.kb_workspace_invites to authenticated;
grant insert (workspace_id, invite_code, role, expires_at, max_uses, requires_approval, created_by)
  on public.kb_workspace_invites to authenticated;
grant update (is_active) on public.kb_workspace_invites to authenticated;

grant select on public.kb_workspace_join_requests to authenticated;
grant insert (workspace_id, user_id, invite_id, status) on public.kb_workspace_join_requests to authenticated;
grant update (status, reviewed_at, reviewed_by, denial_reason) on public.kb_workspace_join_requests to authenticated;

grant select on public.kb_workspace_email_invites to authenticated;
grant update (status) on public.kb_workspace_email_invites to authenticated;

-- Helpers for the row rules.

create function public.kb_managed_workspace_ids() returns setof uuid
  language sql stable security definer set search_path = '' rows 10 cost 100
  as $$
    select workspace_id from public.kb_workspace_members
    where user_id = (select auth.uid()) and role in ('owner', 'admin')
  $$;

-- The caller's address once confirmed: an invitation by e-mail belongs to whoever proved it is theirs.
create function public.kb_my_confirmed_email() returns text
  language sql stable security definer set search_path = '' cost 100
  as $$
    select lower(email) from auth.users where id = (select auth.uid()) and email_confirmed_at is not null
  $$;

-- The workspaces and senders of the invitations addressed to the caller, for the invitation page.
create function public.kb_invited_workspace_ids() returns setof uuid
  language sql stable security definer set search_path = '' rows 10 cost 100
  as $$
    select workspace_id from public.kb_workspace_email_invites
    where email = public.kb_my_confirmed_email()
  $$;

-- People the caller meets through invitations without sharing a workspace yet: the senders of
-- invitations to the caller's address, and those waiting on a request in a workspace the caller
-- manages, so the invitation page names who invites and the reviewer sees who asks.
create function public.kb_invitation_peer_ids() returns setof uuid
  language sql stable security definer set search_path = '' rows 50 cost 100
  as $$
    select invited_by from public.kb_workspace_email_invites
    where email = public.kb_my_confirmed_email() and invited_by is not null
    union
    select user_id from public.kb_workspace_join_requests
    where workspace_id = any (array(select public.kb_managed_workspace_ids()))
  $$;

revoke execute on function public.kb_managed_workspace_ids(), public.kb_my_confirmed_email(),
  public.kb_invited_workspace_ids(), public.kb_invitation_peer_ids()
  from public, anon;
grant execute on function public.kb_managed_workspace_ids(), public.kb_my_confirmed_email(),
  public.kb_invited_workspace_ids(), public.kb_invitation_peer_ids()
  to authenticated, service_role;

alter table public.kb_workspace_invites enable row level security;
alter table public.kb_workspace_join_requests enable row level security;
alter table public.kb_workspace_email_invites enable row level security;
alter table public.kb_invite_lookups enable row level security;

-- Only managers list a workspace's links; anyone else finds one link through get_invite_by_code.
create policy kb_workspace_invites_select_manager on public.kb_workspace_invites
  for select to authenticated
  using (workspace_id = any (array(select public.kb_managed_workspace_ids())));

create policy kb_workspace_invites_insert_manager on public.kb_workspace_invites
  for insert to authenticated
  with check (
    created_by = (select auth.uid())
    and workspace_id = any (array(select public.kb_managed_workspace_ids()))
    and exists (select 1 from public.kb_workspaces w where w.id = workspace_id and not w.is_personal)
  );

create policy kb_workspace_invites_update_manager on public.kb_workspace_invites
  for update to authenticated
  using (workspace_id = any (array(select public.kb_managed_workspace_ids())))
  with check (workspace_id = any (array(select public.kb_managed_workspace_ids())));

create policy kb_workspace_join_requests_select on public.kb_workspace_join_requests
  for select to authenticated
  using (
    user_id = (select auth.uid())
    or workspace_id = any (array(select public.kb_managed_workspace_ids()))
  );

create policy kb_workspace_join_requests_insert_self on public.kb_workspace_join_requests
  for insert to authenticated
  with check (user_id = (select auth.uid()) and status = 'pending');

-- Managers deny pending requests; approval is approve_join_request, which adds the membership too.
create policy kb_workspace_join_requests_update_manager on public.kb_workspace_join_requests
  for update to authenticated
  using (status = 'pending' and workspace_id = any (array(select public.kb_managed_workspace_ids())))
  with check (status = 'denied' and workspace_id = any (array(select public.kb_managed_workspace_ids())));

create policy kb_workspace_email_invites_select on public.kb_workspace_email_invites
  for select to authenticated
  using (
    workspace_id = any (array(select public.kb_managed_workspace_ids()))
    or email = (select public.kb_my_confirmed_email())
  );

create policy kb_workspace_email_invites_cancel_manager on public.kb_workspace_email_invites
  for update to authenticated
  using (status = 'pending' and workspace_id = any (array(select public.kb_managed_workspace_ids())))
  with check (status = 'cancelled' and workspace_id = any (array(select public.kb_managed_workspace_ids())));

create policy kb_workspaces_select_invitee on public.kb_workspaces
  for select to authenticated
  using (id = any (array(select public.kb_invited_workspace_ids())));

-- Added to the peers' rule rather than beside it: one set of ids stays one index condition, where a
-- second rule's "or" turned reads of a large profiles table into a sequential scan.
alter policy kb_profiles_select_workspace_peers on public.kb_profiles
  using (
    id = any (array(select public.kb_workspace_peer_ids() union all select public.kb_invitation_peer_ids()))
  );

-- Triggers: what the server decides, whatever the client sent.

-- A link counts from zero and is active when made.
create function public.kb_stamp_workspace_invite() returns trigger
  language plpgsql set search_path = ''
  as $$
begin
  new.use_count := 0;
  new.is_active := true;
  new.created_at := now();
  return new;
end
$$;

create trigger kb_stamp_workspace_invite
  before insert on public.kb_workspace_invites
  for each row execute function public.kb_stamp_workspace_invite();

-- A request belongs to its link: the workspace and the role come from it, and only an active
-- link that needs approval takes requests.
create function public.kb_stamp_join_request() returns trigger
  language plpgsql security definer set search_path = ''
  as $$
declare
  link public.kb_workspace_invites;
begin
  select * into link from public.kb_workspace_invites where id = new.invite_id;
  if not found or not link.is_active or (link.expires_at is not null and link.expires_at <= now()) then
    raise exception 'This invite link is invalid, expired, or has been deactivated'
      using errcode = 'P0001', hint = 'invalid';
  end if;
  if not link.requires_approval then
    raise exception 'This invite link joins without a request' using errcode = 'P0001', hint = 'invalid';
  end if;
  -- A signed-in person asks for themselves; the owner's own writes (demo data) name the person.
  new.user_id := coalesce((select auth.uid()), new.user_id);
  if exists (
    select 1 from public.kb_workspace_members
    where workspace_id = link.workspace_id and user_id = new.user_id
  ) then
    raise exception 'You are already a member of this workspace' using errcode = 'P0001', hint = 'already_member';
  end if;
  new.workspace_id := link.workspace_id;
  new.role := link.role;
  new.status := 'pending';
  new.requested_at := now();
  new.reviewed_at := null;
  new.reviewed_by := null;
  new.denial_reason := null;
  return new;
end
$$;

create trigger kb_stamp_join_request
  before insert on public.kb_workspace_join_requests
  for each row execute function public.kb_stamp_join_request();

-- The reviewer and the time of a review are the server's.
create function public.kb_stamp_join_review() returns trigger
  language plpgsql set search_path = ''
  as $$
begin
  new.reviewed_at := now();
  new.reviewed_by := (select auth.uid());
  return new;
end
$$;

create trigger kb_stamp_join_review
  before update of status on public.kb_workspace_join_requests
  for each row when (new.status is distinct from old.status)
  execute function public.kb_stamp_join_review();

revoke execute on function public.kb_stamp_workspace_invite(), public.kb_stamp_join_request(),
  public.kb_stamp_join_review()
  from public, anon, authenticated, service_role;

-- Procedures.

create function public.generate_invite_code() returns text
  language sql volatile set search_path = ''
  as $$ select replace(gen_random_uuid()::text, '-', '') $$;

revoke execute on function public.generate_invite_code() from public, anon;
grant execute on function public.generate_invite_code() to authenticated, service_role;

-- One link and its workspace's summary, for the join page. Thirty lookups a minute per person.
create function public.get_invite_by_code(p_invite_code text) returns jsonb
  language plpgsql volatile security definer set search_path = ''
  as $$
declare
  caller uuid := (select auth.uid());
  counted integer;
  found_link jsonb;
begin
  if caller is null then
    raise exception 'Sign in to open an invite link' using errcode = '42501';
  end if;
  insert into public.kb_invite_lookups as l (user_id, lookups) values (caller, 1)
  on conflict (user_id) do update
    set lookups = case when l.window_started_at < now() - interval '1 minute' then 1 else l.lookups + 1 end,
        window_started_at = case when l.window_started_at < now() - interval '1 minute' then now() else l.window_started_at end
  returning lookups into counted;
  if counted > 30 then
    raise exception 'Too many invite links opened; wait a minute and try again'
      using errcode = 'P0001', hint = 'rate_limited';
  end if;
  select to_jsonb(i) || jsonb_build_object(
      'kb_workspaces',
      jsonb_build_object('id', w.id, 'name', w.name, 'logo_url', w.logo_url, 'slug', w.slug, 'description', w.description)
    )
    into found_link
  from public.kb_workspace_invites i
  join public.kb_workspaces w on w.id = i.workspace_id
  where i.invite_code = p_invite_code and i.is_active;
  return found_link;
end
$$;

revoke execute on function public.get_invite_by_code(text) from public, anon;
grant execute on function public.get_invite_by_code(text) to authenticated, service_role;

-- Joins through a link that needs no approval, as the signed-in person. The link row is locked,
-- so a use limit holds however many join at once.
create function public.validate_and_use_invite(p_invite_code text, p_user_id uuid default null)
  returns table (success boolean, error_message text, workspace_id uuid, error_code text)
  language plpgsql volatile security definer set search_path = ''
  as $$
#variable_conflict use_column
declare
  caller uuid := (select auth.uid());
  link public.kb_workspace_invites;
begin
  if caller is null then
    return query select false, 'Sign in to join this workspace', null::uuid, 'not_signed_in';
    return;
  end if;
  if p_user_id is not null and p_user_id <> caller then
    return query select false, 'You can only join as yourself', null::uuid, 'wrong_account';
    return;
  end if;
  -- A link already used up, expired or off answers at once; only a link that may still take the
  -- caller is locked and looked at again, so a crowd on a full link does not queue for the lock.
  select * into link from public.kb_workspace_invites i where i.invite_code = p_invite_code;
  if found and link.is_active and (link.expires_at is null or link.expires_at > now())
     and not (coalesce(link.max_uses, 0) > 0 and link.use_count >= link.max_uses)
     and not link.requires_approval then
    select * into link from public.kb_workspace_invites i where i.id = link.id for update;
  end if;
  if not found or not link.is_active then
    return query select false, 'This invite link is invalid or has been deactivated', null::uuid, 'invalid';
    return;
  end if;
  if link.expires_at is not null and link.expires_at <= now() then
    return query select false, 'This invite link has expired', null::uuid, 'expired';
    return;
  end if;
  if coalesce(link.max_uses, 0) > 0 and link.use_count >= link.max_uses then
    return query select false, 'This invite link has reached its maximum number of uses', null::uuid, 'limit_reached';
    return;
  end if;
  if link.requires_approval then
    return query select false, 'This workspace requires approval; request to join instead', null::uuid, 'approval_required';
    return;
  end if;
  insert into public.kb_workspace_members (workspace_id, user_id, role)
  values (link.workspace_id, caller, link.role)
  on conflict (workspace_id, user_id) do nothing;
  if not found then
    return query select false, 'You are already a member of this workspace', link.workspace_id, 'already_member';
    return;
  end if;
  update public.kb_workspace_invites set use_count = use_count + 1 where id = link.id;
  return query select true, null::text, link.workspace_id, null::text;
end
$$;

revoke execute on function public.validate_and_use_invite(text, uuid) from public, anon;
grant execute on function public.validate_and_use_invite(text, uuid) to authenticated, service_role;

-- Approves a pending request in one transaction: the membership with the link's role, counted as
-- a use of the link, and the request marked. One who is already a member is only marked.
create function public.approve_join_request(p_request_id uuid) returns public.kb_workspace_join_requests
  language plpgsql volatile security definer set search_path = ''
  as $$
declare
  caller uuid := (select auth.uid());
  request public.kb_workspace_join_requests;
begin
  select * into request from public.kb_workspace_join_requests where id = p_request_id for update;
  if not found or request.workspace_id <> all (array(select public.kb_managed_workspace_ids())) then
    raise exception 'Only owners and admins can approve join requests' using errcode = '42501';
  end if;
  if request.status <> 'pending' then
    raise exception 'This request has already been reviewed' using errcode = 'P0001', hint = 'already_reviewed';
  end if;
  insert into public.kb_workspace_members (workspace_id, user_id, role)
  values (request.workspace_id, request.user_id, request.role)
  on conflict (workspace_id, user_id) do nothing;
  if found then
    update public.kb_workspace_invites set use_count = use_count + 1 where id = request.invite_id;
  end if;
  update public.kb_workspace_join_requests
    set status = 'approved', reviewed_at = now(), reviewed_by = caller
    where id = request.id
    returning * into request;
  return request;
end
$$;

revoke execute on function public.approve_join_request(uuid) from public, anon;
grant execute on function public.approve_join_request(uuid) to authenticated, service_role;

-- Accepts an invitation by e-mail as the signed-in person whose confirmed address it names,
-- while it is pending and not expired: the membership and the accepted mark in one transaction.
create function public.accept_email_invite(p_invite_token text)
  returns table (success boolean, error_message text, workspace_id uuid, workspace_slug text, error_code text)
  language plpgsql volatile security definer set search_path = ''
  as $$
#variable_conflict use_column
declare
  caller uuid := (select auth.uid());
  invite public.kb_workspace_email_invites;
  address text;
  slug text;
begin
  if caller is null then
    return query select false, 'Sign in to accept this invitation', null::uuid, null::text, 'not_signed_in';
    return;
  end if;
  select * into invite from public.kb_workspace_email_invites i where i.invite_token = p_invite_token for update;
  if not found then
    return query select false, 'This invitation is invalid or has been revoked', null::uuid, null::text, 'invalid';
    return;
  end if;
  if invite.status = 'accepted' then
    return query select false, 'This invitation has already been accepted', null::uuid, null::text, 'accepted';
    return;
  end if;
  if invite.status = 'cancelled' then
    return query select false, 'This invitation has been cancelled', null::uuid, null::text, 'cancelled';
    return;
  end if;
  if invite.status = 'expired' or invite.expires_at <= now() then
    return query select false, 'This invitation has expired', null::uuid, null::text, 'expired';
    return;
  end if;
  select lower(u.email) into address from auth.users u where u.id = caller and u.email_confirmed_at is not null;
  if address is null then
    return query select false, 'Confirm your e-mail address before accepting this invitation',
      null::uuid, null::text, 'unconfirmed';
    return;
  end if;
  if address <> invite.email then
    return query select false, 'This invitation was sent to another e-mail address', null::uuid, null::text,
      'wrong_account';
    return;
  end if;
  insert into public.kb_workspace_members (workspace_id, user_id, role)
  values (invite.workspace_id, caller, invite.role)
  on conflict (workspace_id, user_id) do nothing;
  update public.kb_workspace_email_invites set status = 'accepted' where id = invite.id;
  select w.slug into slug from public.kb_workspaces w where w.id = invite.workspace_id;
  return query select true, null::text, invite.workspace_id, slug, null::text;
end
$$;

revoke execute on function public.accept_email_invite(text) from public, anon;
grant execute on function public.accept_email_invite(text) to authenticated, service_role;
