-- A workspace logo is drawn for every member, so only a picture of that workspace's own logo folder
-- ("avatars/workspace-logos/<workspace id>/...") is kept. As for profile pictures the host is not
-- checked (the server's address may change between starts); the app draws only its backend's.
create function public.kb_is_workspace_logo_address(p_address text, p_workspace_id uuid) returns boolean
  language sql immutable set search_path = ''
  as $$
    select p_address ~ ('^https?://[^/?#@[:space:]]+/storage/v1/object/public/avatars/workspace-logos/'
        || p_workspace_id::text || '/[^/?#[:space:]]+$')
      and p_address !~* '/(\.|%2e){1,2}(/|$)'
  $$;

-- Logos from elsewhere were never drawn: they are let go before the rule holds.
update public.kb_workspaces set logo_url = null
where logo_url is not null and not public.kb_is_workspace_logo_address(logo_url, id);

alter table public.kb_workspaces
  add constraint kb_workspaces_logo_url_in_logo_folder
  check (logo_url is null or public.kb_is_workspace_logo_address(logo_url, id));

-- A deleted workspace's logo files leave the bucket with it.
create function public.kb_remove_workspace_logo_files() returns trigger
  language plpgsql security definer set search_path = ''
  as $$
begin
  perform storage.remove_objects(
    'avatars',
    array(
      select o.name from storage.objects o
      where o.bucket_id = 'avatars' and o.name like 'workspace-logos/' || old.id::text || '/%'
    )
  );
  return null;
end
$$;
revoke execute on function public.kb_remove_workspace_logo_files() from public, anon, authenticated, service_role;

create trigger kb_remove_workspace_logo_files
  after delete on public.kb_workspaces
  for each row execute function public.kb_remove_workspace_logo_files();
