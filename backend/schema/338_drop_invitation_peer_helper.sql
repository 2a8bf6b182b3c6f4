-- The profiles' rule reads the people met through invitations in its own set now; nothing else
-- asked this helper.
drop function public.kb_invitation_peer_ids();
