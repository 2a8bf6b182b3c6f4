-- Mail the database asks the server to send through its mail module, written in the transaction
-- of the change it tells about and sent once that commits: here, telling a person that a manager
-- approved or denied their request to join, as the join page promises.
create table tarmelo_internal.mail_queue (
  id bigserial primary key,
  recipient text not null,
  kind text not null,
  subject text not null check (subject !~ '[\r\n]'),
  body text not null,
  queued_at timestamptz not null default now()
);
revoke all on tarmelo_internal.mail_queue from public, anon, authenticated;

create function public.kb_join_review_mail(p_language text, p_approved boolean, p_workspace text, p_role text,
  p_reason text) returns table (subject text, body text)
  language sql immutable set search_path = ''
  as $$
    select
      format(case coalesce(p_language, 'en')
        when 'fr' then case when p_approved then 'Votre demande pour rejoindre « %s » a été acceptée'
                            else 'Votre demande pour rejoindre « %s » a été refusée' end
        when 'ar' then case when p_approved then 'تم قبول طلبك للانضمام إلى "%s"'
                            else 'تم رفض طلبك للانضمام إلى "%s"' end
        else case when p_approved then 'Your request to join "%s" was approved'
                  else 'Your request to join "%s" was denied' end
      end, regexp_replace(p_workspace, '[\r\n]+', ' ', 'g')),
      case coalesce(p_language, 'en')
        when 'fr' then case when p_approved
          then format('Vous êtes maintenant membre de « %s » (%s). Ouvrez Tarmelo pour y accéder.', p_workspace,
                      case p_role when 'admin' then 'administrateur' else 'membre' end)
          else format('Un administrateur de « %s » a refusé votre demande.', p_workspace)
            || coalesce(E'\n\nMotif : ' || p_reason, '') end
        when 'ar' then case when p_approved
          then format('أصبحت الآن عضوًا في "%s" (%s). افتح Tarmelo للوصول إليها.', p_workspace,
                      case p_role when 'admin' then 'مسؤول' else 'عضو' end)
          else format('رفض أحد مسؤولي "%s" طلبك للانضمام.', p_workspace)
            || coalesce(E'\n\nالسبب: ' || p_reason, '') end
        else case when p_approved
          then format('You are now a member of "%s" (%s). Open Tarmelo to start working in it.', p_workspace, p_role)
          else format('An admin of "%s" denied your request to join.', p_workspace)
            || coalesce(E'\n\nReason: ' || p_reason, '') end
      end
  $$;

create function public.kb_mail_join_review() returns trigger
  language plpgsql security definer set search_path = ''
  as $$
begin
  insert into tarmelo_internal.mail_queue (recipient, kind, subject, body)
  select u.email, 'join_request_' || new.status, m.subject, m.body
  from auth.users u
  join public.kb_workspaces w on w.id = new.workspace_id
  left join public.kb_profiles p on p.id = u.id
  cross join lateral public.kb_join_review_mail(p.language, new.status = 'approved', w.name, new.role,
    nullif(btrim(new.denial_reason), '')) m
  where u.id = new.user_id and u.email is not null;
  perform pg_notify('kb_mail_queue', '');
  return null;
end
$$;

create trigger kb_mail_join_review
  after update of status on public.kb_workspace_join_requests
  for each row when (old.status = 'pending' and new.status in ('approved', 'denied'))
  execute function public.kb_mail_join_review();

revoke execute on function public.kb_mail_join_review() from public, anon, authenticated, service_role;
revoke execute on function public.kb_join_review_mail(text, boolean, text, text, text) from public, anon, authenticated;
