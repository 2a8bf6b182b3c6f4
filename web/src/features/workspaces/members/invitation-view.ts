import type { EmailInviteWithWorkspace } from './invitation-types'

export type AcceptState = 'idle' | 'accepting' | 'success' | 'error'

export type InvitationView =
  | 'loading'
  | 'invalid'
  | 'expired'
  | 'accepted'
  | 'cancelled'
  | 'success'
  | 'error'
  | 'invitation'
  | 'signedOut'

interface InvitationInputs {
  loading: boolean
  failed: boolean
  invite: EmailInviteWithWorkspace | null | undefined
  signedIn: boolean
  state: AcceptState
  now: number
}

/** What the invitation page shows: the first case that applies decides. */
export function invitationView(input: InvitationInputs): InvitationView {
  if (input.loading) return 'loading'
  const invite = input.invite
  if (!invite || input.failed) return 'invalid'
  // Accepted (here or before) wins over the expiry: the invitation did its work.
  if (invite.status === 'accepted' || input.state === 'success')
    return input.signedIn && input.state === 'success' ? 'success' : 'accepted'
  if (invite.status === 'expired' || new Date(invite.expires_at).getTime() < input.now) return 'expired'
  if (invite.status === 'cancelled') return 'cancelled'
  if (!input.signedIn) return 'signedOut'
  if (input.state === 'error') return 'error'
  return 'invitation'
}

/** A workspace's initials on the pending-invitations page: the first and the last word's first letters. */
export function invitationInitials(name: string | null | undefined): string {
  const words = (name ?? '').trim().split(/\s+/).filter(Boolean)
  const first = words[0]?.[0]
  const last = words.length > 1 ? words[words.length - 1]?.[0] : undefined
  if (!first) return '?'
  return (first + (last ?? '')).toUpperCase()
}
