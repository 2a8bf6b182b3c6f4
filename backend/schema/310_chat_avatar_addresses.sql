-- A profile picture is drawn by every page that shows its person, so only addresses of the public
-- avatars bucket are kept: any other address would be loaded by each of those pages. The host is
-- not checked here (the server's own address may change between starts); the app draws only
-- addresses on the backend it talks to.
create function public.kb_is_avatar_address(p_address text) returns boolean
  language sql immutable set search_path = ''
  as $$
    select p_address ~ '^https?://[^/?#@[:space:]]+/storage/v1/object/public/avatars/[^?#[:space:]]+$'
      and p_address !~* '/(\.|%2e){1,2}(/|$)'
  $$;

-- Pictures from elsewhere were never drawn: they are let go before the rule holds.
update public.kb_profiles set avatar_url = null
where avatar_url is not null and not public.kb_is_avatar_address(avatar_url);

alter table public.kb_profiles
  add constraint kb_profiles_avatar_url_in_avatars check (avatar_url is null or public.kb_is_avatar_address(avatar_url));

-- A sign-up's own picture (a Google account's, say) lies elsewhere: the account starts without one.
create or replace function public.kb_create_profile_for_user() returns trigger
  language plpgsql security definer set search_path = ''
  as $$
declare
  picture text := coalesce(new.raw_user_meta_data ->> 'avatar_url', new.raw_user_meta_data ->> 'picture');
begin
  insert into public.kb_profiles (id, full_name, avatar_url)
  values (
    new.id,
    coalesce(new.raw_user_meta_data ->> 'full_name', new.raw_user_meta_data ->> 'name'),
    case when public.kb_is_avatar_address(picture) then picture end
  );
  return new;
end
$$;
revoke execute on function public.kb_create_profile_for_user() from public, anon, authenticated, service_role;
